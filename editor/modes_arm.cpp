#include "editor/camera.h"
#include "editor/camera_views.h"
#include "editor/drawing.h"
#include "editor/modes.h"
#include "editor/modes_support.h"
#include "platform/windowsystem.h"
#include "ui/cursors.h"
#include "resources/string_ids.h"

namespace {

// What cancelMode puts back: the active view's number and record and the User view.
void saveCamera(InfluenceEditor& ed) {
  ed.savedViewIndex = ed.viewIndex;
  ed.savedView = activeView();
  ed.savedUserView = ed.views[USER_VIEW];
}

}  // namespace

void armMode(EditorMode mode) {
  InfluenceEditor& ed = influenceEditor();
  ed.mode = mode;
  switch (mode) {
    case EditorMode::ZoomArmed:
      saveCamera(ed);
      ed.savedDragLevel = ed.dragLevel;
      setZoomCursor();
      showStatusString(STRING_ZOOM_ARMED);
      break;
    case EditorMode::RotateArmed:
      saveCamera(ed);
      ed.savedDragLevel = ed.dragLevel;
      // The rotation turns the User view, which starts as the view on show.
      ed.views[USER_VIEW] = activeView();
      selectView(VIEW_COMMAND_USER);
      redraw(true);
      setCircleCursor();
      showStatusString(STRING_ROTATE_ARMED);
      break;
    case EditorMode::PanArmed:
      saveCamera(ed);
      ed.savedDragLevel = ed.dragLevel;
      setFetchCursor();
      showStatusString(STRING_PAN_ARMED);
      break;
    case EditorMode::ZoomRegionArmed:
      saveCamera(ed);
      setCrossCursor();
      showStatusString(STRING_ZOOM_REGION_ARMED);
      break;
    case EditorMode::RegionArmed:
      showStatusString(STRING_REGION_ARMED);
      setCrossCursor();
      break;
    case EditorMode::PickEditBone:
    case EditorMode::PickVisualiseBone:
    case EditorMode::PickSelectUnlinked:
    case EditorMode::PickDeselectUnlinked:
      // Not yet known: the first move after arming shows the tool's prompt
      // even when no bone is under the cursor.
      ed.hotBone = -2;
      setArrowCursor();
      break;
    default:
      return;
  }
  platform::windowSystem().checkToolbarButton(ed.toolbar, modeButton(mode), true);
}
