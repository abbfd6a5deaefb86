#include "editor/influence_dialog.h"

#include <cstdio>

#include "deform/floats.h"
#include "deform/influence.h"
#include "editor/editorstate.h"
#include "editor/influence_dialog_proc.h"
#include "host/nodeops.h"
#include "platform/resources.h"
#include "ui/messages.h"
#include "ui/module_instance.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace {

// Below 1e-8 by the bit patterns read as signed integers, so that every
// negative value, -0 included, counts as below.
float zeroBelowFloor(float v) { return floatBits(v) < floatBits(kFloor1e8) ? 0.0f : v; }

void apply(const InfluenceDialogState& st, InfluenceTable* table, INode* bone) {
  BoneInfluence* r = findInfluence(table, bone, true);
  if (!r) return;
  if (st.applyFalloff) r->falloff = st.dialogFalloff;
  if (st.applyStrength) r->strength = st.dialogStrength;
  storeInfluence(table, bone, r);
}

bool isSelected(InfluenceTable* table, INode* bone) {
  const BoneInfluence* r = findInfluence(table, bone, false);
  return r && r->selected;
}

}  // namespace

InfluenceDialogState& influenceDialogState() {
  static InfluenceDialogState state;
  return state;
}

int editInfluence(int bone, platform::Window owner) {
  SkelvaneWarp* warp = editedWarp;
  if (!warp) return 0;
  if (!owner) owner = influenceEditor().editorWindow;
  InfluenceDialogState& st = influenceDialogState();
  InfluenceTable* table = warp->influenceTable();

  INode* node = nullptr;
  float falloff = 1.0f, strength = 1.0f;
  if (bone >= 0) {
    node = warp->boneAt(bone);
    if (!node) return 0;
    if (const BoneInfluence* r = findInfluence(table, node, false)) {
      falloff = r->falloff;
      strength = r->strength;
    }
    // A name of more than 255 characters keeps its first 255 in the label.
    std::snprintf(st.dialogLabel, sizeof st.dialogLabel, "%s", nodeName(node));
  } else {
    // The last selected bone in index order supplies the values shown.
    int selected = 0;
    for (int i = 0; i < warp->boneCount(); ++i) {
      const BoneInfluence* r = findInfluence(table, warp->boneAt(i), false);
      if (!r || !r->selected) continue;
      ++selected;
      falloff = r->falloff;
      strength = r->strength;
    }
    if (selected == 0) {
      showMessage(owner, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BONES_SELECTED));
      return 0;
    }
    std::snprintf(st.dialogLabel, sizeof st.dialogLabel, "%d / %d", selected, warp->boneCount());
  }
  st.dialogFalloff = zeroBelowFloor(falloff) * 100.0f;
  st.dialogStrength = zeroBelowFloor(strength);

  const platform::DialogTemplate* dialog = platform::findDialog(moduleInstance(), INFLUENCE_DIALOG);
  if (!dialog) return 0;
  if (platform::windowSystem().dialogBox(moduleInstance(), *dialog, owner, influenceDialogProcedure()) != 1)
    return 0;

  st.dialogFalloff = zeroBelowFloor(static_cast<float>(st.dialogFalloff * 0.01));
  st.dialogStrength = zeroBelowFloor(st.dialogStrength);
  if (bone >= 0) {
    apply(st, table, node);
  } else {
    for (int i = 0; i < warp->boneCount(); ++i) {
      INode* b = warp->boneAt(i);
      if (isSelected(table, b)) apply(st, table, b);
    }
  }
  return 1;
}
