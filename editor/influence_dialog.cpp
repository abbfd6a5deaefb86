/*
 * Edits the falloff and strength of one bone, or of all selected bones, through a modal dialog.
 * editInfluence loads the starting values and the label into the shared dialog state and runs the
 * dialog. The procedure copies that state into the controls when the dialog opens and back from
 * them on OK. editInfluence then turns the percentage back into a factor and has apply write it to
 * the records. The state is the only link between the two halves, so it must be filled before the
 * dialog starts.
 */
#include "editor/influence_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "deform/floats.h"
#include "deform/influence.h"
#include "editor/editorstate.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "platform/resources.h"
#include "ui/messages.h"
#include "ui/module_instance.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {

// Below 1e-8 by the bit patterns read as signed integers, so that every
// negative value, -0 included, counts as below.
float zeroBelowFloor(float v) { return floatBits(v) < floatBits(kFloor1e8) ? 0.0f : v; }

// A value whose box is off keeps what the bone already has, so several bones can be given one
// strength while each keeps its own falloff.
void apply(const InfluenceDialogState& st, InfluenceTable* table, INode* bone) {
  InfluenceRecord r = copyInfluenceOf(table, bone);
  if (!r) return;
  if (st.applyFalloff) r->falloff = st.dialogFalloff;
  if (st.applyStrength) r->strength = st.dialogStrength;
  storeInfluence(table, bone, r);
}

// A bone without a record counts as not selected.
bool isSelected(InfluenceTable* table, INode* bone) {
  const BoneInfluence* r = lookupInfluence(table, bone);
  return r && r->selected;
}

}  // namespace

InfluenceDialogState& influenceDialogState() {
  static InfluenceDialogState state;
  return state;
}

// Any negative index, not just -1, takes the path for all selected bones.
int editInfluence(int bone, platform::Window owner) {
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp) return 0;
  if (!owner) owner = influenceEditor().window.handle;
  InfluenceDialogState& st = influenceDialogState();
  InfluenceTable* table = warp->influenceTable();

  INode* node = nullptr;
  // A bone without a record is shown with these defaults, that is 100 percent and strength 1.
  float falloff = 1.0f, strength = 1.0f;
  if (bone >= 0) {
    node = warp->boneAt(bone);
    if (!node) return 0;
    if (const BoneInfluence* r = lookupInfluence(table, node)) {
      falloff = r->falloff;
      strength = r->strength;
    }
    // A name of more than 255 characters keeps its first 255 in the label.
    std::snprintf(st.dialogLabel, sizeof st.dialogLabel, "%s", nodeName(node));
  } else {
    // The last selected bone in index order supplies the values shown.
    int selected = 0;
    for (int i = 0; i < warp->boneCount(); ++i) {
      const BoneInfluence* r = lookupInfluence(table, warp->boneAt(i));
      if (!r || !r->selected) continue;
      ++selected;
      falloff = r->falloff;
      strength = r->strength;
    }
    if (selected == 0) {
      showMessage(owner, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BONES_SELECTED));
      return 0;
    }
    // With 3 of 20 bones selected the label reads "3 / 20"; the total includes empty slots.
    std::snprintf(st.dialogLabel, sizeof st.dialogLabel, "%d / %d", selected, warp->boneCount());
  }
  // Converts the factor to percent for display: 0.25 becomes 25, and a negative factor becomes 0.
  st.dialogFalloff = zeroBelowFloor(falloff) * 100.0f;
  st.dialogStrength = zeroBelowFloor(strength);

  const platform::DialogTemplate* dialog = platform::findDialog(moduleInstance(), INFLUENCE_DIALOG);
  if (!dialog) return 0;
  // Only accept ends the dialog with 1. After any other result no record is touched, and the
  // percentage left in the state is overwritten by the next run before it is shown.
  if (platform::windowSystem().dialogBox(moduleInstance(), *dialog, owner, influenceDialogProcedure()) != 1)
    return 0;

  // Undoes the percentage: 25 typed gives 0.25 and -5 gives 0. There is no upper limit, so 150
  // gives 1.5.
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

// The dialog's procedure.
namespace {

using platform::EventKind;
using platform::Window;

// The longest number text read back from an edit box, without its terminator.
constexpr int NUMBER_TEXT_LENGTH = 31;

// "%g" keeps six significant digits, so 33.33333 is shown as 33.3333, and that rounded number is
// what OK reads back, even if the user never touched the box.
void showNumber(Window dialog, int id, float value) {
  InfluenceDialogState& st = influenceDialogState();
  std::snprintf(st.dialogLabel, sizeof st.dialogLabel, "%g", value);
  platform::windowSystem().setWindowText(platform::windowSystem().getDialogItem(dialog, id), st.dialogLabel);
}

// The standard decimal conversion: blanks, a sign, digits, a fraction and an
// exponent; a text that does not start a number gives 0.
float readNumber(Window dialog, int id) {
  InfluenceDialogState& st = influenceDialogState();
  // The length passed includes the terminator, so at most 31 characters are read into the shared
  // label buffer.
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
  // Centres the dialog and keeps its size: on a screen 1920 wide, a dialog 400 wide starts at 760.
  ws.moveWindow(dialog, (screen.width - width) / 2, (screen.height - height) / 2, width, height);
  // Has to come before the showNumber calls, which format their numbers in the same buffer and
  // would replace the label.
  ws.setWindowText(ws.getDialogItem(dialog, IDC_INFLUENCE_LABEL), st.dialogLabel);
  ws.checkDialogButton(dialog, IDC_INFLUENCE_FALLOFF_CHECK, st.applyFalloff);
  ws.checkDialogButton(dialog, IDC_INFLUENCE_STRENGTH_CHECK, st.applyStrength);
  showNumber(dialog, IDC_INFLUENCE_FALLOFF_EDIT, st.dialogFalloff);
  showNumber(dialog, IDC_INFLUENCE_STRENGTH_EDIT, st.dialogStrength);
}

// The only place where the two check box settings are saved, so ticks changed before a Cancel are
// forgotten. Both numbers are read even when their box is off; apply then ignores them.
void accept(Window dialog) {
  platform::WindowSystem& ws = platform::windowSystem();
  InfluenceDialogState& st = influenceDialogState();
  st.applyFalloff = ws.isDialogButtonChecked(dialog, IDC_INFLUENCE_FALLOFF_CHECK);
  st.applyStrength = ws.isDialogButtonChecked(dialog, IDC_INFLUENCE_STRENGTH_CHECK);
  st.dialogFalloff = readNumber(dialog, IDC_INFLUENCE_FALLOFF_EDIT);
  st.dialogStrength = readNumber(dialog, IDC_INFLUENCE_STRENGTH_EDIT);
  // Comes last, because the controls have to be read while the dialog still exists; editInfluence
  // tests for this 1.
  ws.endDialog(dialog, 1);
}

// Holds no data of its own, as everything lives in the shared dialog state. It answers 1 for the
// events it deals with and 0 for the rest.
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
  // Static, so the pointer stays valid after the return and every run of the dialog shares this
  // one object.
  static InfluenceDialogProcedure procedure;
  return &procedure;
}

}  // namespace skelvane
