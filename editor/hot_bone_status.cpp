// The status line for the bone under the cursor, or the active pick tool's prompt.
#include "deform/floats.h"
#include "deform/influence.h"
#include "editor/bone_pick.h"
#include "editor/statusline.h"
#include "host/nodeops.h"
#include "ui/messages.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace {

// Compared by bit patterns, so that every negative value shows as 0 too.
float shownValue(float v) { return floatBits(v) < floatBits(kFloor1e8) ? 0.0f : v; }

// Modes other than the four bone picks get the blank text, which replaces whatever the line showed
// before.
int promptFor(EditorMode mode) {
  switch (mode) {
    case EditorMode::PickEditBone:
      return STRING_PICK_EDIT;
    case EditorMode::PickVisualiseBone:
      return STRING_PICK_VISUALISE;
    case EditorMode::PickSelectUnlinked:
      return STRING_PICK_SELECT_UNLINKED;
    case EditorMode::PickDeselectUnlinked:
      return STRING_PICK_DESELECT_UNLINKED;
    default:
      return STRING_BLANK;
  }
}

}  // namespace

void showHotBone() {
  const InfluenceEditor& ed = influenceEditor();
  SkelvaneWarp* warp = editedWarp;
  // Both negative values of hotBone, none and not yet known, end up at the prompt, as does an
  // empty slot in the bone list.
  INode* bone = warp && ed.hotBone >= 0 ? warp->boneAt(ed.hotBone) : nullptr;
  if (!bone) {
    showStatus("%s", loadResourceString(promptFor(ed.mode)));
    return;
  }
  // A bone without a stored record is shown with these defaults, as 100 percent and 1.
  float falloff = 1.0f, strength = 1.0f;
  if (const BoneInfluence* r = findInfluence(warp->influenceTable(), bone, false)) {
    falloff = r->falloff;
    strength = r->strength;
  }
  // The resource text is itself the format, so string 73 must take a string and then two
  // floating-point values, in this order. A falloff of 0.25 is passed as 25.
  showStatus(loadResourceString(STRING_HOT_BONE), nodeName(bone), shownValue(falloff) * 100.0f, shownValue(strength));
}
