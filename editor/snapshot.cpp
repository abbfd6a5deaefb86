#include "editor/snapshot.h"

#include <memory>
#include <utility>

#include "deform/boneframe.h"
#include "deform/floats.h"
#include "deform/influence.h"
#include "deform/skeletonsource.h"
#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/editorwindow.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "model/editstate.h"
#include "panel/labels.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

namespace skelvane {

TimeValue editorTime() {
  Interface* ip = editState().editInterface ? editState().editInterface : GetCOREInterface();
  return ip ? ip->GetTime() : 0;
}

bool rebuildScene(bool keepSelection) {
  InfluenceEditor& ed = influenceEditor();
  clearBackBuffer(!keepSelection);
  if (!captureBoneBoxes()) return false;
  captureMesh(keepSelection);
  measureScene();
  if (!keepSelection) {
    ed.camera.viewsReady = false;
    resetViews();
  }
  updateToolbar();
  redraw(true);
  return true;
}

void influenceChanged() {
  refreshDeformation(nullptr);
  rebuildScene(true);
}

bool measureScene() {
  InfluenceEditor& ed = influenceEditor();
  EditorSnapshot& snap = ed.snapshot;
  Point3 sum(0, 0, 0);
  int count = 0;
  auto each = [&](auto visit) {
    if (snap.bones)
      for (const Point3& p : snap.bones->vertices) visit(p);
    if (snap.mesh && ed.frame.drawMesh)
      for (const Point3& p : snap.mesh->vertices) visit(p);
  };
  each([&](const Point3& p) {
    sum += p;
    ++count;
  });
  snap.centre = count > 0 ? sum * (1.0f / static_cast<float>(count)) : Point3(0, 0, 0);
  float radius = 0.0f;
  each([&](const Point3& p) {
    const float d = Length(p - snap.centre);
    if (d > radius) radius = d;
  });
  snap.radius = radius;
  return true;
}

void releaseSnapshot() {
  EditorSnapshot& snap = influenceEditor().snapshot;
  releaseBoneBoxes(snap);
  releaseMesh(snap, false);
  releaseEditorVertexCache();
}

void releaseBoneBoxes(EditorSnapshot& snap) {
  snap.bones.reset();
  snap.boneScreen.reset();
  snap.boneOnScreen.reset();
}

void releaseMesh(EditorSnapshot& snap, bool keepSelection) {
  snap.mesh.reset();
  snap.meshScreen.reset();
  snap.meshOnScreen.reset();
  snap.faceEdges.reset();
  if (!keepSelection) snap.vertexSelected.reset();
}

// The bone boxes.
namespace {

// The local corner c of a box of half-extents e is (sx·ex, sy·ey, sz·ez).
constexpr int CORNER_SIGNS[8][3] = {
    {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1}, {+1, +1, -1}, {+1, -1, -1}, {+1, -1, +1}, {+1, +1, +1},
};

// Corner indices within the bone. The winding faces outwards: drawing culls by it.
constexpr int BOX_TRIANGLES[12][3] = {
    {0, 1, 2}, {2, 3, 0}, {1, 5, 6}, {6, 2, 1}, {2, 6, 7}, {7, 3, 2},
    {4, 7, 6}, {6, 5, 4}, {0, 4, 5}, {5, 1, 0}, {0, 3, 7}, {7, 4, 0},
};

Point3 applyFrame(const BoneFrame& f, const Point3& l) {
  Point3 w;
  for (int r = 0; r < 3; ++r)
    w[r] = f.matrix[r][0] * l.x + f.matrix[r][1] * l.y + f.matrix[r][2] * l.z + f.matrix[r][3];
  return w;
}

bool boneAllocationFailed(InfluenceEditor& ed) {
  releaseBoneBoxes(ed.snapshot);
  showMessage(ed.window.handle, platform::MSGBOX_OK, "%s", loadResourceString(STRING_MESH_ALLOCATION));
  return false;
}

}  // namespace

bool captureBoneBoxes() {
  InfluenceEditor& ed = influenceEditor();
  EditorSnapshot& snap = ed.snapshot;
  releaseBoneBoxes(snap);
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp) return false;

  const TimeValue t = editorTime();
  float minWidth = 0.0f;
  if (warp->paramBlock) {
    Interval valid = FOREVER;
    warp->paramBlock->GetValue(PARAM_MIN_WIDTH, t, minWidth, valid);
  }
  minWidth = floorBelow(minWidth, kFloor1e12);

  const int n = warp->boneCount();
  if (n < 1) return false;
  Buffer<BoneFrame> frames;
  if (!frames.tryAllocate(static_cast<size_t>(n))) return boneAllocationFailed(ed);
  for (int i = 0; i < n; ++i) {
    INode* node = warp->boneAt(i);
    const BoneKind kind = classifyBone(node);
    if (!node || kind == None) return false;
    computeBoneFrame(node, t, minWidth, kind, frames[i]);
  }

  // Each array is asked for even when an earlier one was refused, so the requests are the same whichever fails.
  const size_t corners = 8 * static_cast<size_t>(n);
  const bool boxes = snap.bones.emplace().tryMake(8 * n, 12 * n);
  const bool screen = snap.boneScreen.tryAllocate(corners, true);
  const bool onScreen = snap.boneOnScreen.tryAllocate(corners, true);
  if (!boxes || !screen || !onScreen) return boneAllocationFailed(ed);

