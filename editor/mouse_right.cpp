/*
 * Gives the right button two roles: with a tool active it cancels the tool, and in Idle it opens
 * the influence dialog for the bone under the cursor.
 */
#include "editor/bone_pick.h"
#include "editor/commands.h"
#include "editor/modes.h"
#include "editor/modes_support.h"
#include "ui/cursors.h"

void rightPressed() {
  InfluenceEditor& ed = influenceEditor();
  if (ed.mode != EditorMode::Idle) {
    // Command 0 does nothing but end the mode.
    dispatchCommand(0);
    return;
  }
  ed.hotBone = pickBone(ed.mouseX, ed.mouseY);
  showHotBone();
  if (ed.hotBone >= 0) {
    editHotBone();
    setBoneCursor();
  } else {
    setArrowCursor();
  }
}

void rightReleased() {
  // After a press that cancelled a pick tool, this replaces the hotBone left over from it.
  if (influenceEditor().mode == EditorMode::Idle) refresh();
}
