// The dominant bone of every point of an evaluated object: plain weights of
// the bone frames at time 0, ties to the lower index, no exclusions, and a
// refusal that writes nothing.
#include "prx/dominantbones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/allocation_watch.h"
#include "host/nodeops.h"
#include "prx_fixture.h"
#include "scene/graph/helper_objects.h"
#include "ui/cursors.h"

using namespace skelvane;

namespace {

// Runs the dominant-bone pass over small point sets whose nearest bone is known by geometry, and
// compares the index written for each point. Most tests go through a helper that builds a mesh
// node, evaluates it and fills the output with a marker, so a refused run can be shown to have
// written nothing. The last test swaps the mesh for a probe object that observes the pass from
// inside its point loop.
constexpr TimeValue kLater = 10 * TICKS_PER_FRAME;
// Negative, so it can't be mistaken for a bone index the pass wrote.
constexpr int UNTOUCHED = -7;

// Points that note, each time one is asked for, the current cursor and how
// many blocks have been requested so far.
class ProbePoints : public GeomObject {
 public:
  ProbePoints(std::vector<Point3> points, const AllocationWatch& watch) : points_(std::move(points)), watch_(watch) {
    // Room is taken up front because GetPoint appends to both vectors while the pass runs; a
    // growing vector would itself request blocks and spoil the counts. The size comes from the
    // member, as the parameter has already been moved from.
    cursors.reserve(points_.size());
    requests.reserve(points_.size());
  }
  Class_ID ClassID() override { return Class_ID(0x9C0B, 0x9C0C); }
  void GetClassName(std::string& s) override { s = "Probe"; }
  std::string GetObjectName() override { return "Probe"; }
  RefTargetHandle Clone(RemapDir& remap) override { return nullptr; }
  int NumPoints() override { return static_cast<int>(points_.size()); }
  Point3 GetPoint(int i) override {
    cursors.push_back(platform::windowSystem().getCursor());
    requests.push_back(watch_.requests());
    return points_[i];
  }

  std::vector<platform::Cursor> cursors;
  std::vector<size_t> requests;

 private:
  std::vector<Point3> points_;
  // Held by reference, so the watch must outlive the probe.
  const AllocationWatch& watch_;
};

class DominantBonesTest : public PrxTest {
 protected:
  void SetUp() override {
    // The cubes span x from -6 to -4 and from 4 to 6, so the plane x = 0 lies exactly midway and
    // points on it give equal weights.
    left = box("L", {-5, 0, 0});
    right = box("R", {5, 0, 0});
  }
  // A mesh node of these points at tm, evaluated at time 0, run through the
  // pass into an array that starts out UNTOUCHED.
  int run(const std::vector<Point3>& points, std::vector<int>& out, const Matrix3& tm = Matrix3(true)) {
    TriObject* tri = NewTriObject();
    tri->mesh.setNumVerts(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) tri->mesh.setVert(static_cast<int>(i), points[i]);
    scene::Node* node = scene.createNode("Points" + std::to_string(++meshes), nullptr, tri);
    node->setLocalTM(tm);
    ObjectState state = nodeWorldState(node, 0);
    out.assign(points.size(), UNTOUCHED);
    return dominantBonesOfState(warp, static_cast<int>(points.size()), out.data(), &state, node);
  }
  std::vector<int> dominant(const std::vector<Point3>& points, const Matrix3& tm = Matrix3(true)) {
    std::vector<int> out;
    EXPECT_EQ(run(points, out, tm), 1);
    return out;
  }

