/*
 * Turns a left press into an action on the bone under the cursor or into the start of a drag, as
 * the mode decides. An armed camera or region tool records its anchor, enters its drag mode and
 * takes the capture; mouseMoved carries on from that anchor and leftReleased ends the drag. Idle
 * and the pick tools choose hotBone afresh, so they do not depend on an earlier hover.
 */
#include "editor/bone_pick.h"
#include "editor/drawing.h"
#include "editor/modes.h"
#include "editor/modes_support.h"
#include "editor/visualise.h"
#include "ui/cursors.h"
#include "resources/string_ids.h"

namespace {

// The camera drags draw the cheap dimmed scene from the press on.
void beginCameraDrag(InfluenceEditor& ed, EditorMode drag) {
  ed.dragLevel = 3;
  redraw(true);
  // The first move is measured from here. A press at x 100 and a move to 110 give the step anchor
  // 100 and point 110, after which mouseMoved makes 110 the next anchor.
  ed.anchorX = ed.mouseX;
  ed.anchorY = ed.mouseY;
  ed.mode = drag;
  beginDragCapture();
}

void beginBandDrag(InfluenceEditor& ed, EditorMode drag) {
  // Anchor and point start equal, so the band begins without extent. The inversion at the end must
  // match this state, because mouseMoved inverts the same band again to erase it before moving the
  // point.
  ed.pointX = ed.anchorX = ed.mouseX;
  ed.pointY = ed.anchorY = ed.mouseY;
  ed.mode = drag;
  beginDragCapture();
  setCrossCursor();
  invertBand();
}

int pickAtMouse(InfluenceEditor& ed) { return ed.hotBone = pickBone(ed.mouseX, ed.mouseY); }

}  // namespace

void leftPressed() {
  InfluenceEditor& ed = influenceEditor();
  switch (ed.mode) {
    case EditorMode::Idle:
      snapshotKeys();
      // The pick is stored even on a miss, so showHotBone below replaces the text of a bone
      // hovered earlier.
      if (pickAtMouse(ed) >= 0) {
        boneClick(ed.hotBone);
        redraw(true);
      }
      showHotBone();
      if (ed.hotBone >= 0)
        setBoneCursor();
      else
        setArrowCursor();
      break;
    case EditorMode::PanArmed:
      beginCameraDrag(ed, EditorMode::PanDrag);
      setDragCursor();
      showStatusString(STRING_PAN_DRAG);
      break;
    case EditorMode::RotateArmed:
      beginCameraDrag(ed, EditorMode::RotateDrag);
      setCircleCursor();
      showStatusString(STRING_ROTATE_DRAG);
      break;
    case EditorMode::ZoomArmed:
      beginCameraDrag(ed, EditorMode::ZoomDrag);
      setZoomCursor();
      showStatusString(STRING_ZOOM_DRAG);
      break;
    case EditorMode::ZoomRegionArmed:
      beginBandDrag(ed, EditorMode::ZoomRegionDrag);
      showStatusString(STRING_ZOOM_REGION_DRAG);
      break;
    case EditorMode::RegionArmed:
      beginBandDrag(ed, EditorMode::RegionDrag);
      showStatusString(STRING_REGION_DRAG);
      break;
    case EditorMode::PickEditBone:
      pickAtMouse(ed);
      showHotBone();
      if (ed.hotBone >= 0) editHotBone();
      setArrowCursor();
      break;
    case EditorMode::PickVisualiseBone:
      pickAtMouse(ed);
      showHotBone();
      if (ed.hotBone >= 0) {
        showHotBone();
        visualiseInfluence(ed.hotBone);
      }
      setArrowCursor();
      break;
    case EditorMode::PickSelectUnlinked:
    case EditorMode::PickDeselectUnlinked:
      snapshotKeys();
      if (pickAtMouse(ed) >= 0) {
        // The mode is still the armed one here, and it alone separates the two tools: 1 for
        // deselecting, 0 for selecting.
        selectUnlinked(ed.hotBone, ed.mode == EditorMode::PickDeselectUnlinked ? 1 : 0);
        redraw(true);
      }
      showHotBone();
      setArrowCursor();
      break;
    case EditorMode::PanDrag:
    case EditorMode::RotateDrag:
    case EditorMode::ZoomDrag:
    case EditorMode::ZoomRegionDrag:
    case EditorMode::RegionDrag:
      // A press without the release of the last one: the drag goes on.
      break;
  }
}
