#pragma once
// The deformation pass run at every evaluation of a bound mesh.
#include "deform/deformcache.h"
#include "deform/skeletonsource.h"
#include "host/object.h"

// skeleton and boundNode are the binding's two references; the pass does
// nothing while either is missing. Moves the state's mesh into world space and
// blends every vertex by the bones' motions from the master time to t; normals,
// when the mesh has one per vertex, go along with their vertices. With a
// cache, the weights of the last evaluation are used again while everything
// they depend on is unchanged, and kept for the next one otherwise.
void deformMesh(SkeletonSource* skeleton, ReferenceTarget* boundNode, TimeValue t, ObjectState* os,
                DeformCache* cache = nullptr);
