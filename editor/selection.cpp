/*
 * Turns clicks, drags and menu commands into changes of three things: the selected flag in each
 * bone's influence record, the snapshot's flag per vertex, and the exclusion sets, which join the
 * two. Bone flags and exclusions live in the edited object's influence table, so they are edited
 * as a copy and stored back, while vertex flags are written in place. Picking and region selection
 * read the screen points left by the last drawing, so that drawing must match the current
 * snapshot. Some commands redraw themselves; single-bone changes, selectUnlinked and the exclusion
 * commands leave that to their caller.
 */
#include "editor/selection.h"

#include <algorithm>
#include <cstdint>

#include "deform/influence.h"
#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/passes.h"
#include "editor/snapshot.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "ui/cursors.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {


// The text goes through "%s" so that a percent sign in a resource string is not taken for a
// format.
void showOverEditor(int message) {
  showMessage(influenceEditor().window.handle, platform::MSGBOX_OK, "%s", loadResourceString(message));
}

}  // namespace

// --- Picking a bone by the edges of its box's front-facing triangles.

namespace {

constexpr int PICK_TOLERANCE = 4;
// Must match captureBoneBoxes, which lays down twelve triangles per bone in bone order; pickBone
// divides by it to get from a face to its bone.
constexpr int TRIANGLES_PER_BONE = 12;

// 64 bits, so that points far out in the guard band cannot overflow the products.
int64_t dot(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * bx + ay * by; }

}  // namespace

// Tries the cheap cases first: a circle of radius r around each end, then the stretch between the
// two perpendiculars at the ends, and last the distance from the line. Squared lengths are
// compared throughout, so no root is taken.
bool nearSegment(ScreenPoint p, ScreenPoint a, ScreenPoint b, int r) {
  const int64_t r2 = int64_t(r) * r;
  const int64_t dax = int64_t(p.x) - a.x, day = int64_t(p.y) - a.y;
  if (dot(dax, day, dax, day) <= r2) return true;
  const int64_t dbx = int64_t(p.x) - b.x, dby = int64_t(p.y) - b.y;
  const int64_t db2 = dot(dbx, dby, dbx, dby);
  if (db2 <= r2) return true;
  const int64_t ex = int64_t(b.x) - a.x, ey = int64_t(b.y) - a.y;
  // A negative product puts P behind A, and a positive one in the next test puts it beyond B; the
  // end circles have already claimed the points near enough there.
  if (dot(dax, day, ex, ey) < 0) return false;
  if (dot(dbx, dby, ex, ey) > 0) return false;
  const int64_t e2 = dot(ex, ey, ex, ey);
  if (db2 > e2) return false;
  // The cross product is the distance from the line times the segment's length; its sign only
  // tells the side.
  int64_t h = dax * ey - day * ex;
  if (h < 0) h = -h;
  // P lies on the line itself. Leaving here also keeps the division below from dividing by zero.
  if (h == 0) return true;
  // Tests h * h <= r2 * e2 without forming h * h. For A (0,0), B (10,0) and r 4, the point (5,4)
  // gives h 40 and 1600 / 40 = 40, a hit; (5,5) gives h 50 and 1600 / 50 = 32, a miss.
  return r2 * e2 / h >= h;
}

// Takes the first hit in face order, so where boxes overlap on the screen the bone with the lower
// index wins, not the one nearer the viewer.
int pickBone(int x, int y) {
  const EditorSnapshot& snap = influenceEditor().snapshot;
  if (!snap.bones || snap.boneScreen.empty() || snap.boneOnScreen.empty()) return -1;
  const ScreenPoint p{x, y};
  const bool* onScreen = snap.boneOnScreen.data();
  const ScreenPoint* screen = snap.boneScreen.data();
  for (int f = 0; f < snap.bones->faceCount(); ++f) {
    const int32_t* corner = snap.bones->faces[f];
    // A corner the drawing did not place has no usable screen point, so one such corner rules out
    // the whole triangle.
    if (!onScreen[corner[0]] || !onScreen[corner[1]] || !onScreen[corner[2]]) continue;
    const ScreenPoint a = screen[corner[0]], b = screen[corner[1]], c = screen[corner[2]];
    // Twice the signed area on the screen, where y grows downwards. Corners (0,0), (0,10), (10,10)
    // give -100 and stay pickable; the reverse winding gives +100 and is skipped. Zero, a triangle
    // seen edge-on, passes.
    const int64_t s = (int64_t(a.y) - b.y) * (int64_t(c.x) - a.x) + (int64_t(c.y) - a.y) * (int64_t(b.x) - a.x);
    // Only the triangles the drawing shows, those facing the viewer, can be picked.
    if (s > 0) continue;
    // The edge from c back to a is left out because in every box triangle it is the diagonal of a
    // box face, not an edge of the box. Face 25 belongs to bone 25 / 12 = 2.
    if (nearSegment(p, a, b, PICK_TOLERANCE) || nearSegment(p, b, c, PICK_TOLERANCE)) return f / TRIANGLES_PER_BONE;
  }
  return -1;
}

