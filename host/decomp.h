#pragma once
// Decomposition of affine matrices (polar decomposition after Shoemake,
// Graphics Gems IV) and application of stretch values.
#include "host/matrix3.h"
#include "host/point3.h"
#include "host/quat.h"

// M = T · F · R · U · K · U^T in the stretch-first reading: a point in object
// space is stretched by K along the axes of rotation u, then rotated by q,
// mirrored by the sign f, then translated by t.
struct AffineParts {
  Point3 t;      // translation
  Quat q;        // essential rotation
  Quat u;        // stretch rotation
  Point3 k;      // stretch factors
  float f = 1;   // sign of the determinant (+1 or -1)
};

// Scale factors s along the axes of rotation q.
struct ScaleValue {
  Point3 s{1, 1, 1};
  Quat q;
  ScaleValue() = default;
  ScaleValue(const Point3& S, const Quat& Q) : s(S), q(Q) {}
};

void decomp_affine(const Matrix3& m, AffineParts* parts);
// m becomes S · m, where S scales by sv.s along the axes of sv.q: the stretch
// acts on points in object space before the transformation m.
void ApplyScaling(Matrix3& m, const ScaleValue& sv);
