// The editor opened over the skeleton object's real rollup in a headless command panel.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "host/parammap.h"
#include "panel/controls.h"
#include "scene/view/command_panel.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

// The real rollup takes the place of the plain window that the base fixture stands in for it.
// panelWindow is declared before panel because the panel is built from it, and members are built
// in that order. The destructor ends the editing while the base's window system and interface
// still exist.
class EditorOverRollup : public EditorTest {
 protected:
  EditorOverRollup() {
    makeBones(2);
    panel.editObject(warp);
  }
  ~EditorOverRollup() override { panel.editObject(nullptr); }

  std::string selectionLabel() { return windowText(ws.getDialogItem(editState().rollupWindow, IDC_SELECTION_LABEL)); }

  platform::Window panelWindow = ws.createPlainWindow({820, 0, 1020, 700});
  scene::CommandPanel panel{ip, panelWindow};
};

TEST_F(EditorOverRollup, ClosingShowsTheSelectionInTheRollup) {
  ASSERT_NE(editState().rollupWindow, nullptr);
  ASSERT_EQ(showEditor(), 1);
  InfluenceRecord r = copyInfluenceOf(warp->influence.get(), warp->boneAt(1));
  r->selected = 1;
  // Storing the changed copy doesn't refresh the rollup, so the label stays out of date until the
  // editor closes.
  storeInfluence(warp->influence.get(), warp->boneAt(1), r);
  ASSERT_NE(selectionLabel(), "<Bone1> / 2");
  closeEditor();
  EXPECT_EQ(selectionLabel(), "<Bone1> / 2");
}

TEST_F(EditorOverRollup, EndingTheEditingClosesTheEditor) {
  ASSERT_EQ(showEditor(), 1);
  platform::Window w = ed().window.handle;
  panel.editObject(nullptr);
  EXPECT_FALSE(ws.isWindow(w));
  EXPECT_FALSE(editState().editorOpen);
  EXPECT_FALSE(ed().snapshot.bones);
  // Only the "&Close" command activates the host's main window.
  EXPECT_NE(ws.foreground(), mainWindow);
}

}  // namespace