  EditorMesh& m = *snap.bones;
  for (int v = 0; v < 8 * n; ++v) {
    const BoneFrame& f = frames[v / 8];
    const int* s = CORNER_SIGNS[v % 8];
    const Point3 local(s[0] * f.halfExtent.x, s[1] * f.halfExtent.y, s[2] * f.halfExtent.z);
    m.vertices[v] = applyFrame(f, local);
  }
  for (int f = 0; f < 12 * n; ++f)
    for (int k = 0; k < 3; ++k) m.faces[f][k] = BOX_TRIANGLES[f % 12][k] + 8 * (f / 12);
  return true;
}

// The bound mesh.
namespace {

// The view the render mesh is asked for: a 640 x 480 screen seen through the
// identity, whose projection keeps a point's x and y.
class SnapshotView : public View {
 public:
  SnapshotView() {
    screenW = 640.0f;
    screenH = 480.0f;
    worldToView.IdentityMatrix();
  }
  Point2 ViewToScreen(Point3 p) override { return {p.x, p.y}; }
};

// n entries, none for a count below zero.
size_t entries(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }

}  // namespace

void resizeInfluenceRecords(SkelvaneWarp* warp, int n) {
  InfluenceTable* table = warp->influenceTable();
  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    const BoneInfluence* stored = lookupInfluence(table, bone);
    if (stored && stored->vertexCount == static_cast<uint32_t>(n)) continue;
    InfluenceRecord copy = copyInfluenceOf(table, bone);
    // Resizing none would make a default record and lose the bone's falloff and strength.
    if (!copy || !resizeInfluence(copy, static_cast<uint32_t>(n))) continue;
    storeInfluence(table, bone, copy);
  }
}

bool captureMesh(bool keepSelection) {
  InfluenceEditor& ed = influenceEditor();
  EditorSnapshot& snap = ed.snapshot;
  // Every failure below leaves drawMesh false, so a missing mesh is neither drawn nor measured.
  const bool drawMesh = ed.frame.drawMesh;
  ed.frame.drawMesh = false;
  releaseMesh(snap, keepSelection);

  SkelvaneWarp* warp = editState().editedWarp;
  Interface* ip = editState().editInterface ? editState().editInterface : GetCOREInterface();
  if (!warp || !ip) return false;
  const TimeValue t = editorTime();
  INode* node = ip->FindNodeByName(warp->boundNodeName);
  if (!node) return false;
  ObjectState os = nodeWorldState(node, t);
  if (objectSuperClassId(os.obj) != SUPERCLASS_GEOMOBJECT || !os.obj->IsDeformable()) return false;
  // The node's transformation may evaluate the node again, and the host may
  // then replace the object just evaluated, with the render mesh it lends. So
  // the transformation comes first and the state is fetched again after it.
  const Matrix3 toWorld = objectToWorld(node, t, &os);
  os = nodeWorldState(node, t);
  if (objectSuperClassId(os.obj) != SUPERCLASS_GEOMOBJECT || !os.obj->IsDeformable()) return false;
  auto* geom = dynamic_cast<GeomObject*>(os.obj);
  if (!geom) return false;

  SnapshotView view;
  bool needDelete = false;
  Mesh* mesh = geom->GetRenderMesh(t, node, view, needDelete);
  if (!mesh) return false;
  // A render mesh made for this request is the caller's to delete; a lent one is not.
  const std::unique_ptr<Mesh> made(needDelete ? mesh : nullptr);

  const int nv = mesh->getNumVerts();
  const int nf = mesh->getNumFaces();
  resizeInfluenceRecords(warp, nv);

  // Each array is asked for even when an earlier one was refused, so the requests are the same whichever fails.
  const bool meshMade = snap.mesh.emplace().tryMake(nv, nf);
  const bool screen = snap.meshScreen.tryAllocate(entries(nv), true);
  const bool onScreen = snap.meshOnScreen.tryAllocate(entries(nv), true);
  const bool edges = snap.faceEdges.tryAllocate(entries(nf), true);
  const bool freshSelection = !(keepSelection && snap.vertexSelected.size() == entries(nv));
  const bool selection = !freshSelection || snap.vertexSelected.tryAllocate(entries(nv), true);
  if (!meshMade || !screen || !onScreen || !edges || !selection) {
    releaseMesh(snap, false);
    return false;
  }

  // A mesh without faces makes an empty EditorMesh; the per-vertex arrays
  // still have one entry per vertex.
  EditorMesh& m = *snap.mesh;
  const bool cached = editState().editorVertexCache.size() == static_cast<size_t>(nv);
  for (int i = 0; i < nv; ++i) {
    if (i < m.vertexCount())
      m.vertices[i] = (cached ? editState().editorVertexCache[i] : std::as_const(*mesh).getVert(i)) * toWorld;
    snap.meshScreen[i] = {-1, -1};
    snap.meshOnScreen[i] = false;
  }
  for (int f = 0; f < nf; ++f) {
    const Face& face = std::as_const(mesh->faces)[f];
    if (f < m.faceCount())
      for (int k = 0; k < 3; ++k) m.faces[f][k] = static_cast<int32_t>(face.v[k]);
    snap.faceEdges[f] = face.flags;
  }
  ed.frame.drawMesh = drawMesh;
  return true;
}

}  // namespace skelvane