  scene::Node *left, *right;
  int meshes = 0;
};

TEST_F(DominantBonesTest, APointOutOfEveryZoneGoesToBoneZero) {
  setBones({left, right});
  // The third point lies nearer R, but out of its reach, where every weight is 0.
  EXPECT_EQ(dominant({{-5, 0, 0}, {5, 0.5f, 0}, {5, 30, 0}, {0, -90, 0}}), (std::vector<int>{0, 1, 0, 0}));
}

// The first two points lie on the midway plane and tie; the third lies on R's near face. After the
// swap R is index 0, so it wins the third point by weight and the other two by the tie rule,
// giving 0 throughout.
TEST_F(DominantBonesTest, EqualLargestWeightsGoToTheLowerIndex) {
  const std::vector<Point3> points{{0, 0, 0}, {0, 2, 3}, {4, 0, 0}};
  setBones({left, right});
  EXPECT_EQ(dominant(points), (std::vector<int>{0, 0, 1}));
  setBones({right, left});
  EXPECT_EQ(dominant(points), (std::vector<int>{0, 0, 0}));
}

TEST_F(DominantBonesTest, ExclusionsDoNotCountButFalloffAndStrengthDo) {
  // Each point is only half a unit off the middle, so a moderate change to one bone is enough to
  // flip the result.
  const std::vector<Point3> points{{0.5f, 0, 0}, {-0.5f, 0, 0}};
  setBones({left, right}, 2);
  EXPECT_EQ(dominant(points), (std::vector<int>{1, 0}));
  for (INode* bone : {left, right})
    for (int v = 0; v < 2; ++v) setExcluded(record(bone), v, true);
  EXPECT_EQ(dominant(points), (std::vector<int>{1, 0}));

  // A wider falloff carries L's weight further out.
  record(left)->falloff = 3.0f;
  EXPECT_EQ(dominant(points), (std::vector<int>{0, 0}));
  // Put back so that the strength is tested by itself.
  record(left)->falloff = 1.0f;
  // A larger strength widens L's zone.
  record(left)->strength = 8.0f;
  EXPECT_EQ(dominant(points), (std::vector<int>{0, 0}));
  record(left)->strength = 1.0f;
  record(right)->strength = 8.0f;
  EXPECT_EQ(dominant(points), (std::vector<int>{1, 1}));
}

TEST_F(DominantBonesTest, FramesAreTakenAtTimeZeroNotAtTheMasterTime) {
  // M stands at (5, 0, 0) at time 0 and at (5, 40, 0) at the master time.
  scene::Node* still = box("S", {0, 20, 0});
  scene::Node* moving = box("M", {5, 0, 0});
  scene::Controller move;
  // A box stands on its pivot, so a pivot at z = -1 centres it on z = 0.
  move.setPositionKey(0, Point3(5, 0, -1));
  move.setPositionKey(kLater, Point3(5, 40, -1));
  moving->setController(move);
  setBones({still, moving});
  warp->paramBlock->SetValue(PARAM_MASTER_FRAME, 0, kLater);
  // The host's current time is moved as well, so neither it nor the master time may decide the
  // frames. Frames taken at the later time would give the first point to S and the second to M.
  ip.SetTime(kLater);
  EXPECT_EQ(dominant({{5, 0, 0}, {5, 40, 0}, {0, 20, 0}}), (std::vector<int>{1, 0, 0}));
}

TEST_F(DominantBonesTest, PointsAreTakenToWorldSpace) {
  setBones({left, right});
  // Moved by 10, the points land at x = 5 inside R and x = -5 inside L. Left in object space, the
  // first would go to L.
  EXPECT_EQ(dominant({{-5, 0, 0}, {-15, 0, 0}}, TransMatrix(Point3(10, 0, 0))), (std::vector<int>{1, 0}));
}

TEST_F(DominantBonesTest, ASlotWithoutAUsableBoneIsToldAndWritesNothing) {
  scene::Node* dummy = scene.createNode("Dummy", nullptr, new scene::DummyObject);
  scene::Node* rootBone = bone("Loose", {0, 0, 0});
  // The unusable slot comes in the middle, last and first in turn, so one bad slot refuses the
  // whole list wherever it stands, even with good bones beside it.
  const std::vector<std::vector<INode*>> lists{{left, nullptr, right}, {left, dummy}, {rootBone, right}};
  for (const std::vector<INode*>& list : lists) {
    ws.clearMessages();
    warp->replaceBones(list.data(), static_cast<int>(list.size()));
    std::vector<int> out;
    EXPECT_EQ(run({{-5, 0, 0}, {5, 0, 0}}, out), 0);
    EXPECT_EQ(out, std::vector<int>(2, UNTOUCHED));
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].caption, "No bones selected");
    EXPECT_EQ(ws.messages()[0].text, "Select some bones first");
    EXPECT_EQ(ws.messages()[0].type, platform::MSGBOX_OK);
  }
}

