/*
 * Changes either the whole vertex selection or the mesh drawing flag, then redraws; without a mesh
 * it shows a message and touches neither.
 */
#include "editor/vertexcommand.h"

#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

void vertexCommand(VertexOp op) {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.sceneMesh) {
    showMessage(ed.editorWindow, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BOUND_MESH));
    return;
  }
  if (op == VertexOp::ToggleMesh) {
    ed.drawMesh = 1 - ed.drawMesh;
  } else {
    for (int i = 0; i < ed.vertexSelectedCount; ++i) {
      uint8_t& v = ed.vertexSelected[i];
      // Inverting by 1 - v relies on every flag being 0 or 1.
      v = op == VertexOp::SelectAll ? 1 : op == VertexOp::DeselectAll ? 0 : 1 - v;
    }
  }
  redraw(true);
}
