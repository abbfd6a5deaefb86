// The bound mesh of the snapshot.
#include <cstdlib>

#include "deform/boneframe.h"
#include "deform/influence.h"
#include "model/vertexcache.h"
#include "editor/editormesh.h"
#include "editor/snapshot.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"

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


// Brings every bone's record to n vertices: kept bits stay, new ones are clear.
void resizeRecords(SkelvaneWarp* warp, int n) {
  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    const BoneInfluence* stored = lookupInfluence(warp->influence.get(), bone);
    if (stored && stored->vertexCount == static_cast<uint32_t>(n)) continue;
    InfluenceRecord copy = copyInfluenceOf(warp->influence.get(), bone);
    if (!copy || !resizeInfluence(copy, static_cast<uint32_t>(n))) continue;
    storeInfluence(warp->influence.get(), bone, copy);
  }
}

// calloc for n entries, asking for one when n is 0 so that success is never none.
template <class T>
T* zeroed(int n) {
  return static_cast<T*>(std::calloc(n > 0 ? static_cast<size_t>(n) : 1, sizeof(T)));
}

}  // namespace

void releaseMesh(InfluenceEditor& ed, bool keepSelection) {
  freeEditorMesh(ed.sceneMesh);
  ed.sceneMesh = nullptr;
  std::free(ed.meshScreen);
  ed.meshScreen = nullptr;
  std::free(ed.meshOnScreen);
  ed.meshOnScreen = nullptr;
  std::free(ed.faceEdges);
  ed.faceEdges = nullptr;
  if (keepSelection) return;
  std::free(ed.vertexSelected);
  ed.vertexSelected = nullptr;
  ed.vertexSelectedCount = 0;
}

bool captureMesh(bool keepSelection) {
  InfluenceEditor& ed = influenceEditor();
  // Every failure below leaves drawMesh 0, so a missing mesh is neither drawn nor measured.
  const uint8_t drawMesh = ed.drawMesh;
  ed.drawMesh = 0;
  releaseMesh(ed, keepSelection);

  SkelvaneWarp* warp = editedWarp;
  Interface* ip = editInterface ? editInterface : GetCOREInterface();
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
  auto dropRenderMesh = [&] {
    if (needDelete) delete mesh;
  };

  const int nv = mesh->getNumVerts();
  const int nf = mesh->getNumFaces();
  resizeRecords(warp, nv);

  ed.sceneMesh = makeEditorMesh(nv, nf);
  ed.meshScreen = zeroed<ScreenPoint>(nv);
  ed.meshOnScreen = zeroed<uint8_t>(nv);
  ed.faceEdges = zeroed<uint32_t>(nf);
  const bool freshSelection = !(keepSelection && ed.vertexSelected && ed.vertexSelectedCount == nv);
  if (freshSelection) {
    std::free(ed.vertexSelected);
    ed.vertexSelected = zeroed<uint8_t>(nv);
    ed.vertexSelectedCount = ed.vertexSelected ? nv : 0;
  }
  if (!ed.sceneMesh || !ed.meshScreen || !ed.meshOnScreen || !ed.faceEdges || !ed.vertexSelected) {
    releaseMesh(ed, false);
    dropRenderMesh();
    return false;
  }

  // A mesh without faces makes an empty EditorMesh; the per-vertex arrays
  // still have one entry per vertex.
  const bool cached = editorVertexCache.size() == size_t(nv);
  for (int i = 0; i < nv; ++i) {
    if (i < ed.sceneMesh->vertexCount)
      ed.sceneMesh->vertices[i] = (cached ? editorVertexCache[i] : mesh->getVert(i)) * toWorld;
    ed.meshScreen[i] = {-1, -1};
    ed.meshOnScreen[i] = 0;
    if (freshSelection) ed.vertexSelected[i] = 0;
  }
  for (int f = 0; f < nf; ++f) {
    const Face& face = mesh->faces[f];
    if (f < ed.sceneMesh->faceCount)
      for (int k = 0; k < 3; ++k) ed.sceneMesh->faces[f][k] = static_cast<int32_t>(face.v[k]);
    ed.faceEdges[f] = face.flags;
  }
  dropRenderMesh();
  ed.drawMesh = drawMesh;
  return true;
}
