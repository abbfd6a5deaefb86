// Ending a mode: right click, any command and the active tool's own button
// cancel it, and a camera tool's cancel puts the camera back as it was armed.
#include <gtest/gtest.h>

#include <vector>

#include "editor/camera.h"
#include "editor/editorwindow.h"
#include "modes_fixture.h"
#include "platform/surface.h"

using namespace skelvane;

namespace {

// Each test starts on the Front view and keeps copies of Front and User from before any tool is
// armed. Those two views are compared because zoom and pan change the view on show, here Front,
// while rotate works on User.
class ModesCancel : public EditorModes {
 protected:
  void SetUp() override {
    open();
    ws.clickMenuItem(ed().window.handle, VIEW_COMMAND_FRONT);
    ASSERT_EQ(ed().camera.viewIndex, 0);
    front = ed().camera.views[0];
    user = ed().camera.views[USER_VIEW];
    // The centre of the rotate circle serves as the press point, so that a rotate drag starts
    // inside the circle.
    cx = ed().input.rotateCenterX;
    cy = ed().input.rotateCenterY;
  }
  // Front and User are as they were before any tool was armed.
  void expectCameraAsBefore() {
    EXPECT_TRUE(sameView(ed().camera.views[0], front));
    EXPECT_TRUE(sameView(ed().camera.views[USER_VIEW], user));
  }
  // Returns a copy, so a frame noted earlier is not changed by later drawing. The length is stride
  // times height because rows may be stored wider than the visible width.
  std::vector<platform::Colour> backBuffer() {
    const platform::Surface& s = *ws.memorySurface(ed().window.backBufferContext);
    return {s.pixels(), s.pixels() + s.stride() * s.height()};
  }

