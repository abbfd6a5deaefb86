// The editor's command dispatch: the commands that act already, and the
// numbers that do nothing.
#include <gtest/gtest.h>

#include "editor/camera.h"
#include "editor/editorids.h"
#include "editor/editorwindow.h"
#include "editor_fixture.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

// The base of these tests: open() brings up the editor over two bones, with a bound square if
// asked, then empties the messages and notes the paint count, so what a test finds afterwards
// comes from its own commands. click() goes through the toolbar. Tests call dispatchCommand
// directly where the button is disabled, such as the mesh button without a mesh.
class EditorCommands : public EditorTest {
 protected:
  void open(bool withMesh) {
    makeBones(2);
    // The mesh has to be bound before the editor opens, because opening takes the snapshot that
    // the mesh commands work on.
    if (withMesh) bindSquare();
    ASSERT_EQ(showEditor(), 1);
    ws.clearMessages();
    // The paints that opening itself caused are delivered first, so they fall into the baseline
    // and redrawn() doesn't report them.
    paintsBefore = settledPaints();
  }
  void click(int command) { ws.clickToolbarButton(ed().window.toolbar, command, 0); }
  // Whether anything was marked or painted since open.
  bool redrawn() { return settledPaints() != paintsBefore; }

  int paintsBefore = 0;
};

TEST_F(EditorCommands, DrawBonesWithoutAMeshDoesNothing) {
  open(false);
  click(CMD_DRAW_BONES);
  // With no mesh to swap to, the click can't turn the bones off: the flag stays 1 and the button
  // stays checked.
  EXPECT_EQ(ed().frame.drawBones, 1);
  EXPECT_EQ(ed().frame.drawMesh, 0);
  EXPECT_FALSE(redrawn());
  EXPECT_TRUE(ws.isToolbarButtonChecked(ed().window.toolbar, CMD_DRAW_BONES));
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(EditorCommands, DrawBonesWithAMeshSwapsToTheMesh) {
  open(true);
  ASSERT_EQ(ed().frame.drawMesh, 0);
  click(CMD_DRAW_BONES);
  EXPECT_EQ(ed().frame.drawBones, 0);
  EXPECT_EQ(ed().frame.drawMesh, 1);
  EXPECT_FALSE(ws.isToolbarButtonChecked(ed().window.toolbar, CMD_DRAW_BONES));
  EXPECT_TRUE(ws.isToolbarButtonChecked(ed().window.toolbar, CMD_DRAW_MESH));
  EXPECT_TRUE(redrawn());
  // The swap goes one way. This click turns the bones back on but leaves the mesh drawn, so both
  // flags end at 1.
  click(CMD_DRAW_BONES);
  EXPECT_EQ(ed().frame.drawBones, 1);
  EXPECT_EQ(ed().frame.drawMesh, 1);
}

TEST_F(EditorCommands, DrawMeshOffWhileBonesAreOffTurnsTheBonesOn) {
  open(true);
  // The flags are written directly, which doesn't touch the toolbar. The mesh button is enabled
  // anyway, since it depends on a mesh existing and not on this flag.
  ed().frame.drawMesh = 1;
  ed().frame.drawBones = 0;
  click(CMD_DRAW_MESH);
  EXPECT_EQ(ed().frame.drawMesh, 0);
  EXPECT_EQ(ed().frame.drawBones, 1);
  EXPECT_TRUE(ws.isToolbarButtonChecked(ed().window.toolbar, CMD_DRAW_BONES));
  EXPECT_FALSE(ws.isToolbarButtonChecked(ed().window.toolbar, CMD_DRAW_MESH));
}

TEST_F(EditorCommands, DrawMeshWithoutAMeshTellsSoAndStillTurnsTheBonesOn) {
  open(false);
  ed().frame.drawBones = 0;
  // Without a mesh the toolbar disables this button, so the command is dispatched directly.
  dispatchCommand(CMD_DRAW_MESH);
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages()[0].caption, "No bound mesh");
  EXPECT_EQ(ws.messages()[0].text, "Choose bound node first");
  // The message doesn't end the command early: with no mesh drawn, the bones are still switched
  // on.
  EXPECT_EQ(ed().frame.drawBones, 1);
  EXPECT_EQ(ed().frame.drawMesh, 0);
}

TEST_F(EditorCommands, VertexCommandsSelectDeselectAndInvert) {
  open(true);
  click(CMD_DRAW_BONES);  // shows the mesh: the vertex buttons are enabled with it
  ASSERT_EQ(ed().frame.drawMesh, 1);
  // The click on the bones button has already redrawn the window, so the baseline is taken again.
  // Otherwise that paint alone would satisfy the last check.
  paintsBefore = settledPaints();
  // One of the square's four vertices is selected, so the inversion must turn 0,0,1,0 into
  // 1,1,0,1.
  ed().snapshot.vertexSelected[2] = 1;
  click(CMD_INVERT_VERTICES);
  EXPECT_EQ(std::vector<uint8_t>(ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.data() + 4),
            (std::vector<uint8_t>{1, 1, 0, 1}));
  click(CMD_DESELECT_ALL_VERTICES);
  EXPECT_EQ(std::vector<uint8_t>(ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.data() + 4),
            (std::vector<uint8_t>{0, 0, 0, 0}));
  click(CMD_SELECT_ALL_VERTICES);
  EXPECT_EQ(std::vector<uint8_t>(ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.data() + 4),
            (std::vector<uint8_t>{1, 1, 1, 1}));
  EXPECT_TRUE(redrawn());
}

