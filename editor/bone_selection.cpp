/*
 * Changes which bones of the edited object are selected. The functions that cover the whole object
 * share one loop and redraw once after it, while setBoneSelection changes a single bone and leaves
 * the redraw to its caller.
 */
#include "editor/bone_selection.h"

#include "deform/influence.h"
#include "editor/drawing.h"
#include "model/editstate.h"
#include "model/svwarp.h"

namespace {

// Copies the bone's record, lets change set its flag and stores it back.
template <class Change>
void changeSelected(InfluenceTable* table, INode* bone, Change&& change) {
  InfluenceRecord r = copyInfluenceOf(table, bone);
  if (!r) return;
  r->selected = change(r->selected);
  storeInfluence(table, bone, r);
}

bool isSelected(InfluenceTable* table, INode* bone) {
  const BoneInfluence* r = lookupInfluence(table, bone);
  // A bone without a record counts as not selected.
  return r && r->selected;
}

// Runs visit(table, node, index) for every filled bone slot and redraws;
// nothing at all for an object without bones.
template <class Visit>
void forEachBoneThenRedraw(Visit&& visit) {
  SkelvaneWarp* warp = editedWarp;
  if (!warp || warp->boneCount() < 1) return;
  InfluenceTable* table = warp->influenceTable();
  for (int j = 0; j < warp->boneCount(); ++j)
    if (INode* node = warp->boneAt(j)) visit(table, node, j);
  redraw(true);
}

}  // namespace

void setBoneSelection(int i, BoneSelect how) {
  SkelvaneWarp* warp = editedWarp;
  if (!warp || i < 0 || i >= warp->boneCount()) return;
  INode* node = warp->boneAt(i);
  if (!node) return;
  changeSelected(warp->influenceTable(), node, [how](int32_t s) {
    // Toggling relies on the flag being 0 or 1.
    return how == BoneSelect::Select ? 1 : how == BoneSelect::Deselect ? 0 : 1 - s;
  });
}

void selectOnly(int i, int value) {
  forEachBoneThenRedraw([&](InfluenceTable* table, INode* node, int j) {
    // With i = 2 and value 0, bone 2 is deselected and the others are selected. An i that names no
    // bone gives every filled slot 1 - value.
    changeSelected(table, node, [&](int32_t) { return j == i ? value : 1 - value; });
  });
}

void selectAllBones() {
  forEachBoneThenRedraw([](InfluenceTable* table, INode* node, int) {
    if (!isSelected(table, node)) changeSelected(table, node, [](int32_t) { return 1; });
  });
}

void deselectAllBones() {
  forEachBoneThenRedraw([](InfluenceTable* table, INode* node, int) {
    // Bones already deselected are not stored again, and one without a record is passed over here.
    if (isSelected(table, node)) changeSelected(table, node, [](int32_t) { return 0; });
  });
}

void invertBones() {
  forEachBoneThenRedraw([](InfluenceTable* table, INode* node, int) {
    changeSelected(table, node, [](int32_t s) { return 1 - s; });
  });
}
