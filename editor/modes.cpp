#include "editor/modes.h"

#include <cstdint>

#include "deform/floats.h"
#include "deform/influence.h"
#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/editorwindow.h"
#include "editor/influence_dialog.h"
#include "editor/selection.h"
#include "editor/snapshot.h"
#include "editor/visualise.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "platform/windowsystem.h"
#include "ui/cursors.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {

using Action = void (*)(InfluenceEditor&);

enum class ModeKind { Hovering, Armed, Dragging, Picking };
// What cancelling the mode does after it has ended.
enum class OnCancel { Nothing, Redraw, RestoreCamera };

// What one mode does. An armed tool's press enters its drag, whose cursor and
// status follow; a drag's release finishes it and arms the tool again.
struct ModeBehaviour {
  ModeKind kind;
  int button;           // the toolbar command checked while the mode is active; 0 none
  int status;           // the status text on entering an armed tool or a drag
  int prompt;           // the status text while no bone is hot
  void (*cursor)();     // what a mouse move shows; Idle and the picks follow the bone under it
  Action arm;           // entering the mode; none for Idle and the drags
  Action press;         // the left button going down; none does nothing
  Action drag;          // a mouse move after the cursor; none does nothing
  Action release;       // the left button going up; none does nothing
  EditorMode dragMode;  // the drag an armed tool's press enters
  OnCancel onCancel;
};

const ModeBehaviour& behaviour(EditorMode mode);

// --- Cursors and status.

void setCircleCursor() {
  const EditorInteraction& in = influenceEditor().input;
  const int64_t dx = in.mouseX - in.rotateCenterX, dy = in.mouseY - in.rotateCenterY;
  const int64_t r = in.rotateRadius;
  if (dx * dx + dy * dy > r * r)
    setTwistCursor();
  else
    setRotateCursor();
}

void setHotBoneCursor(const EditorInteraction& in) {
  if (in.hotBone >= 0)
    setBoneCursor();
  else
    setArrowCursor();
}

// The bone under the mouse shown by the cursor; the status line follows when
// it is another bone than hotBone.
void hover() {
  EditorInteraction& in = influenceEditor().input;
  const int hit = pickBone(in.mouseX, in.mouseY);
  if (hit >= 0)
    setBoneCursor();
  else
    setArrowCursor();
  if (hit != in.hotBone) {
    in.hotBone = hit;
    showHotBone();
  }
}

int pickAtMouse(EditorInteraction& in) { return in.hotBone = pickBone(in.mouseX, in.mouseY); }

// hotBone taken afresh from the mouse position, with its status line and cursor.
void refresh(InfluenceEditor& ed) {
  pickAtMouse(ed.input);
  showHotBone();
  setHotBoneCursor(ed.input);
}

// The influence dialog for hotBone; when accepted the object's dependents
// evaluate again and the scene follows. The status line then shows the bone.
void editHotBone(InfluenceEditor& ed) {
  if (editInfluence(ed.input.hotBone, ed.window.handle) == 1) influenceChanged();
  showHotBone();
}

// A drag holds the mouse capture, so that its release is seen wherever the
// mouse is let go, also outside the window.
void beginDragCapture() { platform::windowSystem().setCapture(influenceEditor().window.handle); }

void endDragCapture() {
  platform::WindowSystem& ws = platform::windowSystem();
  const platform::Window w = influenceEditor().window.handle;
  if (w && ws.getCapture() == w) ws.releaseCapture();
}

void clearAndRepaint() {
  clearBackBuffer(false);
  repaintAll();
}

// --- Arming.

void armCameraTool(InfluenceEditor& ed) {
  saveCamera();
  ed.frame.savedCameraDrag = ed.frame.cameraDrag;
}

void armRotate(InfluenceEditor& ed) {
  armCameraTool(ed);
  // The rotation turns the User view, which starts as the view on show.
  ed.camera.views[USER_VIEW] = activeView();
  selectView(VIEW_COMMAND_USER);
  redraw(true);
}

void armZoomRegion(InfluenceEditor&) { saveCamera(); }

void armNothing(InfluenceEditor&) {}

void armPick(InfluenceEditor& ed) {
  // Not yet known: the first move after arming shows the tool's prompt
  // even when no bone is under the cursor.
  ed.input.hotBone = BONE_NOT_KNOWN;
  setArrowCursor();
}