// --- The bone selection.

namespace {

// Copies the record of every filled bone slot, lets change edit the copy
// (given the slot's index) and stores it back.
template <class Change>
void changeEachRecord(SkelvaneWarp* warp, Change&& change) {
  InfluenceTable* table = warp->influenceTable();
  for (int j = 0; j < warp->boneCount(); ++j) {
    INode* node = warp->boneAt(j);
    if (!node) continue;
    InfluenceRecord r = copyInfluenceOf(table, node);
    if (!r) continue;
    change(*r.get(), j);
    storeInfluence(table, node, r);
  }
}

// Copies the bone's record, lets change set its flag and stores it back.
template <class Change>
void changeSelected(InfluenceTable* table, INode* bone, Change&& change) {
  InfluenceRecord r = copyInfluenceOf(table, bone);
  if (!r) return;
  r->selected = change(r->selected);
  storeInfluence(table, bone, r);
}

// A bone without a record counts as not selected.
bool isSelected(InfluenceTable* table, INode* bone) {
  const BoneInfluence* r = lookupInfluence(table, bone);
  return r && r->selected;
}

// Runs visit(table, node, index) for every filled bone slot and redraws;
// nothing at all for an object without bones.
template <class Visit>
void forEachBoneThenRedraw(Visit&& visit) {
  // The redraw comes once, after the last bone, and also when no flag changed.
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || warp->boneCount() < 1) return;
  InfluenceTable* table = warp->influenceTable();
  for (int j = 0; j < warp->boneCount(); ++j)
    if (INode* node = warp->boneAt(j)) visit(table, node, j);
  redraw(true);
}

}  // namespace

void boneClick(int bone) {
  const EditorInteraction& in = influenceEditor().input;
  // Shift counts only together with Ctrl or Alt, and Alt is asked first, so that it wins over Ctrl.
  const bool shift = in.keyDown(platform::KEY_SHIFT);
  if (in.keyDown(platform::KEY_ALT)) {
    // With false, selectOnly deselects this bone and selects all the others.
    if (shift)
      selectOnly(bone, false);
    else
      setBoneSelection(bone, BoneSelect::Deselect);
  } else if (in.keyDown(platform::KEY_CONTROL)) {
    if (shift)
      selectOnly(bone, true);
    else
      setBoneSelection(bone, BoneSelect::Select);
  } else {
    setBoneSelection(bone, BoneSelect::Toggle);
  }
}

void setBoneSelection(int i, BoneSelect how) {
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || i < 0 || i >= warp->boneCount()) return;
  INode* node = warp->boneAt(i);
  if (!node) return;
  changeSelected(warp->influenceTable(), node, [how](int32_t s) {
    // Toggling by 1 - s relies on the flag being 0 or 1.
    return how == BoneSelect::Select ? 1 : how == BoneSelect::Deselect ? 0 : 1 - s;
  });
}

// The index is not checked: if no filled slot has it, every bone gets the opposite of value.
void selectOnly(int i, bool value) {
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || warp->boneCount() < 1) return;
  changeEachRecord(warp, [&](BoneInfluence& r, int j) { r.selected = j == i ? value : !value; });
  redraw(true);
}

void selectAllBones() {
  forEachBoneThenRedraw([](InfluenceTable* table, INode* node, int) {
    // The flag is looked up first, so that bones already selected are not copied and stored again.
    if (!isSelected(table, node)) changeSelected(table, node, [](int32_t) { return 1; });
  });
}

void deselectAllBones() {
  forEachBoneThenRedraw([](InfluenceTable* table, INode* node, int) {
    if (isSelected(table, node)) changeSelected(table, node, [](int32_t) { return 0; });
  });
}

void invertBones() {
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || warp->boneCount() < 1) return;
  changeEachRecord(warp, [](BoneInfluence& r, int) { r.selected = 1 - r.selected; });
  redraw(true);
}

// Climbs from a looking for b, then from b looking for a. Siblings are therefore not linked: a
// shin is linked to its thigh and to the hip above, but not to the other thigh. The first loop
// tests before it climbs, so a node is linked to itself.
bool isLinked(INode* a, INode* b) {
  INode* n = a;
  do {
    if (n == b) return true;
    n = nodeParent(n);
  } while (n && !nodeIsRoot(n));
  for (INode* m = nodeParent(b); m && !nodeIsRoot(m); m = nodeParent(m))
    if (m == a) return true;
  return false;
}

