// Selecting and deselecting the vertices in the zones of the selected bones.
#include "editor/drawing.h"
#include "editor/editorstate.h"
#include "editor/passes.h"
#include "editor/passes_setup.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

int selectByZone(int select) {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.boneBoxes || !ed.sceneMesh || !ed.drawMesh) return 0;
  // The selection has one entry per snapshot vertex; anything else is no selection to change.
  if (!ed.vertexSelected || ed.vertexSelectedCount < ed.sceneMesh->vertexCount) return 0;
  EditorPass pass;
  if (!beginEditorPass(pass, -1)) return 0;
  const int nb = pass.bones.boneCount();
  int selectedBones = 0;
  for (int j = 0; j < nb; ++j) selectedBones += pass.bones.bone(j).selected;
  if (selectedBones == 0) {
    showMessage(ed.editorWindow, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BONES_SELECTED));
    return 0;
  }

  const uint8_t flag = select ? 1 : 0;
  if (ed.keys[platform::KEY_SHIFT] & platform::KEY_DOWN)
    for (int i = 0; i < pass.pointCount; ++i) ed.vertexSelected[i] = 1 - flag;
  pass.forEachPoint([&](int i, const float* weights) {
    const int best = dominantBone(weights, nb, -1);
    if (best >= 0 && pass.bones.bone(best).selected) ed.vertexSelected[i] = flag;
  });
  redraw(true);
  return 1;
}
