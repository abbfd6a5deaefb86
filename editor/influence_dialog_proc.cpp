#include "editor/influence_dialog_proc.h"

#include <cstdio>
#include <cstdlib>

#include "editor/influence_dialog.h"

namespace {

using platform::EventKind;
using platform::Window;

// The longest number text read back from an edit box, without its terminator.
constexpr int NUMBER_TEXT_LENGTH = 31;

void showNumber(Window dialog, int id, float value) {
  InfluenceDialogState& st = influenceDialogState();
  std::snprintf(st.dialogLabel, sizeof st.dialogLabel, "%g", value);
  platform::windowSystem().setWindowText(platform::windowSystem().getDialogItem(dialog, id), st.dialogLabel);
}

// The standard decimal conversion: blanks, a sign, digits, a fraction and an
// exponent; a text that does not start a number gives 0.
float readNumber(Window dialog, int id) {
  InfluenceDialogState& st = influenceDialogState();
  platform::windowSystem().getWindowText(platform::windowSystem().getDialogItem(dialog, id), st.dialogLabel,
                                         NUMBER_TEXT_LENGTH + 1);
  return static_cast<float>(std::strtod(st.dialogLabel, nullptr));
}

void initialise(Window dialog) {
  platform::WindowSystem& ws = platform::windowSystem();
  InfluenceDialogState& st = influenceDialogState();
  platform::Rect r{};
  ws.getWindowRect(dialog, r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const platform::Size screen = ws.screenSize();
  ws.moveWindow(dialog, (screen.width - width) / 2, (screen.height - height) / 2, width, height);
  ws.setWindowText(ws.getDialogItem(dialog, IDC_INFLUENCE_LABEL), st.dialogLabel);
  ws.checkDialogButton(dialog, IDC_INFLUENCE_FALLOFF_CHECK, st.applyFalloff != 0);
  ws.checkDialogButton(dialog, IDC_INFLUENCE_STRENGTH_CHECK, st.applyStrength != 0);
  showNumber(dialog, IDC_INFLUENCE_FALLOFF_EDIT, st.dialogFalloff);
  showNumber(dialog, IDC_INFLUENCE_STRENGTH_EDIT, st.dialogStrength);
}

void accept(Window dialog) {
  platform::WindowSystem& ws = platform::windowSystem();
  InfluenceDialogState& st = influenceDialogState();
  st.applyFalloff = ws.isDialogButtonChecked(dialog, IDC_INFLUENCE_FALLOFF_CHECK) ? 1 : 0;
  st.applyStrength = ws.isDialogButtonChecked(dialog, IDC_INFLUENCE_STRENGTH_CHECK) ? 1 : 0;
  st.dialogFalloff = readNumber(dialog, IDC_INFLUENCE_FALLOFF_EDIT);
  st.dialogStrength = readNumber(dialog, IDC_INFLUENCE_STRENGTH_EDIT);
  ws.endDialog(dialog, 1);
}

class InfluenceDialogProcedure : public platform::WindowHandler {
 public:
  long handle(Window dialog, platform::WindowEvent& e) override {
    if (e.kind == EventKind::InitDialog) {
      initialise(dialog);
      // The dialog manager places the focus.
      return 1;
    }
    if (e.kind != EventKind::Command) return 0;
    switch (e.command) {
      case IDC_INFLUENCE_OK:
        accept(dialog);
        return 1;
      // Escape and the caption's close box send the system's cancel command;
      // they close the dialog as the Cancel button does.
      case IDC_INFLUENCE_CANCEL:
      case platform::COMMAND_CANCEL:
        platform::windowSystem().endDialog(dialog, 0);
        return 1;
      default:
        return 0;
    }
  }
};

}  // namespace

platform::WindowHandler* influenceDialogProcedure() {
  static InfluenceDialogProcedure procedure;
  return &procedure;
}