// --- Presses.

// The camera drags draw the cheap dimmed scene from the press on.
void beginCameraDrag(InfluenceEditor& ed) {
  EditorInteraction& in = ed.input;
  ed.frame.cameraDrag = true;
  redraw(true);
  in.anchorX = in.mouseX;
  in.anchorY = in.mouseY;
  in.mode = behaviour(in.mode).dragMode;
  beginDragCapture();
  behaviour(in.mode).cursor();
  showStatusString(behaviour(in.mode).status);
}

void beginBandDrag(InfluenceEditor& ed) {
  EditorInteraction& in = ed.input;
  in.pointX = in.anchorX = in.mouseX;
  in.pointY = in.anchorY = in.mouseY;
  in.mode = behaviour(in.mode).dragMode;
  beginDragCapture();
  behaviour(in.mode).cursor();
  invertBand();
  showStatusString(behaviour(in.mode).status);
}

void clickBone(InfluenceEditor& ed) {
  snapshotKeys();
  if (pickAtMouse(ed.input) >= 0) {
    boneClick(ed.input.hotBone);
    redraw(true);
  }
  showHotBone();
  setHotBoneCursor(ed.input);
}

void pickBoneToEdit(InfluenceEditor& ed) {
  pickAtMouse(ed.input);
  showHotBone();
  if (ed.input.hotBone >= 0) editHotBone(ed);
  setArrowCursor();
}

void pickBoneToVisualise(InfluenceEditor& ed) {
  pickAtMouse(ed.input);
  showHotBone();
  if (ed.input.hotBone >= 0) {
    showHotBone();
    visualiseInfluence(ed.input.hotBone);
  }
  setArrowCursor();
}

void pickUnlinked(InfluenceEditor& ed, bool deselect) {
  snapshotKeys();
  if (pickAtMouse(ed.input) >= 0) {
    selectUnlinked(ed.input.hotBone, deselect);
    redraw(true);
  }
  showHotBone();
  setArrowCursor();
}

void pickToSelectUnlinked(InfluenceEditor& ed) { pickUnlinked(ed, false); }
void pickToDeselectUnlinked(InfluenceEditor& ed) { pickUnlinked(ed, true); }

// --- Drags.

// The drag point follows the mouse; after the step the anchor moves up to it,
// so each move changes the camera by the distance since the last one.
void cameraDragStep(InfluenceEditor& ed, void (*step)()) {
  EditorInteraction& in = ed.input;
  in.pointX = in.mouseX;
  in.pointY = in.mouseY;
  step();
  in.anchorX = in.pointX;
  in.anchorY = in.pointY;
  redraw(true);
}

void panDrag(InfluenceEditor& ed) { cameraDragStep(ed, panStep); }
void rotateDrag(InfluenceEditor& ed) { cameraDragStep(ed, rotateStep); }
void zoomDrag(InfluenceEditor& ed) { cameraDragStep(ed, zoomStep); }

void bandDrag(InfluenceEditor& ed) {
  invertBand();
  ed.input.pointX = ed.input.mouseX;
  ed.input.pointY = ed.input.mouseY;
  invertBand();
}

// --- Releases.

void finishCameraDrag(InfluenceEditor& ed) {
  clearAndRepaint();
  ed.frame.cameraDrag = ed.frame.savedCameraDrag;
  redraw(true);
}

void releasePan(InfluenceEditor& ed) {
  panStep();
  finishCameraDrag(ed);
}

void releaseZoom(InfluenceEditor& ed) {
  zoomStep();
  finishCameraDrag(ed);
}

void releaseZoomRegion(InfluenceEditor&) {
  clearAndRepaint();
  zoomToRegion();
  redraw(true);
}

void releaseRegion(InfluenceEditor& ed) {
  clearAndRepaint();
  snapshotKeys();
  const RegionOp op = ed.input.keyDown(platform::KEY_CONTROL) ? RegionOp::Select
                      : ed.input.keyDown(platform::KEY_ALT)   ? RegionOp::Deselect
                                                              : RegionOp::Invert;
  selectInRegion(op);
  redraw(true);
}

// --- The table, in the order of EditorMode.

using enum EditorMode;
using enum ModeKind;
using enum OnCancel;