int selectUnlinked(int bone, bool deselect) {
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || warp->boneCount() < 1 || bone < 0 || bone >= warp->boneCount()) return 0;
  INode* a = warp->boneAt(bone);
  if (!a) return 0;
  const bool only = influenceEditor().input.keyDown(platform::KEY_SHIFT);
  changeEachRecord(warp, [&](BoneInfluence& r, int j) {
    // Has to come before the test below, which overwrites the value for the unlinked bones and so
    // leaves it only on the chain.
    if (only) r.selected = deselect ? 1 : 0;
    if (!isLinked(a, warp->boneAt(j))) r.selected = deselect ? 0 : 1;
  });
  return 1;
}

// --- The vertex selection.

void vertexCommand(VertexOp op) {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.snapshot.mesh) {
    showOverEditor(STRING_NO_BOUND_MESH);
    return;
  }
  if (op == VertexOp::ToggleMesh) {
    // The vertex flags are kept while the mesh is hidden, but selectByZone refuses until it is
    // drawn again.
    ed.frame.drawMesh = !ed.frame.drawMesh;
  } else {
    for (bool& v : ed.snapshot.vertexSelected)
      v = op == VertexOp::SelectAll ? true : op == VertexOp::DeselectAll ? false : !v;
  }
  redraw(true);
}

void selectInRegion(RegionOp op) {
  InfluenceEditor& ed = influenceEditor();
  EditorSnapshot& snap = ed.snapshot;
  const EditorInteraction& in = ed.input;
  // The screen arrays are made and freed with the mesh, one entry a vertex.
  if (!snap.mesh) return;
  // The drag may run in any direction, so the edges are sorted: anchor (120,40) and drag point
  // (30,90) give left 30, top 40, right 120, bottom 90.
  const ScreenRect region = ScreenRect::fromEdges(std::min(in.pointX, in.anchorX), std::min(in.pointY, in.anchorY),
                                                  std::max(in.pointX, in.anchorX), std::max(in.pointY, in.anchorY));
  const int n = std::min(snap.mesh->vertexCount(), static_cast<int>(snap.vertexSelected.size()));
  for (int v = 0; v < n; ++v) {
    // A vertex the last drawing did not place has no screen point to test.
    if (!snap.meshOnScreen[v] || !region.contains(snap.meshScreen[v].x, snap.meshScreen[v].y)) continue;
    bool& s = snap.vertexSelected[v];
    s = op == RegionOp::Select ? true : op == RegionOp::Deselect ? false : !s;
  }
  redraw(true);
}

int selectByZone(bool select) {
  InfluenceEditor& ed = influenceEditor();
  EditorSnapshot& snap = ed.snapshot;
  if (!snap.bones || !snap.mesh || !ed.frame.drawMesh) return 0;
  // The selection has one entry per snapshot vertex; anything else is no selection to change.
  if (static_cast<int>(snap.vertexSelected.size()) < snap.mesh->vertexCount()) return 0;
  EditorPass pass;
  if (!beginEditorPass(pass, -1)) return 0;
  const int nb = pass.bones.boneCount();
  int selectedBones = 0;
  for (int j = 0; j < nb; ++j) selectedBones += pass.bones.bone(j).selected;
  // Checked before the first vertex flag is written, so a refused command leaves the selection as
  // it was.
  if (selectedBones == 0) {
    showOverEditor(STRING_NO_BONES_SELECTED);
    return 0;
  }

  if (ed.input.keyDown(platform::KEY_SHIFT))
    for (int i = 0; i < pass.pointCount; ++i) snap.vertexSelected[i] = !select;
  pass.forEachPoint([&](int i, const float* weights) {
    // A negative result means no dominant bone; such a vertex keeps its flag, which with Shift is
    // the opposite one just given.
    const int best = dominantBone(weights, nb, -1);
    if (best >= 0 && pass.bones.bone(best).selected) snap.vertexSelected[i] = select;
  });
  redraw(true);
  return 1;
}

// --- Exclusion.

