/*
 * Checks the interface object that a scene's plug-in code reaches through GetCOREInterface.
 * Constructing one installs it as the current interface, and destroying it clears that only if it
 * is still the current one. Setting the time stores it, tells the registered callbacks and, unless
 * asked not to, requests a redraw that goes to a hook. Name lookup runs over the nodes of the
 * scene it was given.
 */
#include "scene/view/core_interface.h"

#include <gtest/gtest.h>

#include <vector>

#include "scene/graph/editable_mesh.h"
#include "support/meshes.h"
#include "test_warp.h"

namespace {

using scene::CoreInterface;
using scene::Scene;

// Records the times it is told; may unregister a callback when called.
class RecordingCallback : public TimeChangeCallback {
 public:
  void TimeChanged(TimeValue t) override {
    times.push_back(t);
    // The time is recorded before anything is unregistered, so a callback that drops itself still
    // counts the call it is in. Without both pointers set it only records.
    if (ip && toDrop) ip->UnregisterTimeCallback(toDrop);
  }
  std::vector<TimeValue> times;
  Interface* ip = nullptr;
  TimeChangeCallback* toDrop = nullptr;
};

TEST(CoreInterfaceTest, InstallsItselfWhileItLives) {
  Scene scene;
  {
    CoreInterface ip(scene);
    EXPECT_EQ(GetCOREInterface(), &ip);
    {
      CoreInterface second(scene);
      EXPECT_EQ(GetCOREInterface(), &second);
      // Reinstalls the outer interface while the inner one still lives, so the inner destructor
      // runs when it is not the current one and must not clear the pointer.
      SetCOREInterface(&ip);
    }
    // second was no longer current and left the installed interface alone.
    EXPECT_EQ(GetCOREInterface(), &ip);
  }
  EXPECT_EQ(GetCOREInterface(), nullptr);
}

TEST(CoreInterfaceTest, SetTimeTellsEachRegisteredCallbackOnce) {
  Scene scene;
  CoreInterface ip(scene);
  RecordingCallback a, b;
  ip.RegisterTimeCallback(&a);
  // Registering the same callback twice must not make it fire twice, and the single unregistration
  // below must remove it completely.
  ip.RegisterTimeCallback(&a);
  ip.RegisterTimeCallback(&b);
  ip.SetTime(160);
  EXPECT_EQ(ip.GetTime(), 160);
  EXPECT_EQ(a.times, std::vector<TimeValue>{160});
  EXPECT_EQ(b.times, std::vector<TimeValue>{160});
  ip.UnregisterTimeCallback(&a);
  ip.SetTime(320);
  EXPECT_EQ(a.times, std::vector<TimeValue>{160});
  EXPECT_EQ(b.times, (std::vector<TimeValue>{160, 320}));
}

// At the smallest time an instant's validity would be the empty interval, so
// a bound node would be evaluated again on every request; the time is held
// one tick above it, where the result is kept.
TEST(CoreInterfaceTest, TheSmallestTimeIsHeldOneTickAbove) {
  Scene scene;
  CoreInterface ip(scene);
  RecordingCallback cb;
  ip.RegisterTimeCallback(&cb);
  ip.SetTime(TIME_NEGINFINITY);
  EXPECT_EQ(ip.GetTime(), TIME_NEGINFINITY + 1);
  EXPECT_EQ(cb.times, std::vector<TimeValue>{TIME_NEGINFINITY + 1});

  scene::Node* skin = scene.createNode("skin", nullptr, new scene::EditableMesh(triangleMesh()));
  auto* warp = new scenetest::TestWarpObject;
  warp->instantValidity = true;
  ASSERT_NE(scene.bindToWarp(skin, scene.createNode("warp", nullptr, warp)), nullptr);
  // The warp reports its result as valid for the instant only. Two evaluations at the held time
  // must return the same object and leave the warp called once, which shows that the second was
  // answered from the kept result.
  const Object* first = skin->EvalWorldState(ip.GetTime()).obj;
  EXPECT_EQ(skin->EvalWorldState(ip.GetTime()).obj, first);
  EXPECT_EQ(warp->calls, 1);
  // The upper end of the range is accepted unchanged; only the smallest time is shifted.
  ip.SetTime(TIME_POSINFINITY);
  EXPECT_EQ(ip.GetTime(), TIME_POSINFINITY);
}

TEST(CoreInterfaceTest, CallbacksMayUnregisterDuringTheCall) {
  Scene scene;
  CoreInterface ip(scene);
  RecordingCallback self, dropper, dropped;
  self.ip = &ip;
  self.toDrop = &self;
  dropper.ip = &ip;
  dropper.toDrop = &dropped;
  // Registration order matters here: the dropper must come before the callback it drops, so that
  // the removal happens while that one is still waiting for its turn in the same round.
  ip.RegisterTimeCallback(&self);
  ip.RegisterTimeCallback(&dropper);
  ip.RegisterTimeCallback(&dropped);
  ip.SetTime(10);
  EXPECT_EQ(self.times.size(), 1u);
  EXPECT_EQ(dropper.times.size(), 1u);
  // Unregistered by an earlier callback of the same round: not called.
  EXPECT_TRUE(dropped.times.empty());
  ip.SetTime(20);
  EXPECT_EQ(self.times.size(), 1u);
  EXPECT_EQ(dropper.times.size(), 2u);
  EXPECT_TRUE(dropped.times.empty());
}

TEST(CoreInterfaceTest, RedrawsAreCountedAndForwarded) {
  Scene scene;
  CoreInterface ip(scene);
  std::vector<TimeValue> drawn;
  ip.setRedrawHook([&](TimeValue t) { drawn.push_back(t); });
  ip.RedrawViews(0x47);
  ip.SetTime(480);
  // Passing false changes the time without a redraw, so two redraws are counted: the direct
  // request, whose argument reaches the hook unchanged, and the one at 480.
  ip.SetTime(640, false);
  EXPECT_EQ(ip.redrawCount(), 2);
  EXPECT_EQ(drawn, (std::vector<TimeValue>{0x47, 480}));
  EXPECT_EQ(ip.GetTime(), 640);
}

TEST(CoreInterfaceTest, FindsNodesByExactName) {
  Scene scene;
  CoreInterface ip(scene);
  scene::Node* box = scene.createNode("Box01");
  EXPECT_EQ(ip.GetRootNode(), scene.root());
  EXPECT_EQ(ip.FindNodeByName("Box01"), box);
  // Neither a difference in case nor a mere prefix counts as a match, and a null name finds
  // nothing.
  EXPECT_EQ(ip.FindNodeByName("box01"), nullptr);
  EXPECT_EQ(ip.FindNodeByName("Box0"), nullptr);
  EXPECT_EQ(ip.FindNodeByName("Scene Root"), scene.root());
  EXPECT_EQ(ip.FindNodeByName(nullptr), nullptr);
}

}  // namespace
