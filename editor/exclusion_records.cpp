/*
 * Walks the edited object's bones once, counting those marked selected and replacing each record
 * whose size differs from the mesh with a resized one. applyExclusion and excludeUnlinked call it
 * before they index records by vertex number. It tests neither the object nor the mesh for null,
 * so callers do that first.
 */
#include "editor/exclusion_records.h"

#include "deform/influence.h"
#include "editor/editorstate.h"
#include "ui/messages.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

bool prepareExclusionRecords() {
  InfluenceEditor& ed = influenceEditor();
  SkelvaneWarp* warp = editedWarp;
  InfluenceTable* table = warp->influenceTable();
  const uint32_t n = static_cast<uint32_t>(ed.sceneMesh->vertexCount);
  int selected = 0;
  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    if (const BoneInfluence* r = findInfluence(table, bone, false)) {
      // Counted before the size test, so that a record already of the right size still counts.
      if (r->selected) ++selected;
      if (r->vertexCount == n) continue;
    }
    BoneInfluence* copy = findInfluence(table, bone, true);
    // Resizing none would make a default record and lose the bone's falloff and strength.
    if (!copy) continue;
    BoneInfluence* sized = resizeInfluence(copy, n);
    if (!sized) {
      // A failed resize leaves the copy to be freed here, and the stored record keeps its old
      // size.
      freeInfluence(copy);
      continue;
    }
    storeInfluence(table, bone, sized);
  }
  if (selected == 0) {
    showMessage(ed.editorWindow, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BONES_SELECTED));
    return false;
  }
  return true;
}
