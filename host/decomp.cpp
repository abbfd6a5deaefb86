// Polar decomposition after Shoemake and Duff: the linear part, read as a
// column-vector matrix A, is split into A = F·Q·S with F = ±I, Q a rotation
// and S symmetric positive semi-definite; S is then split spectrally into
// U·K·U^T. All work is in double precision; host matrices are row-vector, so
// the column form is the transpose of their axis rows.
#include "host/decomp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Mat = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

Mat Identity3() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

Mat Transpose(const Mat& a) {
  Mat r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[j][i];
  return r;
}

Mat Mul(const Mat& a, const Mat& b) {
  Mat r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

Vec Column(const Mat& a, int j) { return {a[0][j], a[1][j], a[2][j]}; }

void SetColumn(Mat& a, int j, const Vec& v) {
  for (int i = 0; i < 3; ++i) a[i][j] = v[i];
}

Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec Normalized(const Vec& v) {
  const double len = std::sqrt(Dot(v, v));
  return {v[0] / len, v[1] / len, v[2] / len};
}

// Cofactor matrix: the inverse transpose times the determinant.
Mat Cofactors(const Mat& a) {
  Mat c;
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      c[i][j] = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
    }
  }
  return c;
}

double Det(const Mat& a) {
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
         a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

double NormOne(const Mat& a) {  // largest absolute column sum
  double best = 0;
  for (int j = 0; j < 3; ++j)
    best = std::max(best, std::fabs(a[0][j]) + std::fabs(a[1][j]) + std::fabs(a[2][j]));
  return best;
}

double NormInf(const Mat& a) {  // largest absolute row sum
  double best = 0;
  for (int i = 0; i < 3; ++i)
    best = std::max(best, std::fabs(a[i][0]) + std::fabs(a[i][1]) + std::fabs(a[i][2]));
  return best;
}

double NormFrobenius(const Mat& a) {
  double sum = 0;
  for (const auto& row : a)
    for (double v : row) sum += v * v;
  return std::sqrt(sum);
}

// Symmetric eigen-decomposition by cyclic Jacobi rotations: s = v·diag(k)·v^T
// with v a proper rotation whose columns are the eigenvectors.
void Jacobi(Mat s, Mat& v, Vec& k) {
  v = Identity3();
  for (int sweep = 0; sweep < 50; ++sweep) {
    const double off = std::fabs(s[0][1]) + std::fabs(s[0][2]) + std::fabs(s[1][2]);
    const double diag = std::fabs(s[0][0]) + std::fabs(s[1][1]) + std::fabs(s[2][2]);
    if (off <= 1e-17 * diag || off == 0.0) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (s[p][q] == 0.0) continue;
        const double theta = (s[q][q] - s[p][p]) / (2.0 * s[p][q]);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), sn = t * c;
        // s = J^T s J, v = v J, with J the rotation in the (p, q) plane.
        for (int r = 0; r < 3; ++r) {
          const double srp = s[r][p], srq = s[r][q];
          s[r][p] = c * srp - sn * srq;
          s[r][q] = sn * srp + c * srq;
        }
        for (int r = 0; r < 3; ++r) {
          const double spr = s[p][r], sqr = s[q][r];
          s[p][r] = c * spr - sn * sqr;
          s[q][r] = sn * spr + c * sqr;
        }
        for (int r = 0; r < 3; ++r) {
          const double vrp = v[r][p], vrq = v[r][q];
          v[r][p] = c * vrp - sn * vrq;
          v[r][q] = sn * vrp + c * vrq;
        }
      }
    }
  }
  k = {s[0][0], s[1][1], s[2][2]};
}

