/*
 * Implements affine arithmetic on row vectors, where the left factor of a product acts first. Each
 * operation that changes values also has to keep the identity flags honest, since Inverse trusts
 * them and returns early without looking at the numbers. A cleared flag merely loses that
 * shortcut, so the code clears flags when unsure. Products and the inverse are accumulated in
 * double precision and narrowed to float at the end.
 */
#include "host/matrix3.h"

#include <cmath>

namespace {

// A 3x3 block and its translation row, in double precision for the inverse.
struct Affine64 {
  double a[3][3];
  double t[3];
};

Affine64 Widen(const Matrix3& m) {
  Affine64 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.a[i][j] = m(i, j);
    r.t[i] = m(3, i);
  }
  return r;
}

Point3 RowOf(const double (&r)[3]) {
  return {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2])};
}

}  // namespace

void Matrix3::Set(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3) {
  const Point3 rows[4] = {r0, r1, r2, r3};
  for (int i = 0; i < 4; ++i) {
    m_[i][0] = rows[i].x;
    m_[i][1] = rows[i].y;
    m_[i][2] = rows[i].z;
  }
  // Cleared even if the rows happen to form an identity; IdentityMatrix is what sets the flags.
  flags_ = 0;
}

void Matrix3::IdentityMatrix() {
  Zero();
  m_[0][0] = m_[1][1] = m_[2][2] = 1.0f;
  flags_ = MAT_IDENT;
}

void Matrix3::Zero() {
  for (auto& row : m_) row[0] = row[1] = row[2] = 0.0f;
  flags_ = 0;
}

void Matrix3::SetRow(int i, const Point3& p) {
  m_[i][0] = p.x;
  m_[i][1] = p.y;
  m_[i][2] = p.z;
  // An axis row can carry rotation and scale at once, so writing one drops both flags.
  flags_ &= i == 3 ? ~POS_IDENT : ~(ROT_IDENT | SCL_IDENT);
}

void Matrix3::NoScale() {
  // The flags stay true: translation is untouched and axis rows marked as
  // unscaled are unit already.
  for (int i = 0; i < 3; ++i) {
    const double len = std::sqrt(double(m_[i][0]) * m_[i][0] + double(m_[i][1]) * m_[i][1] +
                                 double(m_[i][2]) * m_[i][2]);
    // A zero row has no direction; it stays zero instead of being divided by zero.
    if (len == 0.0) continue;
    for (int j = 0; j < 3; ++j) m_[i][j] = static_cast<float>(m_[i][j] / len);
  }
}

void Matrix3::Translate(const Point3& p) {
  m_[3][0] += p.x;
  m_[3][1] += p.y;
  m_[3][2] += p.z;
  flags_ &= ~POS_IDENT;
}

void Matrix3::Scale(const Point3& s) {
  // A zero translation stays zero, so only the axis flags go.
  for (auto& row : m_) {
    row[0] *= s.x;
    row[1] *= s.y;
    row[2] *= s.z;
  }
  flags_ &= ~(ROT_IDENT | SCL_IDENT);
}

void Matrix3::RotateX(float angle) { *this = *this * RotateXMatrix(angle); }
void Matrix3::RotateY(float angle) { *this = *this * RotateYMatrix(angle); }
void Matrix3::RotateZ(float angle) { *this = *this * RotateZMatrix(angle); }

Matrix3 Matrix3::operator*(const Matrix3& b) const {
  Matrix3 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Row 3 behaves as a point, with an implied fourth coordinate of 1 that picks up b's
      // translation; axis rows are directions and do not.
      double sum = i == 3 ? double(b.m_[3][j]) : 0.0;
      for (int k = 0; k < 3; ++k) sum += double(m_[i][k]) * b.m_[k][j];
      r.m_[i][j] = static_cast<float>(sum);
    }
  }
  r.flags_ = (IsIdentity() && b.IsIdentity()) ? MAT_IDENT : 0;
  return r;
}

bool Matrix3::operator==(const Matrix3& b) const {
  // The flags only cache what the values say; equality is about the values.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      if (m_[i][j] != b.m_[i][j]) return false;
  return true;
}

Point3 Matrix3::PointTransform(const Point3& p) const {
  return {p.x * m_[0][0] + p.y * m_[1][0] + p.z * m_[2][0] + m_[3][0],
          p.x * m_[0][1] + p.y * m_[1][1] + p.z * m_[2][1] + m_[3][1],
          p.x * m_[0][2] + p.y * m_[1][2] + p.z * m_[2][2] + m_[3][2]};
}

Point3 Matrix3::VectorTransform(const Point3& v) const {
  return {v.x * m_[0][0] + v.y * m_[1][0] + v.z * m_[2][0],
          v.x * m_[0][1] + v.y * m_[1][1] + v.z * m_[2][1],
          v.x * m_[0][2] + v.y * m_[1][2] + v.z * m_[2][2]};
}

Matrix3 Inverse(const Matrix3& m) {
  Matrix3 result(true);
  if (m.IsIdentity()) return result;

  const Affine64 src = Widen(m);
  const auto& a = src.a;
  // Cofactors c[i][j]; the inverse is their transpose over the determinant.
  double c[3][3];
  for (int i = 0; i < 3; ++i) {
    // Cyclic indices build the cofactor's sign in: for i = 0, j = 1 this yields a12·a20 - a10·a22,
    // already negated, so no alternating sign is applied.
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      c[i][j] = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
    }
  }
  const double det = a[0][0] * c[0][0] + a[0][1] * c[0][1] + a[0][2] * c[0][2];

  // Singular relative to the size of the axis rows: no inverse exists.
  double scale = 1.0;
  for (int i = 0; i < 3; ++i)
    scale *= std::sqrt(a[i][0] * a[i][0] + a[i][1] * a[i][1] + a[i][2] * a[i][2]);
  // Comparing with the product of row lengths makes the test independent of size: a uniform scale
  // of 0.001 has det 1e-9 but scale 1e-9 too, and is inverted. The <= also catches a zero row,
  // where both sides are 0.
  if (std::fabs(det) <= 1e-12 * scale) return result;

  Affine64 inv{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) inv.a[i][j] = c[j][i] / det;
  // Undoes the translation after the inverse axes: scale 2 with translation (4, 0, 0) inverts to
  // scale 0.5 with translation (-2, 0, 0).
  for (int j = 0; j < 3; ++j)
    inv.t[j] = -(src.t[0] * inv.a[0][j] + src.t[1] * inv.a[1][j] + src.t[2] * inv.a[2][j]);

  result.Set(RowOf(inv.a[0]), RowOf(inv.a[1]), RowOf(inv.a[2]), RowOf(inv.t));
  return result;
}

Matrix3 TransMatrix(const Point3& p) {
  Matrix3 m(true);
  m.Translate(p);
  return m;
}

Matrix3 ScaleMatrix(const Point3& s) {
  Matrix3 m(true);
  m.Scale(s);
  return m;
}

// The angle is in radians; a quarter turn takes Y to Z here, Z to X in RotateYMatrix and X to Y in
// RotateZMatrix.
Matrix3 RotateXMatrix(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Matrix3({1, 0, 0}, {0, c, s}, {0, -s, c}, {0, 0, 0});
}

Matrix3 RotateYMatrix(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Matrix3({c, 0, -s}, {0, 1, 0}, {s, 0, c}, {0, 0, 0});
}

Matrix3 RotateZMatrix(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Matrix3({c, s, 0}, {-s, c, 0}, {0, 0, 1}, {0, 0, 0});
}
