/*
 * Keeps a rollup's controls and its parameter block in step, in both directions. Block to
 * controls: a change message from the block leads to showValues, which reads the values at the
 * interface's current time. Controls to block: window events arrive in handle, takeCommand writes
 * those of the described controls, and the rest go to the object's dialog procedure. The window
 * exists from the InitDialog event to the Destroy event, and window_ is null outside that span,
 * which the other methods test before they touch a control.
 */
#include "scene/view/param_map.h"

#include <cmath>

#include "scene/view/command_panel.h"

namespace scene {

ParamMap::ParamMap(CommandPanel& panel, Interface& ip, const ParamUIDesc* desc, int count, IParamBlock* pb,
                   platform::ModuleHandle module, const platform::DialogTemplate& dialog, const char* title)
    : panel_(panel), ip_(ip), desc_(desc, desc + (desc && count > 0 ? count : 0)), title_(title ? title : ""), captions_(dialog) {
  // The block must be in place before the dialog is made, because InitDialog already fills the
  // controls from it.
  MakeRefByID(FOREVER, 0, pb);
  // InitDialog arrives before createDialog returns and sets window_.
  platform::windowSystem().createDialog(module, dialog, panel.window(), this);
  if (window_) platform::windowSystem().setWindowText(window_, title_.c_str());
}

ParamMap::~ParamMap() {
  // The procedure hears of the window's end before it is let go.
  if (window_) platform::windowSystem().destroyWindow(window_);
  if (proc_) proc_->DeleteThis();
  // Without this the block would go on sending change messages to a map that no longer exists.
  DeleteAllRefsFromMe();
}

void ParamMap::SetReference(int i, RefTargetHandle target) {
  // The cast is unchecked, so whoever sets reference 0 must pass a parameter block or null.
  if (i == 0) block_ = static_cast<IParamBlock*>(target);
}

RefResult ParamMap::NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message) {
  if (message == kRefMsgChange && hTarget == block_) showValues();
  return REF_SUCCEED;
}

void ParamMap::SetParamBlock(IParamBlock* pb) {
  ReplaceReference(0, pb);
  showValues();
}

void ParamMap::SetUserDlgProc(ParamMapUserDlgProc* proc) {
  // Setting the same procedure again must not delete it, as it stays in use; it only gets the init
  // message once more.
  if (proc_ && proc_ != proc) proc_->DeleteThis();
  proc_ = proc;
  // The window's own InitDialog came before there was a procedure, so its init message is sent
  // here.
  if (window_) callUserProc(DLGMSG_INITDIALOG, 0, 0);
}

// The panel frees this map during the call; neither the map nor its window may be used afterwards.
void ParamMap::DeleteMap() { panel_.removeRollup(this); }

long ParamMap::handle(platform::Window w, platform::WindowEvent& e) {
  switch (e.kind) {
    case platform::EventKind::InitDialog:
      window_ = w;
      // No procedure yet: the object hands it over once the map exists.
      setUpControls();
      return 1;
    case platform::EventKind::Command: {
      // What the command is called is read first: the procedure may close the rollup.
      const std::string what = finishedCommand(e);
      // The dialog procedure may delete this map, so the panel is held in a local and nothing
      // below the call reads a member.
      CommandPanel& panel = panel_;
      long handled = 1;
      if (!takeCommand(e)) {
        // The notification code goes in the high 16 bits and the control id in the low 16, as in a
        // WM_COMMAND message: code 1 from control 5 gives 0x10005.
        const WPARAM wParam =
            (static_cast<WPARAM>(static_cast<uint16_t>(e.notifyCode)) << 16) | static_cast<uint16_t>(e.command);
        handled = callUserProc(DLGMSG_COMMAND, wParam, reinterpret_cast<LPARAM>(e.control)) ? 1 : 0;
      }
      if (!what.empty()) panel.commandFinished(what);
      return handled;
    }
    case platform::EventKind::Destroy:
      // The procedure must be called while window_ is still set, since callUserProc does nothing
      // without a window.
      callUserProc(DLGMSG_DESTROY, 0, 0);
      window_ = nullptr;
      return 1;
    default:
      return 0;
  }
}

bool ParamMap::callUserProc(unsigned msg, WPARAM wParam, LPARAM lParam) {
  if (!proc_ || !window_) return false;
  return proc_->DlgProc(ip_.GetTime(), this, window_, msg, wParam, lParam);
}