constexpr ModeBehaviour BEHAVIOURS[EDITOR_MODE_COUNT] = {
    // kind, button, status, prompt, cursor, arm, press, drag, release, drag mode, on cancel
    /* Idle */ {Hovering, 0, 0, STRING_BLANK, hover, nullptr, clickBone, nullptr, refresh, Idle, Nothing},
    /* PanArmed */
    {Armed, CMD_PAN, STRING_PAN_ARMED, STRING_BLANK, setFetchCursor, armCameraTool, beginCameraDrag, nullptr, nullptr,
     PanDrag, RestoreCamera},
    /* PanDrag */
    {Dragging, CMD_PAN, STRING_PAN_DRAG, STRING_BLANK, setDragCursor, nullptr, nullptr, panDrag, releasePan, Idle,
     RestoreCamera},
    /* RotateArmed */
    {Armed, CMD_ROTATE, STRING_ROTATE_ARMED, STRING_BLANK, setCircleCursor, armRotate, beginCameraDrag, nullptr,
     nullptr, RotateDrag, RestoreCamera},
    /* RotateDrag */
    {Dragging, CMD_ROTATE, STRING_ROTATE_DRAG, STRING_BLANK, setCircleCursor, nullptr, nullptr, rotateDrag,
     finishCameraDrag, Idle, RestoreCamera},
    /* PickEditBone */
    {Picking, CMD_EDIT_INTERACTIVELY, 0, STRING_PICK_EDIT, hover, armPick, pickBoneToEdit, nullptr, refresh, Idle,
     Nothing},
    /* RegionArmed */
    {Armed, CMD_SELECT_BY_REGION, STRING_REGION_ARMED, STRING_BLANK, setCrossCursor, armNothing, beginBandDrag, nullptr,
     nullptr, RegionDrag, Redraw},
    /* RegionDrag */
    {Dragging, CMD_SELECT_BY_REGION, STRING_REGION_DRAG, STRING_BLANK, setCrossCursor, nullptr, nullptr, bandDrag,
     releaseRegion, Idle, Redraw},
    /* ZoomRegionArmed */
    {Armed, CMD_ZOOM_REGION, STRING_ZOOM_REGION_ARMED, STRING_BLANK, setCrossCursor, armZoomRegion, beginBandDrag,
     nullptr, nullptr, ZoomRegionDrag, RestoreCamera},
    /* ZoomRegionDrag */
    {Dragging, CMD_ZOOM_REGION, STRING_ZOOM_REGION_DRAG, STRING_BLANK, setCrossCursor, nullptr, nullptr, bandDrag,
     releaseZoomRegion, Idle, RestoreCamera},
    /* ZoomArmed */
    {Armed, CMD_ZOOM, STRING_ZOOM_ARMED, STRING_BLANK, setZoomCursor, armCameraTool, beginCameraDrag, nullptr, nullptr,
     ZoomDrag, RestoreCamera},
    /* ZoomDrag */
    {Dragging, CMD_ZOOM, STRING_ZOOM_DRAG, STRING_BLANK, setZoomCursor, nullptr, nullptr, zoomDrag, releaseZoom, Idle,
     RestoreCamera},
    /* PickVisualiseBone */
    {Picking, CMD_VISUALISE, 0, STRING_PICK_VISUALISE, hover, armPick, pickBoneToVisualise, nullptr, refresh, Idle,
     Nothing},
    /* PickSelectUnlinked */
    {Picking, CMD_SELECT_UNLINKED, 0, STRING_PICK_SELECT_UNLINKED, hover, armPick, pickToSelectUnlinked, nullptr,
     refresh, Idle, Nothing},
    /* PickDeselectUnlinked */
    {Picking, CMD_DESELECT_UNLINKED, 0, STRING_PICK_DESELECT_UNLINKED, hover, armPick, pickToDeselectUnlinked, nullptr,
     refresh, Idle, Nothing},
};

const ModeBehaviour& behaviour(EditorMode mode) { return BEHAVIOURS[static_cast<int>(mode)]; }

}  // namespace

int modeButton(EditorMode mode) { return behaviour(mode).button; }

void showStatusString(int id) { showStatus("%s", loadResourceString(id)); }

