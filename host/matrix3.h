#pragma once
// The host's affine matrix: four rows of three floats. Rows 0-2 are the images
// of the X, Y and Z axes, row 3 the translation; points are row vectors (p·M).
// The flags word marks identity parts: its three low bits together mean identity.
#include "host/point3.h"
#include "host/types.h"

constexpr DWORD POS_IDENT = 1;
constexpr DWORD ROT_IDENT = 2;
constexpr DWORD SCL_IDENT = 4;
constexpr DWORD MAT_IDENT = POS_IDENT | ROT_IDENT | SCL_IDENT;

class Matrix3 {
 public:
  // A matrix of zeros with no identity flags.
  Matrix3() = default;
  // With init true the identity matrix, else zeros.
  explicit Matrix3(bool init) { if (init) IdentityMatrix(); }
  Matrix3(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3) {
    Set(r0, r1, r2, r3);
  }

  void Set(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3);
  void IdentityMatrix();
  void Zero();
  bool IsIdentity() const { return (flags_ & MAT_IDENT) == MAT_IDENT; }
  DWORD GetIdentFlags() const { return flags_; }
  void SetIdentFlags(DWORD f) { flags_ = f; }
  void ClearIdentFlags() { flags_ = 0; }

  Point3 GetRow(int i) const { return {m_[i][0], m_[i][1], m_[i][2]}; }
  void SetRow(int i, const Point3& p);
  Point3 GetTrans() const { return GetRow(3); }
  void SetTrans(const Point3& p) { SetRow(3, p); }
  float operator()(int r, int c) const { return m_[r][c]; }
  const float* operator[](int r) const { return m_[r]; }

  // Removes scaling: each axis row is scaled to unit length, leaving rotation
  // (and any shear between the axes) and translation.
  void NoScale();
  // Post-multiplications (this = this · op), as for transforming a point after M.
  void Translate(const Point3& p);
  void Scale(const Point3& s);
  void RotateX(float angle);
  void RotateY(float angle);
  void RotateZ(float angle);

  Matrix3 operator*(const Matrix3& b) const;
  Matrix3& operator*=(const Matrix3& b) { return *this = *this * b; }
  bool operator==(const Matrix3& b) const;

  // The transformation of a point (p·M) and of a vector (rows 0-2 only).
  Point3 PointTransform(const Point3& p) const;
  Point3 VectorTransform(const Point3& v) const;

 private:
  float m_[4][3] = {};
  DWORD flags_ = 0;
};

inline Point3 operator*(const Point3& p, const Matrix3& m) { return m.PointTransform(p); }
inline Point3 VectorTransform(const Matrix3& m, const Point3& v) { return m.VectorTransform(v); }

// General inverse of an affine matrix. A singular matrix yields the identity.
Matrix3 Inverse(const Matrix3& m);
Matrix3 TransMatrix(const Point3& p);
Matrix3 ScaleMatrix(const Point3& s);
Matrix3 RotateXMatrix(float angle);
Matrix3 RotateYMatrix(float angle);
Matrix3 RotateZMatrix(float angle);