TEST_F(EditorCommands, VertexCommandsWithoutAMeshOnlyTellSo) {
  open(false);
  for (int command : {CMD_SELECT_ALL_VERTICES, CMD_DESELECT_ALL_VERTICES, CMD_INVERT_VERTICES}) {
    // Cleared in each round, so that a count of one belongs to this command alone.
    ws.clearMessages();
    dispatchCommand(command);
    ASSERT_EQ(ws.messages().size(), 1u) << command;
    EXPECT_EQ(ws.messages()[0].text, "Choose bound node first");
    EXPECT_FALSE(ed().snapshot.mesh);
    EXPECT_TRUE(ed().snapshot.vertexSelected.empty());
  }
}

TEST_F(EditorCommands, VertexDisplayModeAlternatesAndRedraws) {
  open(true);
  click(CMD_DRAW_BONES);
  paintsBefore = settledPaints();
  click(CMD_VERTEX_DISPLAY_MODE);
  EXPECT_EQ(ed().frame.vertexMarks, VertexMarks::Large);
  EXPECT_TRUE(redrawn());
  dispatchCommand(CMD_VERTEX_DISPLAY_MODE);
  EXPECT_EQ(ed().frame.vertexMarks, VertexMarks::Small);
}

TEST_F(EditorCommands, ViewMenuItemsSelectTheirView) {
  open(false);
  for (int index = 0; index < 7; ++index) {
    // The clicks run through indices 0 to 6, and the inner loop checks all seven items, so the
    // item of the previous view must have lost its mark.
    ws.clickMenuItem(ed().window.handle, VIEW_COMMAND_FRONT + index);
    EXPECT_EQ(ed().camera.viewIndex, index);
    for (int c = VIEW_COMMAND_FRONT; c <= VIEW_COMMAND_USER; ++c)
      EXPECT_EQ(ws.isMenuItemChecked(ed().window.handle, c), c == VIEW_COMMAND_FRONT + index);
  }
}

TEST_F(EditorCommands, TheViewIndexPersistsToTheNextOpening) {
  open(false);
  ws.clickMenuItem(ed().window.handle, VIEW_COMMAND_FRONT + 4);
  closeEditor();
  ASSERT_EQ(showEditor(), 1);
  EXPECT_EQ(ed().camera.viewIndex, 4);
  EXPECT_TRUE(ws.isMenuItemChecked(ed().window.handle, VIEW_COMMAND_FRONT + 4));
  // The User item is the one checked at a first opening, so finding it unchecked shows that the
  // new menu was marked from the kept index.
  EXPECT_FALSE(ws.isMenuItemChecked(ed().window.handle, VIEW_COMMAND_USER));
}

TEST_F(EditorCommands, NumbersWithoutAnActionDoNothing) {
  open(true);
  // A drawn mesh and one selected vertex differ from the state after opening, so a command that
  // reset either of them would be noticed.
  ed().frame.drawMesh = 1;
  ed().snapshot.vertexSelected[0] = 1;
  const std::vector<uint8_t> selection(ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.data() + 4);
  const int viewIndex = ed().camera.viewIndex;
  // The first seven lie inside the toolbar's range of 1042 to 1076 but belong to no button; 1041
  // and 1077 lie just outside it.
  for (int command : {1049, 1050, 1060, 1062, 1063, 1065, 1070, 40004, 0, 1041, 1077, 40012}) {
    dispatchCommand(command);
    EXPECT_EQ(ed().frame.drawMesh, 1) << command;
    EXPECT_EQ(ed().frame.drawBones, 1) << command;
    EXPECT_EQ(ed().frame.vertexMarks, VertexMarks::Small) << command;
    EXPECT_EQ(ed().camera.viewIndex, viewIndex) << command;
    EXPECT_EQ(std::vector<uint8_t>(ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.data() + 4),
              selection)
        << command;
    EXPECT_TRUE(editState().editorOpen) << command;
  }
  EXPECT_FALSE(redrawn());
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(EditorCommands, ActivationRebuildsTheSceneKeepingTheSelection) {
  scene::Node* b = boxBone("A", {0, 0, 0}, {1, 1, 1});
  setBones({b});
  bindSquare();
  ASSERT_EQ(showEditor(), 1);
  ed().snapshot.vertexSelected[3] = 1;
  b->setLocalTM(TransMatrix({0, 0, 5}));
  // The main window takes the foreground first, so that the next call activates the editor anew.
  ws.setForegroundWindow(mainWindow);
  ws.setForegroundWindow(ed().window.handle);
  // The box reaches 1 below its centre, so moving the bone to z = 5 puts its first corner at 5 - 1
  // = 4.
  EXPECT_NEAR(ed().snapshot.bones->vertices[0].z, 4, 1e-4f);
  EXPECT_EQ(ed().snapshot.vertexSelected[3], 1);
}

TEST_F(EditorCommands, StatusLineShowsFormattedText) {
  open(false);
  EXPECT_EQ(statusText(), "");
  // %g drops trailing zeros, so 100.0 appears as "100" while 1.5 stays as it is.
  showStatus("%s  Falloff=%g  Strength=%g", "Bone0", 100.0, 1.5);
  EXPECT_EQ(statusText(), "Bone0  Falloff=100  Strength=1.5");
  // A text longer than the buffer is cut to 1023 characters.
  showStatus("%s", std::string(1500, 'x').c_str());
  EXPECT_EQ(statusText(), std::string(1023, 'x'));
}

TEST_F(EditorCommands, StatusBarSpansTheClientWidth) {
  open(false);
  platform::Rect client{}, bar{};
  ASSERT_TRUE(ws.getClientRect(ed().window.handle, client));
  ASSERT_TRUE(ws.getWindowRect(ed().window.statusBar, bar));
  // A client rectangle starts at 0, so its right edge is also its width.
  EXPECT_EQ(bar.right - bar.left, client.right);
}

}  // namespace
