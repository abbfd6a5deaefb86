// A left click on a bone, its effect chosen by the modifier keys.
#include "editor/bone_pick.h"
#include "editor/bone_selection.h"

namespace {
bool down(const InfluenceEditor& ed, int key) { return (ed.keys[key] & platform::KEY_DOWN) != 0; }
}  // namespace

void boneClick(int bone) {
  const InfluenceEditor& ed = influenceEditor();
  // Shift counts only together with Ctrl or Alt, and Alt is asked first, so that it wins over Ctrl.
  const bool shift = down(ed, platform::KEY_SHIFT);
  if (down(ed, platform::KEY_ALT)) {
    if (shift)
      selectOnly(bone, 0);
    else
      setBoneSelection(bone, BoneSelect::Deselect);
  } else if (down(ed, platform::KEY_CONTROL)) {
    if (shift)
      selectOnly(bone, 1);
    else
      setBoneSelection(bone, BoneSelect::Select);
  } else {
    setBoneSelection(bone, BoneSelect::Toggle);
  }
}