TEST_F(DominantBonesTest, RefusalsWithoutAMessageWriteNothing) {
  scene::Node* node = scene.createNode("Mesh", nullptr, NewTriObject());
  static_cast<TriObject*>(node->GetObjectRef())->mesh.setNumVerts(3);
  ObjectState state = nodeWorldState(node, 0);
  ObjectState nothing;
  // One slot more than the mesh has points, to show later that a successful run stops at the
  // requested count.
  std::vector<int> out(4, UNTOUCHED);

  // Has to come before the bones are set. From here on each call spoils a single argument of the
  // one that succeeds at the end.
  EXPECT_EQ(dominantBonesOfState(warp, 3, out.data(), &state, node), 0);  // no bones yet
  setBones({left, right});
  EXPECT_EQ(dominantBonesOfState(warp, 0, out.data(), &state, node), 0);
  EXPECT_EQ(dominantBonesOfState(warp, -1, out.data(), &state, node), 0);
  EXPECT_EQ(dominantBonesOfState(warp, 3, nullptr, &state, node), 0);
  EXPECT_EQ(dominantBonesOfState(warp, 3, out.data(), nullptr, node), 0);
  EXPECT_EQ(dominantBonesOfState(warp, 3, out.data(), &nothing, node), 0);
  EXPECT_EQ(dominantBonesOfState(warp, 3, out.data(), &state, nullptr), 0);
  EXPECT_EQ(dominantBonesOfState(warp, 4, out.data(), &state, node), 0);  // more than its points
  EXPECT_EQ(dominantBonesOfState(nullptr, 3, out.data(), &state, node), 0);
  EXPECT_EQ(out, std::vector<int>(4, UNTOUCHED));
  EXPECT_TRUE(ws.messages().empty());

  // The same arguments with nothing spoiled succeed, so each refusal above was due to its own
  // changed argument.
  EXPECT_EQ(dominantBonesOfState(warp, 3, out.data(), &state, node), 1);
  EXPECT_EQ(out[3], UNTOUCHED);
}

TEST_F(DominantBonesTest, ThePointLoopRunsUnderTheWaitCursorWithoutAllocating) {
  setBones({left, right});
  scene::Node* node = scene.createNode("Probe");
  std::vector<Point3> points;
  // x runs from -5 to 4 and repeats five times. The first point is L's centre and the last, i =
  // 49, has x = 4 on R's face, hence the 0 and 1 expected at the end.
  for (int i = 0; i < 50; ++i) points.push_back(Point3(float(i % 10) - 5, 0, 0));
  std::vector<int> out(points.size(), UNTOUCHED);
  // A known cursor other than the wait cursor, so that both the change and the restoring show.
  platform::windowSystem().setCursor(cursorHandle(CURSOR_ARROW));

  AllocationWatch watch;
  ProbePoints probe(points, watch);
  // The state carries the probe directly, so the node needs no object of its own.
  ObjectState state(&probe);
  ASSERT_EQ(dominantBonesOfState(warp, static_cast<int>(points.size()), out.data(), &state, node), 1);
  ASSERT_EQ(probe.cursors.size(), points.size());
  // Two null handles would compare equal and make the next check pass for nothing.
  ASSERT_NE(cursorHandle(CURSOR_WAIT), nullptr);
  EXPECT_EQ(probe.cursors, std::vector<platform::Cursor>(points.size(), cursorHandle(CURSOR_WAIT)));
  EXPECT_EQ(platform::windowSystem().getCursor(), cursorHandle(CURSOR_ARROW));
  if (AllocationWatch::available()) {
    // Blocks may be requested before the first point is read, but the count must then stay the
    // same up to the last one.
    EXPECT_EQ(probe.requests, std::vector<size_t>(points.size(), probe.requests.front()));
  }
  EXPECT_EQ(out.front(), 0);
  EXPECT_EQ(out.back(), 1);
}

}  // namespace
