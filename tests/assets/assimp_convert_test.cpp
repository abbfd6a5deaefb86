// Assimp's column-vector matrices and (w, x, y, z) quaternions against the
// host's row-vector ones, and animation times in host ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "scene/import/assimp_convert.h"
#include "scene_probe.h"

namespace {

// A fixed seed repeats the same 50 matrices on every run. Only the first three rows are random;
// the last keeps the identity's 0 0 0 1, so each matrix stays affine.
TEST(AssimpConvert, MatricesMovePointsAsAssimpDoes) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(-3, 3);
  for (int i = 0; i < 50; ++i) {
    aiMatrix4x4 a;
    for (unsigned r = 0; r < 3; ++r)
      for (unsigned c = 0; c < 4; ++c) a[r][c] = u(gen);
    assettest::expectSameMap(scene::toMatrix3(a), a, 1e-4f, "matrix " + std::to_string(i));
  }
}

// Assimp keeps a translation in the last column, so an untransposed copy would fail here. Row 0
// confirms that the axes stay unturned.
TEST(AssimpConvert, TranslationIsTheLastRow) {
  aiMatrix4x4 a;
  aiMatrix4x4::Translation(aiVector3D(4, -5, 6), a);
  const Matrix3 m = scene::toMatrix3(a);
  EXPECT_EQ(m.GetTrans(), Point3(4, -5, 6));
  EXPECT_EQ(m.GetRow(0), Point3(1, 0, 0));
}

// Angles run from -3 to 3 radians about random unit axes. Each quaternion is checked through its
// matrix and by turning a vector directly, so a wrong sense of rotation in either path shows.
TEST(AssimpConvert, QuaternionsRotateAsAssimpDoes) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < 50; ++i) {
    aiVector3D axis(u(gen), u(gen), u(gen));
    axis.Normalize();
    const aiQuaternion q(axis, 3.0f * u(gen));
    const Quat h = scene::toQuat(q);
    assettest::expectSameMap(h.ToMatrix(), aiMatrix4x4(q.GetMatrix()), 1e-5f, "quaternion " + std::to_string(i));
    const aiVector3D v(0.2f, -1.0f, 0.7f);
    const aiVector3D r = q.Rotate(v);
    assettest::expectNear(RotateVector(h, Point3(v.x, v.y, v.z)), Point3(r.x, r.y, r.z), 1e-5f);
  }
}

struct TickCase {
  double ticks, rate;
  bool ok;
  TimeValue host;
};

class HostTicks : public testing::TestWithParam<TickCase> {};

TEST_P(HostTicks, RoundsToTheNearestTick) {
  const TickCase& c = GetParam();
  // No case expects this value, so a conversion that reports success without writing its result
  // fails.
  TimeValue t = -12345;
  EXPECT_EQ(scene::toHostTicks(c.ticks, c.rate, t), c.ok);
  if (c.ok) {
    EXPECT_EQ(t, c.host);
  }
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Expected values follow from 4800 host ticks a second: 20 at rate 24 is 4000, and 1 at rate 7 is
// 685.7, rounded to 686 and mirrored for -1. A rate of 0 counts as 25, giving 192. Results too
// large for the host, NaN, infinity and negative rates must be refused.
INSTANTIATE_TEST_SUITE_P(Times, HostTicks,
                         testing::Values(TickCase{20, 24, true, 4000}, TickCase{1, 0, true, 192},
                                         TickCase{1, 7, true, 686}, TickCase{-1, 7, true, -686},
                                         TickCase{3, 4800, true, 3}, TickCase{0.49, 4800, true, 0},
                                         TickCase{1e9, 1, false, 0}, TickCase{-1e9, 1, false, 0},
                                         TickCase{NaN, 24, false, 0}, TickCase{1, NaN, false, 0},
                                         TickCase{INF, 24, false, 0}, TickCase{1, -24, false, 0},
                                         TickCase{1, 1e-300, false, 0}));

}  // namespace
