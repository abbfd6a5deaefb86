#pragma once
// The deformation of a bound triangle mesh at one evaluation, in the steps
// between which the binding does what its user interface needs: the
// deformation itself reads no globals and shows nothing.
#include <optional>
#include <span>

#include "deform/deformbones.h"
#include "deform/deformcache.h"
#include "deform/skeletonsource.h"
#include "host/object.h"

namespace skelvane {

// Whether the state holds a triangle mesh, the only input the pass deforms.
bool holdsTriangleMesh(const ObjectState& os);

class MeshDeformation {
 public:
  // Reads the skeleton's parameters at t and the object transformation of
  // the state, which must hold a triangle mesh; the steps below move the mesh
  // into world space and only then take the transformation off the state.
  MeshDeformation(SkeletonSource* skeleton, TimeValue t, ObjectState& os);
  MeshDeformation(const MeshDeformation&) = delete;
  MeshDeformation& operator=(const MeshDeformation&) = delete;

  // Whether any bone can move a vertex: the deformation is on, the host is
  // there and the skeleton has a bone slot.
  bool bonesCanMove() const;
  TimeValue masterTime() const { return params_.masterTime; }
  int vertexCount() const { return n_; }

  // Moves the mesh, and its normals when it has one per vertex, into world
  // space; copy, when not empty, receives the points. Without the memory to
  // write the points, the mesh stays as it is and the state keeps its
  // transformation; copy receives the points in world space all the same.
  // Ends the evaluation.
  void leaveInWorldSpace(std::span<Point3> copy = {});
  // Blends every vertex by the bones' motions from the master time to t,
  // with the cache's kept weights when a cache is given; copy, when not
  // empty, receives the results. Without the scratch or the room for the
  // results it needs, the mesh is left in world space as leaveInWorldSpace
  // leaves it, and copy untouched. Ends the evaluation.
  void deform(DeformCache* cache, std::span<Point3> copy);

 private:
  // The mesh's points to write in place: its own array, a copy of the one it
  // shares when it shares one; none when there is no memory for the copy.
  Point3* ownPoints();
  // The points are in world space: the state's transformation goes.
  void inWorldSpace();
  // Moves the mesh into world space; false, with the state still holding its
  // transformation, when the points cannot be written.
  bool moveMesh();
  void finish();

  SkeletonSource* skeleton_;
  TimeValue t_;
  DeformParams params_;
  ObjectState* os_;
  TriObject* tri_;
  int n_;
  // Normals of another count than the vertices' are no normals of theirs:
  // the pass leaves them as they are.
  Point3* normals_;
  // The move into world space happens in the vertex loop when the pass
  // deforms, before anything else otherwise.
  std::optional<Matrix3> toWorld_;
  float rows_[4][3];
  float normalRows_[3][3];
  bool turnNormals_ = false;
};

}  // namespace skelvane