namespace {

// Brings every bone's record to the snapshot mesh's vertex count and counts
// the selected bones. Without one, string 64 is shown and the result is
// false; the records stay resized. Needs the edited object, its bones and the mesh.
bool prepareExclusionRecords() {
  SkelvaneWarp* warp = editState().editedWarp;
  // Done before any exclusion is read or edited, since the callers index the sets by the
  // snapshot's vertices.
  resizeInfluenceRecords(warp, influenceEditor().snapshot.mesh->vertexCount());
  InfluenceTable* table = warp->influenceTable();
  int selected = 0;
  for (int i = 0; i < warp->boneCount(); ++i)
    if (INode* bone = warp->boneAt(i); bone && isSelected(table, bone)) ++selected;
  if (selected == 0) {
    showOverEditor(STRING_NO_BONES_SELECTED);
    return false;
  }
  return true;
}

// Collects the union over the selected bones: if one excludes vertices 2 and 5 and another 5 and
// 7, then 2, 5 and 7 become selected. Without only, they are added to the present selection.
void selectExcluded(EditorSnapshot& snap, bool only, SkelvaneWarp* warp, InfluenceTable* table) {
  Buffer<bool>& selection = snap.vertexSelected;
  const int count = static_cast<int>(selection.size());
  if (only)
    for (bool& v : selection) v = false;
  for (int i = 0; i < warp->boneCount(); ++i) {
    const BoneInfluence* r = lookupInfluence(table, warp->boneAt(i));
    if (!r || !r->selected) continue;
    for (int v = 0; v < count; ++v)
      if (isExcluded(r, v)) selection[v] = true;
  }
}

void setSelectedExcluded(const EditorSnapshot& snap, SkelvaneWarp* warp, InfluenceTable* table, bool excluded) {
  const int count = static_cast<int>(snap.vertexSelected.size());
  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    const BoneInfluence* stored = lookupInfluence(table, bone);
    if (!stored || !stored->selected) continue;
    InfluenceRecord r = copyInfluenceOf(table, bone);
    if (!r) continue;
    // Vertices that are not selected keep their state in the set, whether excluding or including.
    for (int v = 0; v < count; ++v)
      if (snap.vertexSelected[v]) setExcluded(r, v, excluded);
    storeInfluence(table, bone, r);
  }
}

}  // namespace

int applyExclusion(ExclusionOp op) {
  InfluenceEditor& ed = influenceEditor();
  // The mesh and the object are both checked before prepareExclusionRecords, which uses them
  // without a test.
  if (!ed.snapshot.mesh) {
    showOverEditor(STRING_NO_BOUND_MESH);
    return 0;
  }
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || warp->boneCount() < 1) return 0;
  if (!prepareExclusionRecords()) return 0;
  InfluenceTable* table = warp->influenceTable();
  if (op == ExclusionOp::SelectExcluded)
    selectExcluded(ed.snapshot, ed.input.keyDown(platform::KEY_SHIFT), warp, table);
  else
    setSelectedExcluded(ed.snapshot, warp, table, op == ExclusionOp::Exclude);
  return 1;
}

int excludeUnlinked() {
  InfluenceEditor& ed = influenceEditor();
  SkelvaneWarp* warp = editState().editedWarp;
  if (!ed.snapshot.bones || !ed.snapshot.mesh || ed.snapshot.mesh->vertexCount() < 1) return 0;
  if (!warp || warp->boneCount() < 1) return 0;
  if (!prepareExclusionRecords()) return 0;

  const int n = ed.snapshot.mesh->vertexCount();
  Buffer<int> dominant;
  if (!dominant.tryAllocate(static_cast<size_t>(n))) return 0;
  // Worked out once, before any record is stored, so that every selected bone is judged by the
  // same assignment of vertices to bones.
  if (!dominantBones(n, dominant.data())) return 0;
  WaitCursorScope wait;
  InfluenceTable* table = warp->influenceTable();
  const int count = warp->boneCount();
  for (int i = 0; i < count; ++i) {
    INode* a = warp->boneAt(i);
    const BoneInfluence* stored = lookupInfluence(table, a);
    if (!stored || !stored->selected) continue;
    InfluenceRecord r = copyInfluenceOf(table, a);
    if (!r) continue;
    for (int k = 0; k < n; ++k) {
      const int d = dominant[k];
      // A vertex without a valid dominant bone gives no node and is never excluded here.
      INode* b = d >= 0 && d < count ? warp->boneAt(d) : nullptr;
      if (b && !isLinked(a, b)) setExcluded(r, k, true);
    }
    storeInfluence(table, a, r);
  }
  return 1;
}

// Covers every bone, selected or not, and needs no mesh, because each set is cleared over its own
// record's vertex count.
int resetExclusion() {
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || warp->boneCount() < 1) return 0;
  const int answer = showMessage(influenceEditor().window.handle, platform::MSGBOX_YESNO, "%s",
                                 loadResourceString(STRING_RESET_EXCLUSION));
  if (answer != platform::ANSWER_YES) return 0;
  changeEachRecord(warp, [](BoneInfluence& r, int) {
    for (uint32_t v = 0; v < r.vertexCount; ++v) setExcluded(&r, v, false);
  });
  return 1;
}

}  // namespace skelvane