void snapshotKeys() { platform::windowSystem().getKeyboardState(influenceEditor().input.keys); }

void armMode(EditorMode mode) {
  InfluenceEditor& ed = influenceEditor();
  ed.input.mode = mode;
  const ModeBehaviour& b = behaviour(mode);
  if (!b.arm) return;
  b.arm(ed);
  if (b.kind == ModeKind::Armed) {
    b.cursor();
    showStatusString(b.status);
  }
  platform::windowSystem().checkToolbarButton(ed.window.toolbar, b.button, true);
}

void cancelMode() {
  InfluenceEditor& ed = influenceEditor();
  const EditorMode mode = ed.input.mode;
  if (mode == EditorMode::Idle) return;
  endDragCapture();
  platform::windowSystem().checkToolbarButton(ed.window.toolbar, modeButton(mode), false);
  const OnCancel then = behaviour(mode).onCancel;
  setArrowCursor();
  showStatusString(STRING_BLANK);
  ed.input.mode = EditorMode::Idle;
  if (then == OnCancel::Nothing) return;
  ed.frame.cameraDrag = ed.frame.savedCameraDrag;
  clearAndRepaint();
  if (then == OnCancel::RestoreCamera)
    restoreCamera();
  else
    redraw(true);
}

void mouseMoved() {
  InfluenceEditor& ed = influenceEditor();
  const ModeBehaviour& b = behaviour(ed.input.mode);
  b.cursor();
  if (b.drag) b.drag(ed);
}

void leftPressed() {
  InfluenceEditor& ed = influenceEditor();
  // A press without the release of the last one: the drag goes on.
  if (const Action press = behaviour(ed.input.mode).press) press(ed);
}

void leftReleased() {
  InfluenceEditor& ed = influenceEditor();
  EditorInteraction& in = ed.input;
  const EditorMode mode = in.mode;
  const ModeBehaviour& b = behaviour(mode);
  // An armed tool waits for its press.
  if (!b.release) return;
  if (b.kind != ModeKind::Dragging) {
    b.release(ed);
    return;
  }
  // The drag is over: Idle again, the point at the release, the band or the
  // dimmed frame gone.
  endDragCapture();
  in.mode = EditorMode::Idle;
  in.pointX = in.mouseX;
  in.pointY = in.mouseY;
  setArrowCursor();
  showStatusString(STRING_BLANK);
  b.release(ed);
  // The mode has ended, and its button with it; sent as the button would send
  // it, with the mode Idle, the command arms the same tool again (checking the
  // button), so a drag tool stays until it is cancelled - or ends for good
  // when the scene has gone meanwhile.
  platform::windowSystem().checkToolbarButton(ed.window.toolbar, b.button, false);
  dispatchCommand(b.button);
}

void rightPressed() {
  InfluenceEditor& ed = influenceEditor();
  if (ed.input.mode != EditorMode::Idle) {
    // Command 0 does nothing but end the mode.
    dispatchCommand(0);
    return;
  }
  pickAtMouse(ed.input);
  showHotBone();
  if (ed.input.hotBone >= 0) {
    editHotBone(ed);
    setBoneCursor();
  } else {
    setArrowCursor();
  }
}

void rightReleased() {
  InfluenceEditor& ed = influenceEditor();
  if (ed.input.mode == EditorMode::Idle) refresh(ed);
}

namespace {

// Compared by bit patterns, so that every negative value shows as 0 too.
float shownValue(float v) { return floatBits(v) < floatBits(kFloor1e8) ? 0.0f : v; }

}  // namespace

void showHotBone() {
  const EditorInteraction& in = influenceEditor().input;
  SkelvaneWarp* warp = editState().editedWarp;
  INode* bone = warp && in.hotBone >= 0 ? warp->boneAt(in.hotBone) : nullptr;
  if (!bone) {
    showStatus("%s", loadResourceString(behaviour(in.mode).prompt));
    return;
  }
  float falloff = 1.0f, strength = 1.0f;
  if (const BoneInfluence* r = lookupInfluence(warp->influenceTable(), bone)) {
    falloff = r->falloff;
    strength = r->strength;
  }
  showStatus(loadResourceString(STRING_HOT_BONE), nodeName(bone), shownValue(falloff) * 100.0f, shownValue(strength));
}

}  // namespace skelvane
