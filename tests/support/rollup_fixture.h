#pragma once
// The skeleton object's rollup in a headless command panel: the object is
// edited through the panel as the host's modify panel does it, and the user
// works the rollup's controls.
#include <string>

#include "support/chooser_fixture.h"
#include "editor/editorstate.h"
#include "host/parammap.h"
#include "panel/controls.h"
#include "panel/labels.h"
#include "rollup/rollup.h"
#include "scene/view/command_panel.h"
#include "scene/recording_maker.h"
#include "model/editstate.h"

using namespace skelvane;


class RollupTest : public ChooserTest {
 protected:
  RollupTest() {
    // Nothing is edited until the panel begins it.
    editState().editedWarp = nullptr;
    editState().editInterface = nullptr;
    // A fresh editor for this backend: its window class is registered with this one.
    influenceEditor() = InfluenceEditor{};
  }
  ~RollupTest() override {
    if (influenceEditor().window.handle) ws.destroyWindow(influenceEditor().window.handle);
    influenceEditor() = InfluenceEditor{};
  }

  void open(SkelvaneWarp* w = nullptr) { panel.editObject(w ? w : warp); }

  platform::Window rollup() { return editState().rollupParamMap ? editState().rollupParamMap->GetHWnd() : nullptr; }
  std::string text(int id) {
    char buf[600];
    ws.getWindowText(ws.getDialogItem(rollup(), id), buf, sizeof buf);
    return buf;
  }
  double spinner(int id) { return ws.spinnerValue(ws.getDialogItem(rollup(), id)); }
  bool checked(int id) { return ws.isDialogButtonChecked(rollup(), id); }
  void click(int id) { ws.clickDialogControl(rollup(), id); }
  void type(int id, const std::string& s) { ws.typeIntoDialogControl(rollup(), id, s); }
  int param(int i) { return warp->paramBlock->GetInt(i); }
  float paramFloat(int i) { return warp->paramBlock->GetFloat(i); }

  platform::Window panelWindow = ws.createPlainWindow({820, 0, 1020, 700});
  // Goes before the object it edits.
  scene::CommandPanel panel{ip, panelWindow};
};
