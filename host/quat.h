#pragma once
// Unit quaternion (x, y, z, w) for rotations. q rotates a vector v to q·v·q*;
// MakeMatrix gives the host (row-vector) matrix of that rotation.
#include "host/matrix3.h"
#include "host/point3.h"

struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}

  void Identity() { x = y = z = 0.0f; w = 1.0f; }
  bool IsIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
  void Normalize();
  Quat Conjugate() const { return {-x, -y, -z, w}; }
  // Hamilton product: (a*b) rotates by b first, then by a.
  Quat operator*(const Quat& b) const;
  constexpr bool operator==(const Quat&) const = default;

  // The rotation matrix in the host's row-vector convention: v·M == q·v·q*.
  void MakeMatrix(Matrix3& m) const;
  Matrix3 ToMatrix() const { Matrix3 m; MakeMatrix(m); return m; }
};

Quat QFromAngAxis(float angle, const Point3& axis);
// Rotation part of a matrix whose axis rows are orthonormal.
Quat QFromMatrix(const Matrix3& m);
// Spherical interpolation along the shorter arc; u in [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float u);
// Rotate a vector by q.
Point3 RotateVector(const Quat& q, const Point3& v);
