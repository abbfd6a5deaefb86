// The editor's toolbar: its buttons, their states and their tooltips.
#include <gtest/gtest.h>

#include <set>

#include "editor/editorids.h"
#include "editor/editorwindow.h"
#include "editor_fixture.h"

using namespace skelvane;

namespace {

using EditorToolbar = EditorTest;

// Position, command and tooltip of every entry; command 0 is a separator.
struct Entry {
  int command;
  // Null only for separators.
  const char* tooltip;
};
// The order matters: an entry's index is its position on the toolbar and, for a button, its image
// number too. Tooltips are compared exactly, including the trailing space of "Select unlinked ".
const Entry ENTRIES[33] = {
    {1042, "Zoom"},
    {1064, "Zoom region"},
    {1043, "Zoom extent"},
    {1044, "Rotate viewport"},
    {1045, "Pan (move) viewport"},
    {0, nullptr},
    {1046, "Select all bones"},
    {1047, "Deselect all bones"},
    {1048, "Invert bones' selection"},
    {1074, "Select unlinked "},
    {1075, "Deselect unlinked"},
    {1051, "Select bones from list"},
    {0, nullptr},
    {1052, "Edit bones' influence interactively"},
    {1053, "Edit influence of selected bones"},
    {1069, "Visualize bone's influence"},
    {0, nullptr},
    {1057, "Select all vertices"},
    {1058, "Deselect all vertices"},
    {1059, "Invert vertices' selection"},
    {1071, "Select vertices by region"},
    {1066, "Select vertices in the zone(s) of selected bone(s) (Shift=only)"},
    {1067, "Deselect vertices in the zone(s) of selected bone(s) (Shift=only)"},
    {0, nullptr},
    {1054, "Exclude selected vertices from selected bones"},
    {1055, "Include selected vertices into selected bones"},
    {1056, "Select vertices excluded from selected bones (Shift=only)"},
    {1076, "Exclude unlinked from selected bones"},
    {1072, "Reset exclusion"},
    {0, nullptr},
    {1068, "Draw bones on/off"},
    {1061, "Draw mesh on/off"},
    {1073, "Toggle vertex display mode"},
};
// The numbers between 1042 and 1076 that have no entry in the table above.
constexpr int NO_BUTTON[] = {1049, 1050, 1060, 1062, 1063, 1065, 1070};

TEST_F(EditorToolbar, TheButtonTableHas33EntriesWithTheirImages) {
  // The table can be filled without a window, so this test opens no editor.
  buildToolbarButtons();
  for (int i = 0; i < 33; ++i) {
    const platform::ToolbarButton& b = ed().window.toolbarButtons[i];
    const bool separator = ENTRIES[i].command == 0;
    EXPECT_EQ(b.command, ENTRIES[i].command) << i;
    // Separators use image 0 but still take up a number: command 1046 at position 6 has image 6,
    // although only five buttons come before it.
    EXPECT_EQ(b.image, separator ? 0 : i) << i;
    EXPECT_EQ(b.style, separator ? platform::TOOLSTYLE_SEPARATOR : platform::TOOLSTYLE_BUTTON) << i;
    EXPECT_EQ(b.state, platform::TOOLBUTTON_ENABLED) << i;
    EXPECT_EQ(b.data, 0) << i;
    EXPECT_EQ(b.stringIndex, 0) << i;
  }
}

TEST_F(EditorToolbar, TooltipsComeByCommandNumber) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  for (const Entry& e : ENTRIES) {
    if (!e.command) continue;
    EXPECT_EQ(ws.hoverToolbarButton(ed().window.toolbar, e.command), e.tooltip) << e.command;
  }
}

TEST_F(EditorToolbar, NumbersWithoutAButtonOfferNoTooltip) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  std::vector<int> asked(std::begin(NO_BUTTON), std::end(NO_BUTTON));
  // Numbers just below and just above the toolbar's range are asked for too, along with 0, which
  // marks separators in the table.
  asked.insert(asked.end(), {0, 1041, 1077, 40003});
  for (int command : asked) {
    platform::WindowEvent e{platform::EventKind::TooltipRequest};
    e.command = command;
    // The request is answered with 1 even when there is no text, so the null tooltip is what tells
    // an unknown number apart.
    EXPECT_EQ(editorWindowHandler()->handle(ed().window.handle, e), 1);
    EXPECT_EQ(e.tooltip, nullptr) << command;
  }
}

