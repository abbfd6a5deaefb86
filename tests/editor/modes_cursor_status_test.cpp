// The cursor, status line and checked button of every interaction mode.
#include <gtest/gtest.h>

#include "modes_fixture.h"

namespace {

struct ArmedCase {
  int command;
  EditorMode armed;
  CursorId cursor;
  int status;  // the armed tool's text; the prompt, after the first move, for the pick tools
};

const ArmedCase ARMED[] = {
    {CMD_ZOOM, EditorMode::ZoomArmed, CURSOR_ZOOM, 85},
    {CMD_ROTATE, EditorMode::RotateArmed, CURSOR_ROTATE, 57},
    {CMD_PAN, EditorMode::PanArmed, CURSOR_FETCH, 51},
    {CMD_ZOOM_REGION, EditorMode::ZoomRegionArmed, CURSOR_CROSS, 52},
    {CMD_SELECT_BY_REGION, EditorMode::RegionArmed, CURSOR_CROSS, 54},
    {CMD_EDIT_INTERACTIVELY, EditorMode::PickEditBone, CURSOR_ARROW, 75},
    {CMD_VISUALISE, EditorMode::PickVisualiseBone, CURSOR_ARROW, 88},
    {CMD_SELECT_UNLINKED, EditorMode::PickSelectUnlinked, CURSOR_ARROW, 103},
    {CMD_DESELECT_UNLINKED, EditorMode::PickDeselectUnlinked, CURSOR_ARROW, 104},
};

// These four modes differ from the rest on arming: they leave the status line alone, and their
// prompt appears only with the first mouse move.
bool isPickMode(EditorMode m) {
  return m == EditorMode::PickEditBone || m == EditorMode::PickVisualiseBone || m == EditorMode::PickSelectUnlinked ||
         m == EditorMode::PickDeselectUnlinked;
}

TEST_F(EditorModes, EachToolArmsWithItsCursorStatusAndButton) {
  open();
  showMeshAndBones();
  const ScreenPoint empty = offBones();
  for (const ArmedCase& c : ARMED) {
    SCOPED_TRACE(c.command);
    // The rotate circle is centred on the viewport: its centre is inside.
    ed().input.mouseX = ed().input.rotateCenterX;
    ed().input.mouseY = ed().input.rotateCenterY;
    // A marker text that shows whether arming wrote to the status line. The pick tools must leave
    // it standing, the others must replace it.
    ws.setStatusText(ed().window.statusBar, 0, "before");
    click(c.command);
    EXPECT_EQ(ed().input.mode, c.armed);
    EXPECT_TRUE(checked(c.command));
    EXPECT_EQ(cursor(), cursor(c.cursor));
    if (isPickMode(c.armed)) {
      // -2 means that no look for a bone has been made yet, and -1 that one found nothing. Since
      // an unchanged hot bone leaves the status line alone, starting at -1 would keep the prompt
      // from appearing over empty space.
      EXPECT_EQ(ed().input.hotBone, -2);
      EXPECT_EQ(statusText(), "before");
      // The first move shows the prompt although no bone is under the cursor.
      move(empty.x, empty.y, 0);
      EXPECT_EQ(ed().input.hotBone, -1);
      EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
    }
    EXPECT_EQ(statusText(), text(c.status));
    // Any other button ends the mode and unchecks it.
    click(CMD_ZOOM_EXTENT);
    EXPECT_EQ(ed().input.mode, EditorMode::Idle);
    EXPECT_FALSE(checked(c.command));
    EXPECT_EQ(statusText(), " ");
    EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
  }
}

struct DragCase {
  int command;
  EditorMode drag;
  // The press and move cursors are listed apart from the armed one because pan changes its cursor
  // from CURSOR_FETCH to CURSOR_DRAG as soon as the button goes down.
  CursorId pressCursor, moveCursor;
  int status;
};

const DragCase DRAGS[] = {
    {CMD_ZOOM, EditorMode::ZoomDrag, CURSOR_ZOOM, CURSOR_ZOOM, 86},
    {CMD_ROTATE, EditorMode::RotateDrag, CURSOR_ROTATE, CURSOR_ROTATE, 59},
    {CMD_PAN, EditorMode::PanDrag, CURSOR_DRAG, CURSOR_DRAG, 58},
    {CMD_ZOOM_REGION, EditorMode::ZoomRegionDrag, CURSOR_CROSS, CURSOR_CROSS, 60},
    {CMD_SELECT_BY_REGION, EditorMode::RegionDrag, CURSOR_CROSS, CURSOR_CROSS, 61},
};

TEST_F(EditorModes, EachDragShowsItsCursorAndStatusThenArmsAgain) {
  open();
  showMeshAndBones();
  const int cx = ed().input.rotateCenterX, cy = ed().input.rotateCenterY;
  for (const DragCase& c : DRAGS) {
    SCOPED_TRACE(c.command);
    click(c.command);
    // Mode and status are noted before the press, so the release can be checked to bring back
    // exactly what arming had set.
    const EditorMode armed = ed().input.mode;
    const std::string armedStatus = statusText();
    press(cx, cy);
    EXPECT_EQ(ed().input.mode, c.drag);
    EXPECT_EQ(cursor(), cursor(c.pressCursor));
    EXPECT_EQ(statusText(), text(c.status));
    EXPECT_TRUE(checked(c.command));
    // The offsets stay well inside the rotate circle, 25 + 64 = 89 against a squared radius of
    // 11236, so the rotate cursor is not expected to change to the twist one.
    move(cx + 5, cy + 8);
    EXPECT_EQ(cursor(), cursor(c.moveCursor));
    EXPECT_EQ(ed().input.mode, c.drag);
    release(cx + 10, cy + 12);
    EXPECT_EQ(ed().input.mode, armed);
    EXPECT_TRUE(checked(c.command));
    EXPECT_EQ(statusText(), armedStatus);
    EXPECT_FALSE(ed().frame.cameraDrag);
    // A release leaves the tool armed and its button checked; it takes the right click to end the
    // mode before the next tool's round.
    rightClick(cx, cy);
    EXPECT_EQ(ed().input.mode, EditorMode::Idle);
    EXPECT_FALSE(checked(c.command));
  }
}

TEST_F(EditorModes, ArmedToolsKeepTheirCursorWhileTheMouseMoves) {
  // Rotate is left out because its cursor depends on the mouse position, which the circle test
  // covers.
  open();
  const struct {
    int command;
    CursorId cursor;
  } cases[] = {{CMD_ZOOM, CURSOR_ZOOM}, {CMD_PAN, CURSOR_FETCH}, {CMD_ZOOM_REGION, CURSOR_CROSS}};
  const ScreenPoint bone = onBone(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    click(c.command);
    const std::string armed = statusText();
    // Puts a wrong cursor in place first, so the move itself has to set the tool's own. Moving
    // onto a bone also shows that an armed tool does not change to the bone cursor.
    setArrowCursor();
    move(bone.x, bone.y, 0);
    EXPECT_EQ(cursor(), cursor(c.cursor));
    EXPECT_EQ(statusText(), armed);
  }
}

TEST_F(EditorModes, IdleHoverShowsTheBoneUnderTheCursor) {
  open();
  const ScreenPoint bone = onBone(1), empty = offBones();
  move(bone.x, bone.y, 0);
  EXPECT_EQ(ed().input.hotBone, 1);
  EXPECT_EQ(cursor(), cursor(CURSOR_BONE));
  // The falloff is displayed as a percentage, so the default factor of 1 reads 100.
  EXPECT_EQ(statusText(), "Bone1  Falloff=100  Strength=1");
  // The same bone again leaves the status line alone.
  ws.setStatusText(ed().window.statusBar, 0, "kept");
  move(bone.x, bone.y, 0);
  EXPECT_EQ(statusText(), "kept");
  move(empty.x, empty.y, 0);
  EXPECT_EQ(ed().input.hotBone, -1);
  EXPECT_EQ(cursor(), cursor(CURSOR_ARROW));
  EXPECT_EQ(statusText(), " ");
}

TEST_F(EditorModes, ReleasesInIdleAndPickModesRefreshTheHotBone) {
  open();
  const ScreenPoint bone = onBone(0);
  // 0 stands for Idle, where no button is clicked. It must come first, because the other round
  // leaves the pick tool armed.
  for (int command : {0, CMD_EDIT_INTERACTIVELY}) {
    SCOPED_TRACE(command);
    if (command) click(command);
    // Pretends that no bone was under the cursor, so the release has to look for itself and finds
    // a change from -1 to 0. With the right bone already set, the stale text could rightly stay.
    ed().input.hotBone = -1;
    ws.setStatusText(ed().window.statusBar, 0, "stale");
    release(bone.x, bone.y);
    EXPECT_EQ(ed().input.hotBone, 0);
    EXPECT_EQ(statusText(), "Bone0  Falloff=100  Strength=1");
    EXPECT_EQ(cursor(), cursor(CURSOR_BONE));
  }
}

struct CircleCase {
  // Offsets from the centre of the rotate circle, not screen positions.
  int dx, dy;
  CursorId cursor;
};

// The radius is 425 / 4 = 106; 56^2 + 90^2 = 106^2.
const CircleCase CIRCLE[] = {
    {0, 0, CURSOR_ROTATE},     {106, 0, CURSOR_ROTATE},   {107, 0, CURSOR_TWIST},    {0, -106, CURSOR_ROTATE},
    {0, -107, CURSOR_TWIST},   {56, 90, CURSOR_ROTATE},   {56, 91, CURSOR_TWIST},    {-56, -90, CURSOR_ROTATE},
    {-57, -90, CURSOR_TWIST},  {-106, 0, CURSOR_ROTATE},
};

TEST_F(EditorModes, RotateCursorCountsThePointOnTheCircleAsInside) {
  open();
  // The offsets in the table lie on or just beyond a circle of exactly this radius, so with any
  // other one the cases would mean nothing. For instance 56^2 + 91^2 = 11417 is just over 106^2 =
  // 11236.
  ASSERT_EQ(ed().input.rotateRadius, 106);
  const int cx = ed().input.rotateCenterX, cy = ed().input.rotateCenterY;
  click(CMD_ROTATE);
  for (const CircleCase& c : CIRCLE) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    move(cx + c.dx, cy + c.dy, 0);
    EXPECT_EQ(cursor(), cursor(c.cursor));
  }
  // Dragging uses the same test.
  press(cx, cy);
  for (const CircleCase& c : CIRCLE) {
    SCOPED_TRACE(testing::Message() << "drag " << c.dx << ", " << c.dy);
    move(cx + c.dx, cy + c.dy);
    EXPECT_EQ(cursor(), cursor(c.cursor));
  }
  // Arming takes the cursor from the mouse position too.
  release(cx + 107, cy);
  EXPECT_EQ(ed().input.mode, EditorMode::RotateArmed);
  EXPECT_EQ(cursor(), cursor(CURSOR_TWIST));
}

}  // namespace