// A click, a spinner let go or a number entered ends what the user did; a
// spinner's changes while it is dragged do not. The name is the control's
// text (control_captions.h), or for a spinner the parameter's name as its
// object gives it.
std::string ParamMap::finishedCommand(const platform::WindowEvent& e) {
  if (e.notifyCode != platform::NOTIFY_CLICKED && e.notifyCode != platform::NOTIFY_SPINNER_RELEASED &&
      e.notifyCode != platform::NOTIFY_EDIT_ENTER)
    return {};
  for (const ParamUIDesc& d : desc_) {
    // The edit field and the spinner beside it stand for the same parameter, so a command of
    // either takes its name.
    if (d.type != TYPE_SPINNER || (e.command != d.ctrlIDs[0] && e.command != d.ctrlIDs[1])) continue;
    GetParamName name;
    name.index = d.index;
    for (ReferenceMaker* maker : block_ ? block_->Dependents() : std::vector<ReferenceMaker*>{}) {
      // The map is itself a dependent of the block and is passed over; the first other dependent
      // that answers with REF_STOP and a name that is not empty decides.
      if (maker != this && askParamName(maker, block_, name) == REF_STOP && !name.name.empty()) return name.name;
    }
  }
  char text[128] = "";
  if (e.control) platform::windowSystem().getWindowText(e.control, text, sizeof text);
  // A control without text is reported under the rollup's title. If that is empty too, handle
  // reports nothing to the panel.
  return text[0] ? captions_.name(e.command, text) : title_;
}

void ParamMap::setUpControls() {
  platform::WindowSystem& ws = platform::windowSystem();
  for (const ParamUIDesc& d : desc_) {
    if (d.type != TYPE_SPINNER) continue;
    // The limits are passed on unconverted while showValue converts the value, so a description
    // gives its limits in the units shown, not in those stored.
    ws.setupSpinner(ws.getDialogItem(window_, d.ctrlIDs[1]), d.lowLimit, d.highLimit, 0, d.scale,
                    d.spinType != EDITTYPE_FLOAT);
  }
  showValues();
}

void ParamMap::showValues() {
  if (!window_ || !block_) return;
  for (const ParamUIDesc& d : desc_) showValue(d);
}

void ParamMap::showValue(const ParamUIDesc& d) {
  platform::WindowSystem& ws = platform::windowSystem();
  const TimeValue t = ip_.GetTime();
  Interval valid = FOREVER;
  if (d.type == TYPE_SINGLECHEKBOX) {
    int v = 0;
    block_->GetValue(d.index, t, v, valid);
    ws.checkDialogButton(window_, d.ctrlIDs[0], v != 0);
    return;
  }
  float v = 0.0f;
  block_->GetValue(d.index, t, v, valid);
  const ParamDimension* dim = d.dim ? d.dim : defaultDim;
  ws.setSpinnerValue(ws.getDialogItem(window_, d.ctrlIDs[1]), dim->Convert(v));
}

// True means the command belongs to the map, even when nothing was written, as for a spinner's
// release. This keeps such commands from the dialog procedure.
bool ParamMap::takeCommand(const platform::WindowEvent& e) {
  for (const ParamUIDesc& d : desc_) {
    if (d.type == TYPE_SINGLECHEKBOX) {
      if (e.command != d.ctrlIDs[0]) continue;
      if (e.notifyCode == platform::NOTIFY_CLICKED && block_)
        block_->SetValue(d.index, ip_.GetTime(),
                         platform::windowSystem().isDialogButtonChecked(window_, e.command) ? 1 : 0);
      return true;
    }
    if (e.command == d.ctrlIDs[1]) {
      if (e.notifyCode == platform::NOTIFY_SPINNER_CHANGED) writeSpinner(d);
      return true;
    }
    if (e.command == d.ctrlIDs[0]) {
      // The spinner has taken a valid number already; anything else typed
      // gives way to the value the block holds.
      if (e.notifyCode == platform::NOTIFY_EDIT_ENTER && window_ && block_) showValue(d);
      return true;
    }
  }
  return false;
}

void ParamMap::writeSpinner(const ParamUIDesc& d) {
  if (!block_ || !window_) return;
  platform::WindowSystem& ws = platform::windowSystem();
  const ParamDimension* dim = d.dim ? d.dim : defaultDim;
  const float shown = static_cast<float>(ws.spinnerValue(ws.getDialogItem(window_, d.ctrlIDs[1])));
  const float stored = dim->UnConvert(shown);
  const TimeValue t = ip_.GetTime();
  // An integer parameter gets the nearest whole number: 2.6 is stored as 3, where a plain cast
  // would cut it to 2.
  if (block_->GetParameterType(d.index) == TYPE_FLOAT)
    block_->SetValue(d.index, t, stored);
  else
    block_->SetValue(d.index, t, static_cast<int>(std::lround(stored)));
}

}  // namespace scene
