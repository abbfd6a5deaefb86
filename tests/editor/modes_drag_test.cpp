// The press-drag-release tools: the camera changes step by step from the
// anchor to the mouse, the region tools act at the release, and the tool is
// armed again afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/camera.h"
#include "modes_fixture.h"

using namespace skelvane;

namespace {

// Drives the camera and region tools through whole mouse gestures and checks the view, mode,
// status text and capture they leave. A test arms a tool with click, then sends press, move and
// release: the press starts the drag and takes the mouse capture, the release ends it and arms the
// tool again. Camera drags change the view step by step, each step measured from the previous
// mouse point, while the region tools take their rectangle from the press and release points
// alone.
class ModesDrag : public EditorModes {
 protected:
  void SetUp() override {
    open();
    ws.clickMenuItem(ed().window.handle, VIEW_COMMAND_FRONT);
    ASSERT_EQ(ed().camera.viewIndex, 0);
    cx = ed().input.rotateCenterX;
    cy = ed().input.rotateCenterY;
  }
  EditorView& frontView() { return ed().camera.views[0]; }

  int cx = 0, cy = 0;
};

// One zoom step for a dominant movement of delta pixels (upwards positive).
float zoomFactor(int delta) {
  const float step = 6.0f * static_cast<float>(delta) / 385.0f;
  // Ten pixels up give step 0.156 and factor 1.156; twenty pixels down give step -0.312 and factor
  // 1 / 1.312 = 0.762. Dividing for downward movement keeps the factor above zero however long the
  // movement is.
  return delta > 0 ? 1.0f + step : 1.0f / (1.0f - step);
}

TEST_F(ModesDrag, ZoomStepsAtEveryMoveAndOnceMoreOnRelease) {
  const float scale = frontView().scale;
  click(CMD_ZOOM);
  press(cx, cy);
  EXPECT_TRUE(ed().frame.cameraDrag);
  EXPECT_EQ(frontView().scale, scale);
  move(cx + 3, cy - 10);
  EXPECT_FLOAT_EQ(frontView().scale, scale * zoomFactor(10));
  move(cx + 3, cy - 25);
  EXPECT_FLOAT_EQ(frontView().scale, scale * zoomFactor(10) * zoomFactor(15));
  release(cx - 1, cy - 5);
  // The release is measured from the last move, cy - 25 to cy - 5, hence -20. The three factors
  // multiply to about 1.087, whereas one step for the net 5 pixels would give 1.078, so stepwise
  // zooming can be told from zooming by the total.
  const float zoomed = scale * zoomFactor(10) * zoomFactor(15) * zoomFactor(-20);
  EXPECT_FLOAT_EQ(frontView().scale, zoomed);
  EXPECT_EQ(ed().input.mode, EditorMode::ZoomArmed);
  EXPECT_FALSE(ed().frame.cameraDrag);
  EXPECT_EQ(ed().camera.savedView.scale, frontView().scale);
}

TEST_F(ModesDrag, PanMovesTheEyeByEachMoveAndTheRelease) {
  const EditorView before = frontView();
  // w / h is the eye's movement for one pixel, 2 / (scale * height): the larger the scale, the
  // less a drag moves the eye.
  const float w = 2.0f / before.scale, h = static_cast<float>(ed().window.height);
  click(CMD_PAN);
  press(cx, cy);
  EXPECT_TRUE(ed().frame.cameraDrag);
  move(cx + 10, cy);
  move(cx + 10, cy + 20);
  release(cx + 30, cy + 20);
  // Dragging right moves the eye left; dragging down moves it up.
  const Point3 want = before.eye + before.right * (-30.0f / h * w) + before.up * (20.0f / h * w);
  EXPECT_NEAR(frontView().eye.x, want.x, 1e-4);
  EXPECT_NEAR(frontView().eye.y, want.y, 1e-4);
  EXPECT_NEAR(frontView().eye.z, want.z, 1e-4);
  EXPECT_EQ(frontView().scale, before.scale);
  EXPECT_EQ(ed().input.mode, EditorMode::PanArmed);
  EXPECT_TRUE(checked(CMD_PAN));
  EXPECT_FALSE(ed().frame.cameraDrag);
}

TEST_F(ModesDrag, ZoomRegionFitsTheRectangleFromThePressToTheRelease) {
  const EditorView before = frontView();
  click(CMD_ZOOM_REGION);
  press(100, 120);
  move(150, 160);
  EXPECT_TRUE(sameView(frontView(), before));
  // This point lies beyond the release, so a fit that used the last move or the largest rectangle
  // would end in a different view.
  move(330, 300);
  release(200, 220);
  const EditorView after = frontView();
  EXPECT_EQ(ed().input.mode, EditorMode::ZoomRegionArmed);
  EXPECT_TRUE(checked(CMD_ZOOM_REGION));
  ASSERT_FALSE(sameView(after, before));
  // The same fit made directly from the press and the release points.
  frontView() = before;
  ed().input.anchorX = 100;
  ed().input.anchorY = 120;
  ed().input.pointX = 200;
  ed().input.pointY = 220;
  zoomToRegion();
  EXPECT_TRUE(sameView(frontView(), after));
}

TEST_F(ModesDrag, RegionReleaseSelectsWithCtrlDeselectsWithAltElseInverts) {
  showMeshAndBones();
  // The square lies flat: seen from above its corners are apart.
  ws.clickMenuItem(ed().window.handle, VIEW_COMMAND_FRONT + 4);
  const int n = ed().snapshot.mesh->vertexCount();
  ASSERT_EQ(n, 4);
  auto selected = [&] {
    int count = 0;
    for (int v = 0; v < n; ++v) count += ed().snapshot.vertexSelected[v];
    return count;
  };
  click(CMD_SELECT_BY_REGION);
  // The rows run in order, each on the selection the previous one left. The second Ctrl row shows
  // that selecting is no toggle, and the two rows without keys go from 4 to 0 and back.
  const struct {
    unsigned keys;
    int selected;
  } whole[] = {{platform::MOUSE_CONTROL, 4}, {platform::MOUSE_CONTROL, 4}, {platform::MOUSE_ALT, 0},
               {platform::MOUSE_CONTROL | platform::MOUSE_ALT, 4}, {0, 0}, {0, 4}};
  for (const auto& c : whole) {
    SCOPED_TRACE(c.keys);
    press(370, 360);
    move(200, 200);
    release(5, 5, c.keys);
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(ed().input.mode, EditorMode::RegionArmed);
  }
  // A small rectangle around one vertex inverts only that one.
  const ScreenPoint p = ed().snapshot.meshScreen[2];
  // The small rectangle reaches at most 2 + 2 = 4 pixels from vertex 2 in this measure, so a
  // distance above 6 keeps the other vertices outside it.
  for (int v = 0; v < n; ++v)
    if (v != 2)
      ASSERT_GT(std::abs(ed().snapshot.meshScreen[v].x - p.x) + std::abs(ed().snapshot.meshScreen[v].y - p.y), 6);
  press(p.x - 2, p.y - 2);
  release(p.x + 2, p.y + 2);
  EXPECT_EQ(ed().snapshot.vertexSelected[2], 0);
  EXPECT_EQ(selected(), 3);
}

TEST_F(ModesDrag, ALeftPressDuringADragDoesNothing) {
  click(CMD_PAN);
  press(cx, cy);
  move(cx + 10, cy);
  const EditorView moved = frontView();
  press(cx + 50, cy + 40);
  EXPECT_EQ(ed().input.mode, EditorMode::PanDrag);
  // The anchor follows the moves, so it stands at the last one; an accepted second press would
  // have put it at cx + 50, cy + 40.
  EXPECT_EQ(ed().input.anchorX, cx + 10);
  EXPECT_EQ(ed().input.anchorY, cy);
  EXPECT_TRUE(sameView(frontView(), moved));
  EXPECT_EQ(statusText(), text(58));
  EXPECT_EQ(cursor(), cursor(CURSOR_DRAG));
}

TEST_F(ModesDrag, ALeftReleaseInAnArmedModeDoesNothing) {
  for (int command : {CMD_ZOOM, CMD_PAN, CMD_ROTATE, CMD_ZOOM_REGION}) {
    SCOPED_TRACE(command);
    click(command);
    const EditorMode armed = ed().input.mode;
    const EditorView view = activeView();
    const std::string status = statusText();
    release(cx + 20, cy + 20);
    EXPECT_EQ(ed().input.mode, armed);
    EXPECT_TRUE(sameView(activeView(), view));
    EXPECT_EQ(statusText(), status);
    EXPECT_TRUE(checked(command));
  }
}

TEST_F(ModesDrag, AReleaseOutsideTheWindowEndsTheDrag) {
  click(CMD_PAN);
  press(cx, cy);
  EXPECT_EQ(ws.getCapture(), ed().window.handle);
  move(cx + 10, cy);
  const EditorView moved = frontView();
  // Let go over the host's main window: the captured editor still sees it.
  ws.mouse(mainWindow, Kind::LeftUp, 5, 5, 0);
  EXPECT_EQ(ed().input.mode, EditorMode::PanArmed);
  EXPECT_EQ(ws.getCapture(), nullptr);
  // The release makes one last pan step before the drag ends, so the view is no longer the one
  // after the move.
  EXPECT_FALSE(sameView(frontView(), moved));
  EXPECT_FALSE(ed().frame.cameraDrag);
}

}  // namespace
