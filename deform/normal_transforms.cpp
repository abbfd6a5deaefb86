#include "deform/normal_transforms.h"

#include <cmath>

namespace skelvane {

bool objectNormalMatrix(const float (*m)[3], float k[3][3]) {
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = m[i][j];
  // Row i of the cofactor matrix is the cross product of the other two rows;
  // for row vectors n·cofactor(m) is the inverse transpose times det m.
  double c[3][3];
  for (int i = 0; i < 3; ++i) {
    const double* a = r[(i + 1) % 3];
    const double* b = r[(i + 2) % 3];
    c[i][0] = a[1] * b[2] - a[2] * b[1];
    c[i][1] = a[2] * b[0] - a[0] * b[2];
    c[i][2] = a[0] * b[1] - a[1] * b[0];
  }
  const double det = r[0][0] * c[0][0] + r[0][1] * c[0][1] + r[0][2] * c[0][2];
  double largest = 0;
  for (const auto& row : c)
    for (double v : row) largest = std::fmax(largest, std::fabs(v));
  if (!(det != 0) || !std::isfinite(det) || !(largest > 0) || !std::isfinite(largest)) return false;
  // A mirror turns the cofactors against the surface; the sign of det turns them back.
  const double scale = (det < 0 ? -1.0 : 1.0) / largest;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) k[i][j] = static_cast<float>(c[i][j] * scale);
  return true;
}

void frameMotion(const BoneFrame& master, const BoneFrame& current, float linear[3][3], float shift[3]) {
  double ratio[3];
  for (int q = 0; q < 3; ++q) ratio[q] = double(current.halfExtent[q]) / double(master.halfExtent[q]);
  for (int r = 0; r < 3; ++r) {
    double moved = double(current.matrix[r][3]);
    for (int c = 0; c < 3; ++c) {
      double v = 0;
      for (int q = 0; q < 3; ++q) v += double(current.matrix[r][q]) * ratio[q] * double(master.matrix[c][q]);
      linear[r][c] = static_cast<float>(v);
      moved -= v * double(master.matrix[c][3]);
    }
    shift[r] = static_cast<float>(moved);
  }
}

}  // namespace skelvane
