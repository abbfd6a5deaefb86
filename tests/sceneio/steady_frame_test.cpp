// Playback of a bound mesh once it runs: a frame after the first two asks the
// heap for nothing, neither in the host's evaluation nor in the deformation,
// and still gives the frame's own result.
#include <gtest/gtest.h>

#include <vector>

#include "module/classdesc.h"
#include "scene/view/core_interface.h"
#include "skeleton_scene.h"
#include "support/allocation_watch.h"

using namespace skelvane;

namespace {

using namespace sceneio;

std::vector<Point3> pointsOf(const ObjectState& os) {
  std::vector<Point3> out;
  for (int i = 0; i < os.obj->NumPoints(); ++i) out.push_back(os.obj->GetPoint(i));
  return out;
}

// A bound skin evaluated at t in a scene of its own, as a first evaluation.
std::vector<Point3> firstEvaluation(const scene::ClassList& classes, TimeValue t) {
  scene::Scene s;
  if (!buildSkinnedScene(s, classes)) return {};
  scene::Node* skin = s.findNode("Skin");
  if (!s.bindToWarp(skin, s.findNode("Skeleton"))) return {};
  scene::CoreInterface ip(s);
  return pointsOf(skin->EvalWorldState(t));
}

TEST(SteadyFrame, AsksTheHeapForNothing) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
  const TimeValue frames[] = {3, 4, 5, 6, 7, 9};
  std::vector<std::vector<Point3>> expected;
  for (TimeValue f : frames) expected.push_back(firstEvaluation(classes, f * TICKS_PER_FRAME));

  scene::Scene s;
  ASSERT_NE(buildSkinnedScene(s, classes), nullptr);
  scene::Node* skin = s.findNode("Skin");
  ASSERT_NE(s.bindToWarp(skin, s.findNode("Skeleton")), nullptr);
  scene::CoreInterface ip(s);
  const std::vector<Point3> rest = pointsOf(skin->EvalWorldState(2 * TICKS_PER_FRAME));
  for (size_t k = 0; k < std::size(frames); ++k) {
    const TimeValue t = frames[k] * TICKS_PER_FRAME;
    size_t requests = 0;
    std::vector<Point3> got;
    {
      AllocationWatch watch;
      const ObjectState& os = skin->EvalWorldState(t);
      requests = watch.requests();
      AllocationWatch::Aside aside;
      got = pointsOf(os);
    }
    // The evaluation at the master time before the loop made the result and
    // kept the weights; the first frame after it may still size what that
    // one did not need.
    if (k >= 1) EXPECT_EQ(requests, 0u) << "frame " << frames[k];
    EXPECT_TRUE(got == expected[k]) << "frame " << frames[k];
    EXPECT_FALSE(got == rest) << "frame " << frames[k] << " is not deformed";
  }
}

}  // namespace
