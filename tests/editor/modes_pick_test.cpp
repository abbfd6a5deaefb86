// Clicks on bones: in Idle they select and edit, in the bone-pick tools they
// act on every click and the tool stays.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor/editorwindow.h"
#include "editor/influence_dialog.h"
#include "modes_fixture.h"
#include "platform/surface.h"

using namespace skelvane;

namespace {

using platform::ScriptStep;

// Clicks on and beside the bones and checks the selection, the bone records, the status text, the
// cursor and the painted frame. Click points come from the fixture's onBone and offBones, which
// search the boxes of the last drawing, so the editor must be open first. Dialogs are answered by
// a script that has to be queued before the click that opens them. The influence dialog's state
// outlives a test, so it is reset both before the editor opens and after the test.
class ModesPick : public EditorModes {
 protected:
  void SetUp() override {
    influenceDialogState() = InfluenceDialogState{};
    open();
  }
  void TearDown() override { influenceDialogState() = InfluenceDialogState{}; }

  // The next influence dialog gets this strength and OK.
  void answerStrength(const char* strength) {
    // The script stays queued until a dialog opens, so a test can also use it to show that a click
    // opened none: the strength then keeps its old value.
    ws.queueDialogScript({{ScriptStep::SetText, IDC_INFLUENCE_STRENGTH_EDIT, strength},
                          {ScriptStep::Click, IDC_INFLUENCE_OK, ""}});
  }
  void clickAt(ScreenPoint p, unsigned keys = 0) {
    press(p.x, p.y, keys);
    release(p.x, p.y, keys);
  }
  std::vector<platform::Colour> backBuffer() {
    const platform::Surface& s = *ws.memorySurface(ed().window.backBufferContext);
    // Returns a copy of the pixels, because the surface itself is drawn over by the next frame and
    // could not be compared with it.
    return {s.pixels(), s.pixels() + s.stride() * s.height()};
  }
};

TEST_F(ModesPick, IdleClicksToggleTheBoneUnderTheCursor) {
  const ScreenPoint bone = onBone(1), empty = offBones();
  const int paints = settledPaints();
  clickAt(bone);
  EXPECT_TRUE(boneSelected(1));
  EXPECT_FALSE(boneSelected(0));
  EXPECT_EQ(ed().input.hotBone, 1);
  EXPECT_EQ(cursor(), cursor(CURSOR_BONE));
  EXPECT_EQ(statusText(), "Bone1  Falloff=100  Strength=1");
  EXPECT_GT(settledPaints(), paints);
  // The modifier keys are those held at the press.
  clickAt(bone, platform::MOUSE_CONTROL);
  // Bone 1 was already selected, so a plain click would have switched it off; Ctrl sets the value
  // instead of toggling it.
  EXPECT_TRUE(boneSelected(1));
  clickAt(bone);
  EXPECT_FALSE(boneSelected(1));
  clickAt(empty);
  EXPECT_FALSE(boneSelected(0));
  EXPECT_FALSE(boneSelected(1));
  EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
  EXPECT_EQ(statusText(), " ");
  EXPECT_EQ(ed().input.mode, EditorMode::Idle);
}

TEST_F(ModesPick, SelectUnlinkedActsOnEveryClickOnABone) {
  const ScreenPoint bone0 = onBone(0), bone1 = onBone(1), empty = offBones();
  click(CMD_SELECT_UNLINKED);
  clickAt(empty);
  EXPECT_FALSE(boneSelected(0));
  EXPECT_FALSE(boneSelected(1));
  EXPECT_EQ(statusText(), text(103));
  // The two bones are not linked: a click on one selects the other.
  press(bone0.x, bone0.y);
  // These checks come before the release: the tool acts at the press.
  EXPECT_FALSE(boneSelected(0));
  EXPECT_TRUE(boneSelected(1));
  EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
  EXPECT_EQ(statusText(), "Bone0  Falloff=100  Strength=1");
  // The release finds the bone under the cursor again.
  release(bone0.x, bone0.y);
  EXPECT_EQ(cursor(), cursor(CURSOR_BONE));
  clickAt(bone1);
  EXPECT_TRUE(boneSelected(0));
  EXPECT_EQ(ed().input.mode, EditorMode::PickSelectUnlinked);
  EXPECT_TRUE(checked(CMD_SELECT_UNLINKED));
  // Shift, read at the press, deselects the clicked bone's own chain.
  clickAt(bone0, platform::MOUSE_SHIFT);
  // Both bones were selected before this click. Bone 1, unlinked, is set once more, while bone 0's
  // own chain takes the opposite value.
  EXPECT_FALSE(boneSelected(0));
  EXPECT_TRUE(boneSelected(1));
}

TEST_F(ModesPick, DeselectUnlinkedDeselectsTheOtherBones) {
  dispatchCommand(CMD_SELECT_ALL_BONES);
  click(CMD_DESELECT_UNLINKED);
  clickAt(onBone(1));
  EXPECT_FALSE(boneSelected(0));
  EXPECT_TRUE(boneSelected(1));
  EXPECT_EQ(ed().input.mode, EditorMode::PickDeselectUnlinked);
}

TEST_F(ModesPick, EditInteractivelyOpensTheDialogForTheClickedBone) {
  const ScreenPoint bone1 = onBone(1), empty = offBones();
  click(CMD_EDIT_INTERACTIVELY);
  answerStrength("0.25");
  // Away from the bones nothing opens: the answer waits for the next dialog.
  clickAt(empty);
  EXPECT_EQ(boneRecord(1)->strength, 1.0f);
  EXPECT_EQ(statusText(), text(75));
  press(bone1.x, bone1.y);
  // The press alone has opened the dialog and stored the answer that the click beside the bones
  // left in the queue.
  EXPECT_EQ(boneRecord(1)->strength, 0.25f);
  EXPECT_EQ(boneRecord(0)->strength, 1.0f);
  EXPECT_EQ(statusText(), "Bone1  Falloff=100  Strength=0.25");
  EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
  release(bone1.x, bone1.y);
  EXPECT_EQ(ed().input.mode, EditorMode::PickEditBone);
  EXPECT_TRUE(checked(CMD_EDIT_INTERACTIVELY));
}

TEST_F(ModesPick, VisualisePaintsTheClickedBonesInfluence) {
  showMeshAndBones();
  // Copied before the tool is armed, so the first comparison covers both the arming and the click
  // beside the bones: neither may change a pixel.
  const std::vector<platform::Colour> frame = backBuffer();
  click(CMD_VISUALISE);
  clickAt(offBones());
  EXPECT_EQ(backBuffer(), frame);
  clickAt(onBone(0));
  EXPECT_NE(backBuffer(), frame);
  EXPECT_EQ(statusText(), "Bone0  Falloff=100  Strength=1");
  EXPECT_EQ(ed().input.mode, EditorMode::PickVisualiseBone);
  EXPECT_TRUE(checked(CMD_VISUALISE));
}

TEST_F(ModesPick, RightClickInIdleEditsTheBoneUnderTheCursorOnly) {
  const ScreenPoint bone0 = onBone(0), empty = offBones();
  answerStrength("0.5");
  // The old text makes the later check for a blank meaningful: the click beside the bones must
  // have rewritten the status line itself.
  ws.setStatusText(ed().window.statusBar, 0, "stale");
  rightClick(empty.x, empty.y);
  EXPECT_EQ(boneRecord(0)->strength, 1.0f);
  EXPECT_EQ(boneRecord(1)->strength, 1.0f);
  EXPECT_EQ(statusText(), " ");
  EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
  // No release follows, so the edit and the new status text are the work of the press.
  mouse(Kind::RightDown, bone0.x, bone0.y, platform::MOUSE_RIGHT);
  EXPECT_EQ(boneRecord(0)->strength, 0.5f);
  EXPECT_EQ(statusText(), "Bone0  Falloff=100  Strength=0.5");
  EXPECT_EQ(cursor(), cursor(CURSOR_BONE));
  EXPECT_EQ(ed().input.mode, EditorMode::Idle);
}

}  // namespace
