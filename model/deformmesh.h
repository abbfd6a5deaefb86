#pragma once
// The deformation pass run at every evaluation of a bound mesh, with what the
// plug-in's user interface needs around it.
#include "deform/deformcache.h"
#include "deform/skeletonsource.h"
#include "host/object.h"

namespace skelvane {

// skeleton and boundNode are the binding's two references; the pass does
// nothing while either is missing. Moves the state's mesh into world space and
// blends every vertex by the bones' motions from the master time to t; normals,
// when the mesh has one per vertex, go along with their vertices. With a
// cache, the weights of the last evaluation are used again while everything
// they depend on is unchanged, and kept for the next one otherwise.
//
// A state without a triangle mesh is told to the host's assertion handler.
// While bones can move vertices the wait cursor shows. While the Influence
// Editor is open its vertex cache receives the results; at the master time
// the mesh is then only moved into world space.
void deformMesh(SkeletonSource* skeleton, ReferenceTarget* boundNode, TimeValue t, ObjectState* os,
                DeformCache* cache = nullptr);

}  // namespace skelvane
