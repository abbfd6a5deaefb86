/*
 * Shared steps under the press, move, release and cancel handlers, all working on the one
 * influenceEditor() state. The mouse position and the last key snapshot are read from there, and
 * hotBone is kept there as the link between picking a bone, the status line and the influence
 * dialog.
 */
#include "editor/modes_support.h"

#include <cstdint>

#include "editor/bone_pick.h"
#include "editor/editorids.h"
#include "editor/influence_dialog.h"
#include "editor/snapshot.h"
#include "editor/statusline.h"
#include "platform/windowsystem.h"
#include "ui/cursors.h"
#include "ui/messages.h"
#include "panel/labels.h"

int modeButton(EditorMode mode) {
  switch (mode) {
    case EditorMode::PanArmed:
    case EditorMode::PanDrag:
      return CMD_PAN;
    case EditorMode::RotateArmed:
    case EditorMode::RotateDrag:
      return CMD_ROTATE;
    case EditorMode::ZoomArmed:
    case EditorMode::ZoomDrag:
      return CMD_ZOOM;
    case EditorMode::ZoomRegionArmed:
    case EditorMode::ZoomRegionDrag:
      return CMD_ZOOM_REGION;
    case EditorMode::RegionArmed:
    case EditorMode::RegionDrag:
      return CMD_SELECT_BY_REGION;
    case EditorMode::PickEditBone:
      return CMD_EDIT_INTERACTIVELY;
    case EditorMode::PickVisualiseBone:
      return CMD_VISUALISE;
    case EditorMode::PickSelectUnlinked:
      return CMD_SELECT_UNLINKED;
    case EditorMode::PickDeselectUnlinked:
      return CMD_DESELECT_UNLINKED;
    default:
      return 0;
  }
}

void showStatusString(int id) { showStatus("%s", loadResourceString(id)); }

void setCircleCursor() {
  const InfluenceEditor& ed = influenceEditor();
  // The squared distance is compared with the squared radius in 64 bits, which needs no root and
  // keeps the products from overflowing an int. With radius 50, an offset of (30, 40) gives 2500
  // against 2500, so the rim still counts as inside.
  const int64_t dx = ed.mouseX - ed.rotateCenterX, dy = ed.mouseY - ed.rotateCenterY;
  const int64_t r = ed.rotateRadius;
  if (dx * dx + dy * dy > r * r)
    setTwistCursor();
  else
    setRotateCursor();
}

void hover() {
  InfluenceEditor& ed = influenceEditor();
  const int hit = pickBone(ed.mouseX, ed.mouseY);
  if (hit >= 0)
    setBoneCursor();
  else
    setArrowCursor();
  // The status line is rewritten only on a change, while the cursor is set on each move. The -2
  // stored by armMode forces the first rewrite.
  if (hit != ed.hotBone) {
    ed.hotBone = hit;
    showHotBone();
  }
}

void refresh() {
  InfluenceEditor& ed = influenceEditor();
  ed.hotBone = pickBone(ed.mouseX, ed.mouseY);
  showHotBone();
  if (ed.hotBone >= 0)
    setBoneCursor();
  else
    setArrowCursor();
}

void repaintAll() { platform::windowSystem().invalidateRect(influenceEditor().editorWindow, nullptr, false); }

void snapshotKeys() { platform::windowSystem().getKeyboardState(influenceEditor().keys); }

// Reads the last snapshot and not the live keyboard, so snapshotKeys must run first.
bool keyDown(int key) { return (influenceEditor().keys[key] & platform::KEY_DOWN) != 0; }

void beginDragCapture() { platform::windowSystem().setCapture(influenceEditor().editorWindow); }

void endDragCapture() {
  platform::WindowSystem& ws = platform::windowSystem();
  const platform::Window w = influenceEditor().editorWindow;
  // Capture held by another window is left alone, so cancelMode can call this for modes that never
  // began a drag.
  if (w && ws.getCapture() == w) ws.releaseCapture();
}

void editHotBone() {
  InfluenceEditor& ed = influenceEditor();
  // Any result but 1 leaves the deformation and scene as they are.
  if (editInfluence(ed.hotBone, ed.editorWindow) == 1) {
    refreshDeformation(nullptr);
    rebuildScene(true);
  }
  showHotBone();
}
