// Clearing every bone's exclusion set, after the user confirms.
#include "deform/influence.h"
#include "editor/editorstate.h"
#include "editor/exclusion.h"
#include "ui/messages.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

// Goes over all bones, selected or not, and needs neither a mesh nor prepareExclusionRecords,
// because each record is cleared over its own vertex count.
int resetExclusion() {
  SkelvaneWarp* warp = editedWarp;
  if (!warp || warp->boneCount() < 1) return 0;
  const int answer = showMessage(influenceEditor().editorWindow, platform::MSGBOX_YESNO, "%s",
                                 loadResourceString(STRING_RESET_EXCLUSION));
  // Tested before the table is touched, so any answer but Yes leaves every exclusion as it was.
  if (answer != platform::ANSWER_YES) return 0;
  InfluenceTable* table = warp->influenceTable();
  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    BoneInfluence* r = findInfluence(table, bone, true);
    // A bone that yields no record is passed over and the others are still cleared.
    if (!r) continue;
    for (uint32_t v = 0; v < r->vertexCount; ++v) setExcluded(r, v, false);
    storeInfluence(table, bone, r);
  }
  return 1;
}
