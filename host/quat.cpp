#include "host/quat.h"

#include <cmath>

void Quat::Normalize() {
  const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (len == 0.0) {
    Identity();
    return;
  }
  x = static_cast<float>(x / len);
  y = static_cast<float>(y / len);
  z = static_cast<float>(z / len);
  w = static_cast<float>(w / len);
}

Quat Quat::operator*(const Quat& b) const {
  return {w * b.x + x * b.w + y * b.z - z * b.y,
          w * b.y + y * b.w + z * b.x - x * b.z,
          w * b.z + z * b.w + x * b.y - y * b.x,
          w * b.w - x * b.x - y * b.y - z * b.z};
}

void Quat::MakeMatrix(Matrix3& m) const {
  // Row i is the image of axis i, i.e. column i of the column-vector rotation.
  const float xx = x * x, yy = y * y, zz = z * z;
  const float xy = x * y, xz = x * z, yz = y * z;
  const float wx = w * x, wy = w * y, wz = w * z;
  m.Set({1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)},
        {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)},
        {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)},
        {0, 0, 0});
}

Quat QFromAngAxis(float angle, const Point3& axis) {
  const double len = axis.Length();
  if (len == 0.0) return {};
  const double half = 0.5 * angle;
  const double s = std::sin(half) / len;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s),
          static_cast<float>(axis.z * s), static_cast<float>(std::cos(half))};
}

Quat QFromMatrix(const Matrix3& m) {
  // r[i][j] is the column-vector rotation: the transpose of the host rows.
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = m(j, i);

  // Shepperd: divide by the largest of the four candidates to stay accurate
  // near 180-degree turns.
  const double trace = r[0][0] + r[1][1] + r[2][2];
  double q[4];  // x, y, z, w
  if (trace >= r[0][0] && trace >= r[1][1] && trace >= r[2][2]) {
    const double s = 2.0 * std::sqrt(1.0 + trace);
    q[3] = 0.25 * s;
    q[0] = (r[2][1] - r[1][2]) / s;
    q[1] = (r[0][2] - r[2][0]) / s;
    q[2] = (r[1][0] - r[0][1]) / s;
  } else {
    int i = 0;
    if (r[1][1] > r[i][i]) i = 1;
    if (r[2][2] > r[i][i]) i = 2;
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const double s = 2.0 * std::sqrt(1.0 + r[i][i] - r[j][j] - r[k][k]);
    q[i] = 0.25 * s;
    q[j] = (r[j][i] + r[i][j]) / s;
    q[k] = (r[k][i] + r[i][k]) / s;
    q[3] = (r[k][j] - r[j][k]) / s;
  }
  // One of the two equal quaternions, with w >= 0, so equal matrices give equal results.
  const double sign = q[3] < 0.0 ? -1.0 : 1.0;
  Quat out(static_cast<float>(sign * q[0]), static_cast<float>(sign * q[1]),
           static_cast<float>(sign * q[2]), static_cast<float>(sign * q[3]));
  out.Normalize();
  return out;
}

Quat Slerp(const Quat& a, const Quat& b, float u) {
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double cosom = double(a.x) * bx + double(a.y) * by + double(a.z) * bz + double(a.w) * bw;
  // q and -q are the same rotation; flipping b takes the shorter arc.
  if (cosom < 0.0) {
    cosom = -cosom;
    bx = -bx; by = -by; bz = -bz; bw = -bw;
  }
  double wa, wb;
  if (cosom > 0.9999) {
    // Nearly equal: the sine ratio is ill-conditioned, the chord is accurate.
    wa = 1.0 - u;
    wb = u;
  } else {
    const double omega = std::acos(cosom);
    const double sinom = std::sin(omega);
    wa = std::sin((1.0 - u) * omega) / sinom;
    wb = std::sin(u * omega) / sinom;
  }
  Quat r(static_cast<float>(wa * a.x + wb * bx), static_cast<float>(wa * a.y + wb * by),
         static_cast<float>(wa * a.z + wb * bz), static_cast<float>(wa * a.w + wb * bw));
  r.Normalize();
  return r;
}

Point3 RotateVector(const Quat& q, const Point3& v) {
  // v + 2w(u x v) + 2 u x (u x v), with u the vector part.
  const Point3 u(q.x, q.y, q.z);
  const Point3 t = CrossProd(u, v) * 2.0f;
  return v + t * q.w + CrossProd(u, t);
}