// Polar decomposition of a matrix with a clearly non-zero determinant by the
// scaled Newton iteration Q <- (g·Q + Q^-T / g) / 2 of Higham and Schreiber.
Mat PolarIterate(const Mat& a) {
  Mat x = a;
  double x_one = NormOne(x), x_inf = NormInf(x);
  for (int iter = 0; iter < 100; ++iter) {
    const Mat cof = Cofactors(x);
    const double det = x[0][0] * cof[0][0] + x[0][1] * cof[0][1] + x[0][2] * cof[0][2];
    // |Q^-1| norms are the cofactor norms over |det|.
    const double gamma =
        std::sqrt(std::sqrt((NormOne(cof) * NormInf(cof)) / (x_one * x_inf)) / std::fabs(det));
    const double g1 = 0.5 * gamma, g2 = 0.5 / (gamma * det);
    Mat next;
    double change = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) next[i][j] = g1 * x[i][j] + g2 * cof[i][j];
    for (int j = 0; j < 3; ++j) {
      double col = 0;
      for (int i = 0; i < 3; ++i) col += std::fabs(next[i][j] - x[i][j]);
      change = std::max(change, col);
    }
    x = next;
    x_one = NormOne(x);
    x_inf = NormInf(x);
    if (change <= x_one * 1e-13) break;
  }
  return x;
}

// Polar factor of a rank-deficient matrix. With a^T·a = v·diag(sigma^2)·v^T
// the images a·v_i / sigma_i are orthonormal; the missing ones are completed
// so that q = w·v^T is a proper rotation.
Mat PolarRankDeficient(const Mat& a) {
  Mat v;
  Vec sigma2;
  Jacobi(Mul(Transpose(a), a), v, sigma2);
  const double largest = std::max({sigma2[0], sigma2[1], sigma2[2]});
  std::array<bool, 3> have{};
  Mat w{};
  int rank = 0;
  for (int i = 0; i < 3; ++i) {
    if (largest > 0 && sigma2[i] > 1e-20 * largest) {
      SetColumn(w, i, Normalized(Column(Mul(a, v), i)));
      have[i] = true;
      ++rank;
    }
  }
  if (rank == 0) return Identity3();
  if (rank == 1) {
    const int p = have[0] ? 0 : (have[1] ? 1 : 2);
    const Vec wp = Column(w, p);
    // Any unit vector normal to wp; take the axis least aligned with it.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (std::fabs(wp[i]) < std::fabs(wp[axis])) axis = i;
    Vec e{0, 0, 0};
    e[axis] = 1;
    SetColumn(w, (p + 1) % 3, Normalized(Cross(wp, e)));
    have[(p + 1) % 3] = true;
  }
  // Cyclic cross products keep det(w) = det(v) = +1.
  for (int i = 0; i < 3; ++i)
    if (!have[i]) SetColumn(w, i, Normalized(Cross(Column(w, (i + 1) % 3), Column(w, (i + 2) % 3))));
  return Mul(w, Transpose(v));
}

// The smallest rotation taking the unit vector e to the unit vector b, for e·b > 0.
Mat MinimalRotation(const Vec& e, const Vec& b) {
  const Vec ax = Cross(e, b);
  const double c = Dot(e, b);
  const Mat vx = {{{0, -ax[2], ax[1]}, {ax[2], 0, -ax[0]}, {-ax[1], ax[0], 0}}};
  const Mat vx2 = Mul(vx, vx);
  Mat r = Identity3();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] += vx[i][j] + vx2[i][j] / (1.0 + c);
  return r;
}

