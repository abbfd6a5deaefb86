// Selecting or deselecting the bones outside a picked bone's chain.
#include "deform/influence.h"
#include "editor/bone_links.h"
#include "editor/bone_pick.h"
#include "model/editstate.h"
#include "model/svwarp.h"

// Leaves the redraw to its caller. A result of 1 means that the loop ran, even if no record could
// be copied.
int selectUnlinked(int bone, int deselect) {
  SkelvaneWarp* warp = editedWarp;
  if (!warp || warp->boneCount() < 1 || bone < 0 || bone >= warp->boneCount()) return 0;
  INode* a = warp->boneAt(bone);
  if (!a) return 0;
  const bool only = (influenceEditor().keys[platform::KEY_SHIFT] & platform::KEY_DOWN) != 0;
  InfluenceTable* table = warp->influenceTable();
  for (int j = 0; j < warp->boneCount(); ++j) {
    INode* b = warp->boneAt(j);
    if (!b) continue;
    InfluenceRecord r = copyInfluenceOf(table, b);
    if (!r) continue;
    // This must precede the next line, which overwrites it for unlinked bones. Without Shift the
    // chain keeps its flags.
    if (only) r->selected = deselect ? 1 : 0;
    if (!isLinked(a, b)) r->selected = deselect ? 0 : 1;
    storeInfluence(table, b, r);
  }
  return 1;
}
