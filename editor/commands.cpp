/*
 * Runs one editor command by number through a single switch, after leaving any mode that was
 * active. The camera tools and bone picks only arm a mode, and the work itself follows from later
 * input. Selection commands change their state and most redraw here, while edits that alter
 * influence data end in influenceChanged. Whether bone boxes and a mesh exist is sampled once, and
 * commands that need them fall through without effect when they are missing.
 */
#include "editor/commands.h"

#include "editor/bone_selection.h"
#include "editor/camera.h"
#include "editor/camera_views.h"
#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "editor/editorwindow.h"
#include "editor/exclusion.h"
#include "editor/influence_dialog.h"
#include "editor/modes.h"
#include "editor/passes.h"
#include "editor/snapshot.h"
#include "editor/toolbar.h"
#include "editor/vertexcommand.h"
#include "panel/choosers.h"
#include "panel/labels.h"

namespace {

// Fills ed.keys in one go, before the selection call that follows it, so the key state belongs to
// the moment of the command.
void snapshotKeys(InfluenceEditor& ed) { platform::windowSystem().getKeyboardState(ed.keys); }

// After a change of influence data: the object's dependents evaluate again and the scene follows.
void influenceChanged() {
  refreshDeformation(nullptr);
  rebuildScene(true);
}

// Keeps at least one of drawBones and drawMesh set: hiding the bones switches the mesh on in the
// same step, and the DRAW_MESH command does the reverse.
void toggleDrawBones(InfluenceEditor& ed) {
  if (ed.drawBones) {
    // Hiding the bones with nothing else to draw would leave an empty view.
    if (!ed.sceneMesh) return;
    ed.drawMesh = 1;
    ed.drawBones = 0;
  } else {
    ed.drawBones = 1;
  }
  updateToolbar();
  redraw(true);
}

}  // namespace

void dispatchCommand(int command) {
  InfluenceEditor& ed = influenceEditor();
  if (ed.mode != EditorMode::Idle) cancelMode();
  // Read after cancelMode, so the flags describe the state the command will really work on.
  const bool scene = ed.boneBoxes != nullptr;
  const bool mesh = ed.sceneMesh != nullptr;
  switch (command) {
    case CMD_ZOOM:
      if (scene) armMode(EditorMode::ZoomArmed);
      break;
    case CMD_ZOOM_EXTENT:
      zoomExtents();
      break;
    case CMD_ROTATE:
      if (scene) armMode(EditorMode::RotateArmed);
      break;
    case CMD_PAN:
      if (scene) armMode(EditorMode::PanArmed);
      break;
    case CMD_ZOOM_REGION:
      if (scene) armMode(EditorMode::ZoomRegionArmed);
      break;
    case CMD_EDIT_INTERACTIVELY:
      if (scene) armMode(EditorMode::PickEditBone);
      break;
    case CMD_VISUALISE:
      if (scene) armMode(EditorMode::PickVisualiseBone);
      break;
    case CMD_SELECT_BY_REGION:
      armMode(EditorMode::RegionArmed);
      break;
    case CMD_SELECT_UNLINKED:
      if (scene) armMode(EditorMode::PickSelectUnlinked);
      break;
    case CMD_DESELECT_UNLINKED:
      if (scene) armMode(EditorMode::PickDeselectUnlinked);
      break;

    case CMD_SELECT_ALL_BONES:
      selectAllBones();
      redraw(true);
      break;
    case CMD_DESELECT_ALL_BONES:
      deselectAllBones();
      redraw(true);
      break;
    case CMD_INVERT_BONES:
      invertBones();
      redraw(true);
      break;
    case CMD_SELECT_BONES_FROM_LIST:
      if (chooseGroupBones()) redraw(true);
      break;
    case CMD_EDIT_INFLUENCE:
      // Only a result of 1 counts as a change; any other skips the costly evaluation and rebuild.
      if (editInfluence(-1, ed.editorWindow) == 1) influenceChanged();
      break;

    case CMD_EXCLUDE:
      if (scene && mesh) {
        applyExclusion(ExclusionOp::Exclude);
        influenceChanged();
      }
      break;
    case CMD_INCLUDE:
      if (scene && mesh) {
        applyExclusion(ExclusionOp::Include);
        influenceChanged();
      }
      break;
    case CMD_SELECT_EXCLUDED:
      if (scene && mesh) {
        snapshotKeys(ed);
        applyExclusion(ExclusionOp::SelectExcluded);
        redraw(true);
      }
      break;
    case CMD_EXCLUDE_UNLINKED:
      if (scene && mesh) {
        excludeUnlinked();
        influenceChanged();
      }
      break;
    case CMD_RESET_EXCLUSION:
      if (scene && resetExclusion() == 1) influenceChanged();
      break;
    case CMD_ZONE_SELECT:
    case CMD_ZONE_DESELECT:
      snapshotKeys(ed);
      selectByZone(command == CMD_ZONE_SELECT ? 1 : 0);
      break;

    case CMD_SELECT_ALL_VERTICES:
      vertexCommand(VertexOp::SelectAll);
      break;
    case CMD_DESELECT_ALL_VERTICES:
      vertexCommand(VertexOp::DeselectAll);
      break;
    case CMD_INVERT_VERTICES:
      vertexCommand(VertexOp::Invert);
      break;
    case CMD_DRAW_MESH:
      vertexCommand(VertexOp::ToggleMesh);
      // Turning the mesh off brings the bones back, so the view is not left with both switched
      // off.
      if (!ed.drawMesh) ed.drawBones = 1;
      updateToolbar();
      break;
    case CMD_DRAW_BONES:
      toggleDrawBones(ed);
      break;
    case CMD_VERTEX_DISPLAY_MODE:
      // Swaps 1 and 2: 3 - 1 gives 2, and 3 - 2 gives 1. The value serves as the pixel radius of
      // the selected vertex marks, so it must start as one of these two.
      ed.vertexDisplayMode = 3 - ed.vertexDisplayMode;
      redraw(true);
      break;

    case CMD_CLOSE:
      closeEditor();
      break;
    default:
      // The seven view commands, 40005 to 40011, are contiguous and pass through unchanged; other
      // unknown numbers end here.
      if (command >= VIEW_COMMAND_FRONT && command <= VIEW_COMMAND_USER) selectView(command);
      break;
  }
}
