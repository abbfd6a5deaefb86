// Posing by keys: which keys a change of pose sets with Auto Key on and
// off, what K keys, and the Euler angles of the Transform panel.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "scene/graph/scene.h"
#include "studio/local_pose.h"
#include "studio/node_keys.h"

namespace studio_test {
namespace {

using studio::PoseOutcome;

// Key times are in ticks, while the cases are written in frames.
constexpr TimeValue frame(int f) { return f * TICKS_PER_FRAME; }

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Reduces keys to their times, in stored order, so that a missing, extra or misplaced key shows in
// one comparison.
std::vector<TimeValue> times(const std::vector<scene::Key<Point3>>& keys) {
  std::vector<TimeValue> t;
  for (const auto& k : keys) t.push_back(k.time);
  return t;
}

// How the node is animated before the change.
enum class Start { Static, PositionKeysAt0And20, RotationKeysOnly };

// Gives the node its starting animation. The static case sets a matrix and returns before the
// controller is replaced; the others build a fresh controller. The position keys raise z from 3 to
// 13 over 20 frames, half a unit a frame.
void prepare(scene::Node& n, Start start) {
  Matrix3 rest(true);
  rest.SetTrans(Point3(1, 2, 3));
  scene::Controller c;
  switch (start) {
    case Start::Static:
      n.setLocalTM(rest);
      return;
    case Start::PositionKeysAt0And20:
      c.setPositionKey(frame(0), Point3(1, 2, 3));
      c.setPositionKey(frame(20), Point3(1, 2, 13));
      break;
    case Start::RotationKeysOnly:
      c.setRotationKey(frame(0), Quat());
      c.setRotationKey(frame(20), QFromAngAxis(radians(90), Point3(0, 0, 1)));
      break;
  }
  n.setController(c);
}

// One row of the rule table: how the node starts, when it is moved and with what Auto Key setting,
// then the outcome and keys expected.
struct MoveCase {
  const char* name;
  Start start;
  int atFrame;
  bool autoKey;
  PoseOutcome outcome;
  bool keyed;                              // whether the controller has keys after
  std::vector<TimeValue> positionKeyTimes;  // after the change
  Point3 atFrame0;                          // the position at frame 0 after
};

class MoveRules : public ::testing::TestWithParam<MoveCase> {};

// The node moves to (5, 5, 5) at the case's frame.
TEST_P(MoveRules, KeysAsAutoKeyAndTheNodesAnimationSay) {
  // Each case makes the same move on a new scene, then checks the reported outcome, the keys, and
  // the position at both the moved frame and frame 0.
  const MoveCase& c = GetParam();
  scene::Scene s;
  scene::Node* n = s.createNode("N");
  prepare(*n, c.start);
  studio::PoseChange change;
  change.position = Point3(5, 5, 5);
  const TimeValue t = frame(c.atFrame);
  EXPECT_EQ(studio::applyPose(*n, t, change, c.autoKey), c.outcome);
  EXPECT_EQ(!n->controller().isStatic(), c.keyed);
  EXPECT_EQ(n->localTM(t).GetTrans(), Point3(5, 5, 5)) << "the node stands where it was moved";
  EXPECT_EQ(times(n->controller().positionKeys()), c.positionKeyTimes);
  // Frame 0 tells a change for all time from a keyed one: it reads (5, 5, 5) in the first case and
  // the old (1, 2, 3) in the second.
  EXPECT_EQ(n->localTM(frame(0)).GetTrans(), c.atFrame0);
}

// In the two rotation-only cases the position track starts empty. Without Auto Key it gets a
// single key at frame 10, which holds at every time, so frame 0 reads (5, 5, 5) too. With Auto Key
// the old position, the origin, is keyed at frame 0 first. The case names become test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    PoseChanges, MoveRules,
    ::testing::Values(
        MoveCase{"StaticWithoutAutoKeyMovesForAllTime", Start::Static, 10, false, PoseOutcome::Rest, false, {},
                 {5, 5, 5}},
        MoveCase{"StaticWithAutoKeyKeysTheOldPoseAtFrame0", Start::Static, 10, true, PoseOutcome::KeyAdded, true,
                 {frame(0), frame(10)}, {1, 2, 3}},
        MoveCase{"AutoKeyBetweenKeysAddsOne", Start::PositionKeysAt0And20, 10, true, PoseOutcome::KeyAdded, true,
                 {frame(0), frame(10), frame(20)}, {1, 2, 3}},
        MoveCase{"OnAKeyWithoutAutoKeyChangesThatKey", Start::PositionKeysAt0And20, 20, false,
                 PoseOutcome::KeyChanged, true, {frame(0), frame(20)}, {1, 2, 3}},
        MoveCase{"BetweenKeysWithoutAutoKeyKeysAnywaySoNothingIsLost", Start::PositionKeysAt0And20, 10, false,
                 PoseOutcome::KeyForced, true, {frame(0), frame(10), frame(20)}, {1, 2, 3}},
        MoveCase{"AnUnkeyedTrackOfAnAnimatedNodeMovesForAllTime", Start::RotationKeysOnly, 10, false,
                 PoseOutcome::Rest, true, {frame(10)}, {5, 5, 5}},
        MoveCase{"AnUnkeyedTrackWithAutoKeyAnimatesFromFrame0", Start::RotationKeysOnly, 10, true,
                 PoseOutcome::KeyAdded, true, {frame(0), frame(10)}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(PoseRules, AutoKeyOnAStaticNodeKeepsItsRotationAndScale) {
  scene::Scene s;
  scene::Node* n = s.createNode("N");
  // Vectors are rows here, so the product applies from left to right: scale, then turn, then move.
  const Matrix3 rest = ScaleMatrix(Point3(2, 2, 2)) * RotateZMatrix(radians(30)) * TransMatrix(Point3(1, 0, 0));
  n->setLocalTM(rest);
  studio::PoseChange change;
  change.position = Point3(0, 0, 4);
  studio::applyPose(*n, frame(8), change, true);
  // Both keyed frames are checked: 0, which holds the old pose, and 8, which holds the new one.
  // Only the first three rows are compared, as the fourth is the translation that was changed on
  // purpose.
  for (TimeValue t : {frame(0), frame(8)}) {
    const Matrix3 m = n->localTM(t);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) EXPECT_NEAR(m(row, col), rest(row, col), 1e-5f) << "at " << t;
  }
}

// The position track gains a key between its two, while the empty rotation and scale tracks each
// get their first.
TEST(PoseRules, SetKeysKeysAllThreeTracksWithTheValuesThere) {
  scene::Scene s;
  scene::Node* n = s.createNode("N");
  prepare(*n, Start::PositionKeysAt0And20);
  studio::setKeys(*n, frame(5));
  const scene::Controller& c = n->controller();
  EXPECT_EQ(times(c.positionKeys()), (std::vector<TimeValue>{frame(0), frame(5), frame(20)}));
  ASSERT_EQ(c.rotationKeys().size(), 1u);
  EXPECT_EQ(c.rotationKeys()[0].time, frame(5));
  EXPECT_EQ(times(c.scaleKeys()), std::vector<TimeValue>{frame(5)});
  // Keying must not alter the motion. Frame 5 is a quarter of the way from 3 to 13, so z is 5.5.
  EXPECT_NEAR(c.position(frame(5)).z, 3 + 10 * 5 / 20.0f, 1e-5f) << "the value the animation had there";

  scene::Node* still = s.createNode("Still");
  prepare(*still, Start::Static);
  studio::setKeys(*still, frame(7));
  // Keying makes even a static node animated, yet its single keys hold the same pose at every
  // frame.
  EXPECT_FALSE(still->controller().isStatic());
  EXPECT_EQ(still->localTM(frame(0)).GetTrans(), Point3(1, 2, 3)) << "a static node keeps its pose everywhere";
}

// Two checks for each triple: the matrix equals the product of the three turns in order, and
// reading the angles back gives the same numbers, not merely an equal rotation.
TEST(PoseRules, EulerAnglesTurnAboutXThenYThenZ) {
  struct Case {
    Point3 degrees;
  };
  // A bend of more than 90 degrees about y reads as itself, not as 180, 180 - y, 180.
  const Case cases[] = {{{30, 0, 0}}, {{0, -45, 0}}, {{0, 0, 120}}, {{10, 20, 30}}, {{-170, 80, 5}}, {{0, 150, 0}}, {{5, -120, 10}}};
  for (const Case& c : cases) {
    const Point3 r = c.degrees * (std::numbers::pi_v<float> / 180.0f);
    const Matrix3 expected = RotateXMatrix(r.x) * RotateYMatrix(r.y) * RotateZMatrix(r.z);
    const Matrix3 got = studio::fromEulerDegrees(c.degrees).ToMatrix();
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) EXPECT_NEAR(got(row, col), expected(row, col), 1e-5f);
    // The tolerance is wider here because these are degrees that have passed through a quaternion
    // and back.
    const Point3 back = studio::eulerDegrees(studio::fromEulerDegrees(c.degrees));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.degrees[i], 1e-2f) << "angle " << i;
  }
}

TEST(PoseRules, AStaticMatrixComesApartIntoTheControllersParts) {
  scene::Scene s;
  scene::Node* n = s.createNode("N");
  // Uneven scale together with a turn about all three axes, so a mix-up between the parts or their
  // order would show.
  const studio::LocalPose pose{Point3(1, -2, 3), studio::fromEulerDegrees({15, 25, 35}), Point3(2, 3, 4)};
  n->setLocalTM(studio::poseMatrix(pose));
  const studio::LocalPose back = studio::poseAt(*n, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(back.position[i], pose.position[i], 1e-4f);
    EXPECT_NEAR(back.scale[i], pose.scale[i], 1e-4f);
    // Compared as angles, since a quaternion and its negative stand for the same rotation and
    // their components could differ in sign.
    EXPECT_NEAR(studio::eulerDegrees(back.rotation)[i], studio::eulerDegrees(pose.rotation)[i], 1e-2f);
  }
}

}  // namespace
}  // namespace studio_test