// The enable and check states expected by the bones flag B, whether a
// mesh exists and the mesh flag; M = a mesh exists and its flag is set.
struct States {
  // Both sets hold command numbers. A command missing from a set is expected to be disabled or
  // unchecked.
  std::set<int> enabled, checked;
};
// With bones on and a mesh that exists but isn't drawn, m is false. The mesh button, the bone
// buttons and 1076 are then enabled, the vertex buttons are not, and only 1068 is checked.
States expectedStates(bool b, bool meshExists, bool drawMesh) {
  const bool m = meshExists && drawMesh;
  States s;
  // These seven are enabled in every state.
  s.enabled = {1042, 1043, 1044, 1045, 1064, 1072, 1068};
  auto add = [&](bool when, std::initializer_list<int> list) {
    if (when) s.enabled.insert(list);
  };
  add(meshExists, {1061});
  add(m, {1057, 1058, 1059, 1071, 1073});
  // These need the bones and the mesh drawn together; either one alone leaves them disabled.
  add(b && m, {1054, 1055, 1056, 1066, 1067, 1069});
  add(b, {1046, 1047, 1048, 1051, 1052, 1053, 1074, 1075});
  // Here the mesh only has to exist, so unlike the group above this button stays enabled while the
  // mesh is hidden.
  add(b && meshExists, {1076});
  if (b) s.checked.insert(1068);
  // A mesh flag left set without a mesh doesn't check the button, because m is false then.
  if (m) s.checked.insert(1061);
  return s;
}

TEST_F(EditorToolbar, StatesFollowTheDrawFlagsAndTheMesh) {
  makeBones(1);
  for (bool meshExists : {false, true}) {
    // Bound before the opening, so that the new snapshot contains the mesh. The round without a
    // mesh has to come first, as the binding isn't undone.
    if (meshExists) bindSquare();
    ASSERT_EQ(showEditor(), 1);
    ASSERT_EQ(ed().snapshot.mesh.has_value(), meshExists);
    for (bool b : {false, true})
      for (bool drawMesh : {false, true}) {
        ed().frame.drawBones = b;
        ed().frame.drawMesh = drawMesh;
        // Writing the flags doesn't change the buttons, so the toolbar has to be updated before
        // its states are read.
        updateToolbar();
        const States want = expectedStates(b, meshExists, drawMesh);
        for (const Entry& e : ENTRIES) {
          if (!e.command) continue;
          EXPECT_EQ(ws.isToolbarButtonEnabled(ed().window.toolbar, e.command), want.enabled.count(e.command) == 1)
              << e.command << " bones " << b << " mesh " << meshExists << " drawMesh " << drawMesh;
          EXPECT_EQ(ws.isToolbarButtonChecked(ed().window.toolbar, e.command), want.checked.count(e.command) == 1)
              << e.command << " bones " << b << " mesh " << meshExists << " drawMesh " << drawMesh;
        }
      }
    // The next round needs a new opening, which answers 1 and takes a snapshot with the mesh.
    closeEditor();
  }
}

TEST_F(EditorToolbar, OpeningSetsTheStates) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  // Bones drawn, no mesh.
  EXPECT_TRUE(ws.isToolbarButtonChecked(ed().window.toolbar, CMD_DRAW_BONES));
  // The button that would draw a mesh stays disabled until there is one.
  EXPECT_FALSE(ws.isToolbarButtonEnabled(ed().window.toolbar, CMD_DRAW_MESH));
  EXPECT_FALSE(ws.isToolbarButtonEnabled(ed().window.toolbar, CMD_EXCLUDE_UNLINKED));
  EXPECT_TRUE(ws.isToolbarButtonEnabled(ed().window.toolbar, CMD_SELECT_ALL_BONES));
}

}  // namespace
