#include "platform/window_events.h"

#include "editor/camera.h"
#include "editor/commands.h"
#include "editor/drawing.h"
#include "editor/modes.h"
#include "editor/modes_support.h"
#include "editor/region_select.h"
#include "platform/windowsystem.h"
#include "ui/cursors.h"
#include "resources/string_ids.h"

namespace {

// The drag is over: Idle again, the point at the release, the band or the
// dimmed frame gone.
void endDrag(InfluenceEditor& ed) {
  endDragCapture();
  ed.mode = EditorMode::Idle;
  ed.pointX = ed.mouseX;
  ed.pointY = ed.mouseY;
  setArrowCursor();
  showStatusString(STRING_BLANK);
}

void clearAndRepaint() {
  clearBackBuffer(false);
  repaintAll();
}

void endCameraDrag(InfluenceEditor& ed) {
  clearAndRepaint();
  ed.dragLevel = ed.savedDragLevel;
  redraw(true);
}

RegionOp regionOpFromKeys() {
  if (keyDown(platform::KEY_CONTROL)) return RegionOp::Select;
  if (keyDown(platform::KEY_ALT)) return RegionOp::Deselect;
  return RegionOp::Invert;
}

}  // namespace

void leftReleased() {
  InfluenceEditor& ed = influenceEditor();
  const EditorMode mode = ed.mode;
  switch (mode) {
    case EditorMode::Idle:
    case EditorMode::PickEditBone:
    case EditorMode::PickVisualiseBone:
    case EditorMode::PickSelectUnlinked:
    case EditorMode::PickDeselectUnlinked:
      refresh();
      return;
    case EditorMode::PanDrag:
      endDrag(ed);
      panStep();
      endCameraDrag(ed);
      break;
    case EditorMode::RotateDrag:
      endDrag(ed);
      endCameraDrag(ed);
      break;
    case EditorMode::ZoomDrag:
      endDrag(ed);
      zoomStep();
      endCameraDrag(ed);
      break;
    case EditorMode::ZoomRegionDrag:
      endDrag(ed);
      clearAndRepaint();
      zoomToRegion();
      redraw(true);
      break;
    case EditorMode::RegionDrag:
      endDrag(ed);
      clearAndRepaint();
      snapshotKeys();
      selectInRegion(regionOpFromKeys());
      redraw(true);
      break;
    default:
      // An armed tool waits for its press.
      return;
  }
  // The mode has ended, and its button with it; sent as the button would send
  // it, with the mode Idle, the command arms the same tool again (checking the
  // button), so a drag tool stays until it is cancelled - or ends for good
  // when the scene has gone meanwhile.
  platform::windowSystem().checkToolbarButton(ed.toolbar, modeButton(mode), false);
  dispatchCommand(modeButton(mode));
}