  EditorView front{}, user{};
  int cx = 0, cy = 0;
};

TEST_F(ModesCancel, ViewChosenDuringARotateDragFollowsThePreRotationCamera) {
  // The first choice is the very view the rotation has been changing, the second a view it does
  // not touch. Either way User must return to its old state.
  for (int command : {VIEW_COMMAND_USER, VIEW_COMMAND_FRONT + 4}) {
    SCOPED_TRACE(command);
    // The previous round ended on another view, so Front has to be chosen again before rotating.
    ws.clickMenuItem(ed().window.handle, VIEW_COMMAND_FRONT);
    click(CMD_ROTATE);
    // The rotation works on the User view, which starts as the view on show.
    EXPECT_EQ(ed().camera.viewIndex, USER_VIEW);
    EXPECT_TRUE(sameView(ed().camera.views[USER_VIEW], front));
    press(cx, cy);
    move(cx, cy + 30);
    // Makes sure the drag really turned the view; otherwise the restoration checked below would
    // prove nothing.
    ASSERT_FALSE(sameView(ed().camera.views[USER_VIEW], front));
    ws.clickMenuItem(ed().window.handle, command);
    EXPECT_EQ(ed().input.mode, EditorMode::Idle);
    EXPECT_FALSE(checked(CMD_ROTATE));
    EXPECT_FALSE(ed().frame.cameraDrag);
    EXPECT_EQ(ws.getCapture(), nullptr);
    EXPECT_EQ(ed().camera.viewIndex, viewIndexOfCommand(command));
    EXPECT_TRUE(ws.isMenuItemChecked(ed().window.handle, command));
    expectCameraAsBefore();
  }
}

TEST_F(ModesCancel, RightClickDuringADragRestoresTheCamera) {
  for (int command : {CMD_ZOOM, CMD_PAN, CMD_ROTATE, CMD_ZOOM_REGION}) {
    SCOPED_TRACE(command);
    click(command);
    press(cx, cy);
    move(cx + 40, cy - 30);
    move(cx + 60, cy - 50);
    // The zoom region changes the camera only at its release.
    const bool moved = !sameView(ed().camera.views[0], front) || !sameView(ed().camera.views[USER_VIEW], user);
    EXPECT_EQ(moved, command != CMD_ZOOM_REGION);
    rightClick(cx, cy);
    EXPECT_EQ(ed().input.mode, EditorMode::Idle);
    EXPECT_FALSE(checked(command));
    EXPECT_EQ(statusText(), " ");
    EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
    EXPECT_FALSE(ed().frame.cameraDrag);
    EXPECT_EQ(ws.getCapture(), nullptr);
    // Rotate had switched to the User view, so cancelling has to bring back the chosen view as
    // well as the contents of both.
    EXPECT_EQ(ed().camera.viewIndex, 0);
    expectCameraAsBefore();
  }
}

TEST_F(ModesCancel, TheActiveToolsButtonCancelsAndArmsItAgain) {
  click(CMD_ZOOM);
  press(cx, cy);
  move(cx, cy - 40);
  ASSERT_NE(ed().camera.views[0].scale, front.scale);
  // One click does two things in order: it cancels the drag, which restores the camera, and then
  // arms the same tool from that restored state.
  click(CMD_ZOOM);
  EXPECT_EQ(ed().input.mode, EditorMode::ZoomArmed);
  EXPECT_TRUE(checked(CMD_ZOOM));
  EXPECT_EQ(statusText(), text(85));
  EXPECT_FALSE(ed().frame.cameraDrag);
  EXPECT_EQ(ws.getCapture(), nullptr);
  expectCameraAsBefore();
  // Armed again, not dragging: moves do not zoom.
  move(cx, cy - 80);
  expectCameraAsBefore();
}

TEST_F(ModesCancel, AReleasedDragStaysWhenTheToolIsCancelled) {
  click(CMD_PAN);
  press(cx, cy);
  move(cx + 30, cy);
  release(cx + 50, cy + 10);
  ASSERT_EQ(ed().input.mode, EditorMode::PanArmed);
  // The release has made the pan final and armed the tool again, so this is the camera that a
  // cancel must now keep. Going back to front here would lose a finished drag.
  const EditorView panned = ed().camera.views[0];
  ASSERT_FALSE(sameView(panned, front));
  rightClick(cx, cy);
  EXPECT_EQ(ed().input.mode, EditorMode::Idle);
  EXPECT_TRUE(sameView(ed().camera.views[0], panned));
  EXPECT_TRUE(sameView(ed().camera.views[USER_VIEW], user));
}

TEST_F(ModesCancel, CancellingARegionDragTakesTheBandAway) {
  showMeshAndBones();
  // Taken before the tool is armed, with mesh and bones already drawn, so that only the band can
  // differ later.
  const std::vector<platform::Colour> frame = backBuffer();
  click(CMD_SELECT_BY_REGION);
  press(100, 100);
  move(180, 160);
  // Proves that the band was drawn, without which the equality after the cancel would hold
  // trivially.
  ASSERT_NE(backBuffer(), frame);
  rightClick(180, 160);
  EXPECT_EQ(ed().input.mode, EditorMode::Idle);
  EXPECT_FALSE(checked(CMD_SELECT_BY_REGION));
  EXPECT_EQ(statusText(), " ");
  EXPECT_EQ(ws.getCapture(), nullptr);
  EXPECT_EQ(backBuffer(), frame);
  expectCameraAsBefore();
}

TEST_F(ModesCancel, PickToolsEndOnRightClickWithoutActing) {
  // The right click lands on a bone on purpose: over empty space a tool that wrongly took it as a
  // pick would go unnoticed.
  const ScreenPoint bone = onBone(0);
  for (int command : {CMD_EDIT_INTERACTIVELY, CMD_VISUALISE, CMD_SELECT_UNLINKED, CMD_DESELECT_UNLINKED}) {
    SCOPED_TRACE(command);
    dispatchCommand(command);
    ASSERT_TRUE(checked(command));
    rightClick(bone.x, bone.y);
    EXPECT_EQ(ed().input.mode, EditorMode::Idle);
    EXPECT_FALSE(checked(command));
    EXPECT_FALSE(boneSelected(0));
    EXPECT_FALSE(boneSelected(1));
  }
}

}  // namespace
