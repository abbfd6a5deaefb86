// Excluding and including the selected vertices, and selecting the excluded ones.
#include "deform/influence.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "editor/exclusion.h"
#include "editor/exclusion_records.h"
#include "ui/messages.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace {

// Works as a union: a vertex excluded from just one of two selected bones ends up selected. The
// bone loop only sets flags, so without Shift the earlier selection stays and grows.
void selectExcluded(InfluenceEditor& ed, SkelvaneWarp* warp, InfluenceTable* table) {
  // Has to run before the bone loop, which would otherwise lose what it has just selected.
  if (ed.keys[platform::KEY_SHIFT] & platform::KEY_DOWN)
    for (int v = 0; v < ed.vertexSelectedCount; ++v) ed.vertexSelected[v] = 0;
  for (int i = 0; i < warp->boneCount(); ++i) {
    const BoneInfluence* r = findInfluence(table, warp->boneAt(i), false);
    if (!r || !r->selected) continue;
    for (int v = 0; v < ed.vertexSelectedCount; ++v)
      if (isExcluded(r, v)) ed.vertexSelected[v] = 1;
  }
}

void setSelectedExcluded(const InfluenceEditor& ed, SkelvaneWarp* warp, InfluenceTable* table, bool excluded) {
  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    // This lookup only reads the selected flag, so bones that are not selected are skipped before
    // an editable record is asked for. The second lookup gets the record that is changed and then
    // stored back.
    const BoneInfluence* stored = findInfluence(table, bone, false);
    if (!stored || !stored->selected) continue;
    BoneInfluence* r = findInfluence(table, bone, true);
    if (!r) continue;
    for (int v = 0; v < ed.vertexSelectedCount; ++v)
      if (ed.vertexSelected[v]) setExcluded(r, v, excluded);
    storeInfluence(table, bone, r);
  }
}

}  // namespace

int applyExclusion(ExclusionOp op) {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.sceneMesh) {
    showMessage(ed.editorWindow, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BOUND_MESH));
    return 0;
  }
  SkelvaneWarp* warp = editedWarp;
  if (!warp || warp->boneCount() < 1) return 0;
  // Comes after the mesh and bone checks because it uses both without testing them, and before the
  // table is used because the helpers above index records by vertex number.
  if (!prepareExclusionRecords()) return 0;
  InfluenceTable* table = warp->influenceTable();
  if (op == ExclusionOp::SelectExcluded)
    selectExcluded(ed, warp, table);
  else
    setSelectedExcluded(ed, warp, table, op == ExclusionOp::Exclude);
  // 1 means the command ran, even when no vertex was selected and nothing changed.
  return 1;
}
