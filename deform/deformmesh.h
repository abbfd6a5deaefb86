#pragma once
// The deformation pass run at every evaluation of a bound mesh.
#include "deform/skeletonsource.h"
#include "host/object.h"

// skeleton and boundNode are the binding's two references; the pass does
// nothing while either is missing. Moves the state's mesh into world space and
// blends every vertex by the bones' motions from the master time to t.
void deformMesh(SkeletonSource* skeleton, ReferenceTarget* boundNode, TimeValue t, ObjectState* os);
