#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/modes.h"
#include "editor/modes_support.h"
#include "ui/cursors.h"

namespace {

// The drag point follows the mouse; after the step the anchor moves up to it,
// so each move changes the camera by the distance since the last one.
void cameraDragStep(InfluenceEditor& ed, void (*step)()) {
  ed.pointX = ed.mouseX;
  ed.pointY = ed.mouseY;
  step();
  ed.anchorX = ed.pointX;
  ed.anchorY = ed.pointY;
  redraw(true);
}

}  // namespace

void mouseMoved() {
  InfluenceEditor& ed = influenceEditor();
  switch (ed.mode) {
    case EditorMode::Idle:
    case EditorMode::PickEditBone:
    case EditorMode::PickVisualiseBone:
    case EditorMode::PickSelectUnlinked:
    case EditorMode::PickDeselectUnlinked:
      hover();
      break;
    case EditorMode::PanArmed:
      setFetchCursor();
      break;
    case EditorMode::PanDrag:
      setDragCursor();
      cameraDragStep(ed, panStep);
      break;
    case EditorMode::RotateArmed:
      setCircleCursor();
      break;
    case EditorMode::RotateDrag:
      setCircleCursor();
      cameraDragStep(ed, rotateStep);
      break;
    case EditorMode::RegionArmed:
    case EditorMode::ZoomRegionArmed:
      setCrossCursor();
      break;
    case EditorMode::RegionDrag:
    case EditorMode::ZoomRegionDrag:
      setCrossCursor();
      invertBand();
      ed.pointX = ed.mouseX;
      ed.pointY = ed.mouseY;
      invertBand();
      break;
    case EditorMode::ZoomArmed:
      setZoomCursor();
      break;
    case EditorMode::ZoomDrag:
      setZoomCursor();
      cameraDragStep(ed, zoomStep);
      break;
  }
}