// Among the equivalent spectral decompositions S = U·K·U^T, the one whose U is
// closest to the identity: U's columns may be permuted and negated (keeping
// det U = +1) with K permuted to match, and within an eigenspace of equal
// factors U may turn freely.
void Snuggle(Mat& u, Vec& k) {
  const double big = std::max({std::fabs(k[0]), std::fabs(k[1]), std::fabs(k[2])});
  const double tol = 1e-6 * big;
  const bool eq01 = std::fabs(k[0] - k[1]) <= tol;
  const bool eq02 = std::fabs(k[0] - k[2]) <= tol;
  const bool eq12 = std::fabs(k[1] - k[2]) <= tol;

  if ((eq01 && eq02) || (eq01 && eq12) || (eq02 && eq12)) {
    const double mean = (k[0] + k[1] + k[2]) / 3.0;
    u = Identity3();
    k = {mean, mean, mean};
    return;
  }
  if (eq01 || eq02 || eq12) {
    const int distinct = eq01 ? 2 : (eq02 ? 1 : 0);
    const double other = eq01 ? 0.5 * (k[0] + k[1]) : (eq02 ? 0.5 * (k[0] + k[2]) : 0.5 * (k[1] + k[2]));
    const double lone = k[distinct];
    Vec a = Column(u, distinct);
    int j = 0;
    for (int i = 1; i < 3; ++i)
      if (std::fabs(a[i]) > std::fabs(a[j])) j = i;
    if (a[j] < 0) a = {-a[0], -a[1], -a[2]};
    Vec e{0, 0, 0};
    e[j] = 1;
    u = MinimalRotation(e, a);
    k = {other, other, other};
    k[j] = lone;
    return;
  }

  // Distinct factors: pick the best of the 24 proper signed permutations.
  static constexpr int kPerms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
  double best_trace = -4;
  Mat best_u = u;
  Vec best_k = k;
  for (int p = 0; p < 6; ++p) {
    const double perm_sign = p < 3 ? 1.0 : -1.0;
    for (int signs = 0; signs < 8; ++signs) {
      double sg[3];
      for (int b = 0; b < 3; ++b) sg[b] = (signs >> b) & 1 ? -1.0 : 1.0;
      if (perm_sign * sg[0] * sg[1] * sg[2] < 0) continue;
      // Column j of the new U is sg[j] times column kPerms[p][j] of U.
      double trace = 0;
      for (int j = 0; j < 3; ++j) trace += sg[j] * u[j][kPerms[p][j]];
      if (trace > best_trace) {
        best_trace = trace;
        for (int j = 0; j < 3; ++j) {
          for (int i = 0; i < 3; ++i) best_u[i][j] = sg[j] * u[i][kPerms[p][j]];
          best_k[j] = k[kPerms[p][j]];
        }
      }
    }
  }
  u = best_u;
  k = best_k;
}

// The host row matrix of a column-vector rotation: its axis rows are the columns.
Matrix3 RowMatrix(const Mat& r) {
  auto col = [&](int j) {
    return Point3(static_cast<float>(r[0][j]), static_cast<float>(r[1][j]), static_cast<float>(r[2][j]));
  };
  return Matrix3(col(0), col(1), col(2), {0, 0, 0});
}

}  // namespace

void decomp_affine(const Matrix3& m, AffineParts* parts) {
  parts->t = m.GetTrans();

  Mat a;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = m(j, i);

  const double det = Det(a);
  parts->f = det < 0 ? -1.0f : 1.0f;
  if (det < 0)
    for (auto& row : a)
      for (double& v : row) v = -v;

  const double norm = NormFrobenius(a);
  const Mat q = (norm > 0 && std::fabs(det) > 1e-12 * norm * norm * norm) ? PolarIterate(a)
                                                                           : PolarRankDeficient(a);
  Mat s = Mul(Transpose(q), a);
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) s[i][j] = s[j][i] = 0.5 * (s[i][j] + s[j][i]);

  Mat u;
  Vec k;
  Jacobi(s, u, k);
  Snuggle(u, k);

  parts->q = QFromMatrix(RowMatrix(q));
  parts->u = QFromMatrix(RowMatrix(u));
  parts->k = Point3(static_cast<float>(k[0]), static_cast<float>(k[1]), static_cast<float>(k[2]));
}

void ApplyScaling(Matrix3& m, const ScaleValue& sv) {
  // Row form: S = R^T · diag(s) · R, into the frame of sv.q, scaled, and back.
  Matrix3 r;
  sv.q.MakeMatrix(r);
  Mat rt, rs;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      rt[i][j] = r(j, i);
      rs[i][j] = r(i, j) * sv.s[i];
    }
  const Mat scale = Mul(rt, rs);

  Point3 rows[3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += scale[i][k] * m(k, j);
      rows[i][j] = static_cast<float>(sum);
    }
  const DWORD pos = m.GetIdentFlags() & POS_IDENT;
  m.Set(rows[0], rows[1], rows[2], m.GetTrans());
  m.SetIdentFlags(pos);
}
