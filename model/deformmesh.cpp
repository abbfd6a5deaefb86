/*
 * Picks one of three courses for an evaluation: leave the state untouched, only move its mesh into
 * world space, or blend it by the bones.
 */
#include "model/deformmesh.h"

#include "deform/meshdeformation.h"
#include "host/interface.h"
#include "model/editstate.h"
#include "ui/cursors.h"

namespace skelvane {

void deformMesh(SkeletonSource* skeleton, ReferenceTarget* boundNode, TimeValue t, ObjectState* os,
                DeformCache* cache) {
  if (!skeleton || !boundNode || !os) return;
  if (!holdsTriangleMesh(*os)) {
    assert1(39, "svmodobj");
    return;
  }
  MeshDeformation deformation(skeleton, t, *os);
  // When no bone can move a vertex, the kept weights are dropped and the editor's vertex cache is
  // not resized or filled.
  if (!deformation.bonesCanMove()) {
    if (cache) cache->clear();
    deformation.leaveInWorldSpace();
    return;
  }

  WaitCursorScope wait;
  if (!editState().editorOpen) {
    deformation.deform(cache, {});
    return;
  }
  const std::span<Point3> copy = sizeEditorVertexCache(deformation.vertexCount());
  // The editor shows the rest pose at the master time as it is.
  if (t == deformation.masterTime())
    deformation.leaveInWorldSpace(copy);
  else
    deformation.deform(cache, copy);
}

}  // namespace skelvane
