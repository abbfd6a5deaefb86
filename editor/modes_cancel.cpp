/*
 * Leaves any tool by way of Idle. The capture and the toolbar button go first, then the views and
 * drag level that armMode stored are put back, and the scene is shown again last.
 */
#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/modes.h"
#include "editor/modes_support.h"
#include "platform/windowsystem.h"
#include "ui/cursors.h"
#include "resources/string_ids.h"

namespace {

bool isCameraMode(EditorMode m) {
  switch (m) {
    case EditorMode::PanArmed:
    case EditorMode::PanDrag:
    case EditorMode::RotateArmed:
    case EditorMode::RotateDrag:
    case EditorMode::ZoomRegionArmed:
    case EditorMode::ZoomRegionDrag:
    case EditorMode::ZoomArmed:
    case EditorMode::ZoomDrag:
      return true;
    default:
      return false;
  }
}

}  // namespace

void cancelMode() {
  InfluenceEditor& ed = influenceEditor();
  const EditorMode mode = ed.mode;
  if (mode == EditorMode::Idle) return;
  endDragCapture();
  platform::windowSystem().checkToolbarButton(ed.toolbar, modeButton(mode), false);
  const bool camera = isCameraMode(mode);
  const bool region = mode == EditorMode::RegionArmed || mode == EditorMode::RegionDrag;
  // The record goes back before selectViewByIndex runs below, so the view it selects already holds
  // its old camera.
  if (camera) ed.views[ed.savedViewIndex] = ed.savedView;
  setArrowCursor();
  showStatusString(STRING_BLANK);
  ed.mode = EditorMode::Idle;
  // The bone-pick tools stop here, since arming them stores no camera.
  if (!camera && !region) return;
  ed.dragLevel = ed.savedDragLevel;
  clearBackBuffer(false);
  repaintAll();
  if (camera) {
    selectViewByIndex(ed.savedViewIndex);
    ed.views[USER_VIEW] = ed.savedUserView;
  } else {
    redraw(true);
  }
}
