// The modify-panel protocol: begin and end editing as the edited object
// changes, with the flag that tells whether the panel removes the rollups.
#include "panel_fixture.h"

namespace paneltest {
namespace {

using CommandPanelTest = PanelTest;

// The meaning of other depends on the direction: for a begin it is the object edited before, for
// an end the object edited next, and null when there is none.
void expectCall(const EditCall& c, bool begin, DWORD flags, Animatable* other) {
  EXPECT_EQ(c.begin, begin);
  EXPECT_EQ(c.flags, flags);
  EXPECT_EQ(c.other, other);
}

TEST_F(CommandPanelTest, EditingBeginsWithThePreviousObjectAndTheFlags) {
  panel.editObject(&a, 5);
  EXPECT_EQ(panel.editedObject(), &a);
  // The size is asserted first because indexing an empty vector would be undefined.
  ASSERT_EQ(a.calls.size(), 1u);
  expectCall(a.calls[0], true, 5, nullptr);
  EXPECT_EQ(panel.rollups().size(), 1u);
}

TEST_F(CommandPanelTest, SameClassTakesTheRollupOver) {
  panel.editObject(&a);
  const platform::Window w = rollup();
  panel.editObject(&a2);
  ASSERT_EQ(a.calls.size(), 2u);
  // Flag 0 on the end call, without END_EDIT_REMOVEUI, leaves the rollup standing for a2 to take
  // over.
  expectCall(a.calls[1], false, 0, &a2);
  ASSERT_EQ(a2.calls.size(), 1u);
  expectCall(a2.calls[0], true, 0, &a);
  // One rollup, the same window, now showing a2's block.
  ASSERT_EQ(panel.rollups().size(), 1u);
  EXPECT_EQ(rollup(), w);
  EXPECT_EQ(mapA->GetParamBlock(), a2.block);
  // Writing to a2's block and reading the spinner shows that the kept window really follows the
  // new block.
  a2.block->SetValue(P_INT, 0, 4);
  EXPECT_EQ(spinner(INT_SPIN), 4.0);
}

TEST_F(CommandPanelTest, AnotherClassOrNothingRemovesTheRollup) {
  panel.editObject(&a);
  const platform::Window first = rollup();
  panel.editObject(&b);
  // Since b cannot reuse the rollup, a is told to remove it: the old window is gone and the shared
  // map pointer is null again.
  expectCall(a.calls.back(), false, END_EDIT_REMOVEUI, &b);
  expectCall(b.calls.back(), true, 0, &a);
  EXPECT_FALSE(ws.isWindow(first));
  EXPECT_EQ(mapA, nullptr);
  ASSERT_EQ(panel.rollups().size(), 1u);

  // Editing nothing ends the current object and begins no other.
  panel.editObject(nullptr);
  expectCall(b.calls.back(), false, END_EDIT_REMOVEUI, nullptr);
  EXPECT_EQ(panel.editedObject(), nullptr);
  EXPECT_TRUE(panel.rollups().empty());
}

TEST_F(CommandPanelTest, EditingTheEditedObjectAgainChangesNothing) {
  panel.editObject(&a);
  panel.editObject(&a);
  // The one call is the first begin; the repeat adds neither an end nor a begin.
  EXPECT_EQ(a.calls.size(), 1u);
}

TEST(CommandPanelLifetimeTest, GoingAwayEndsTheEditingAndRemovesTheRollups) {
  platform::HeadlessWindowSystem ws;
  platform::installWindowSystem(&ws);
  platform::ModuleInstance module{"panel-test.dlm", &RESOURCES};
  IParamMap* shared = nullptr;
  PanelObject obj(&module, KIND_A, shared);
  scene::Scene scene;
  scene::CoreInterface ip(scene);
  platform::Window window = nullptr;
  {
    // The inner block destroys the panel while ws and obj still live, so the window state and the
    // recorded calls can be read afterwards.
    scene::CommandPanel panel(ip, ws.createPlainWindow({0, 0, 200, 400}));
    panel.editObject(&obj);
    window = panel.rollups().front()->window();
  }
  expectCall(obj.calls.back(), false, END_EDIT_REMOVEUI, nullptr);
  EXPECT_FALSE(ws.isWindow(window));
  EXPECT_EQ(obj.proc.released, 1);
  // Uninstalled before ws goes out of scope, so that no pointer to a destroyed window system stays
  // installed.
  platform::installWindowSystem(nullptr);
}

}  // namespace
}  // namespace paneltest
