// The behaviour tests' user for the headless backend: every action is one of
// the backend's simulation methods, and the backend is the installed one
// while the driver lives.
#include "platform/headless/headless.h"
#include "platform_behaviour/window_driver.h"

namespace platform_test {
namespace {

// Turns the behaviour tests' user actions into calls on one headless window system, which the
// driver owns and installs for its lifetime. Most actions go straight through to it. Message box
// answers and dialog scripts are queued instead, so a test must supply them before the box or
// dialog opens. Dialog steps are first translated here from the tests' own type into the
// backend's.
platform::ScriptStep toScriptStep(const DialogStep& s) {
  using platform::ScriptStep;
  // This value remains if s.kind matches none of the cases, so kind is never read uninitialised.
  ScriptStep::Kind kind = ScriptStep::CloseBox;
  switch (s.kind) {
    case DialogStep::SetText: kind = ScriptStep::SetText; break;
    case DialogStep::Check: kind = ScriptStep::Check; break;
    case DialogStep::Uncheck: kind = ScriptStep::Uncheck; break;
    case DialogStep::Click: kind = ScriptStep::Click; break;
    case DialogStep::PressEnter: kind = ScriptStep::PressEnter; break;
    case DialogStep::PressEscape: kind = ScriptStep::PressEscape; break;
    case DialogStep::CloseBox: kind = ScriptStep::CloseBox; break;
  }
  return {kind, s.id, s.text};
}

class HeadlessDriver : public WindowDriver {
 public:
  HeadlessDriver() { previousWindowSystem_ = platform::installWindowSystem(&ws_); }
  // The destructor body runs before ws_ is destroyed, so the installed pointer never outlives its
  // backend. Drivers that overlap must end in reverse order, or an older pointer would be put back
  // too early.
  ~HeadlessDriver() override { platform::installWindowSystem(previousWindowSystem_); }

  platform::WindowSystem& system() override { return ws_; }
  void processEvents() override { ws_.deliverPendingPaints(); }

  void clickMenuItem(Window w, int command) override { ws_.clickMenuItem(w, command); }
  void clickToolbarButton(Window toolbar, int command, unsigned keys) override {
    ws_.clickToolbarButton(toolbar, command, keys);
  }
  std::string hoverToolbarButton(Window toolbar, int command) override {
    return ws_.hoverToolbarButton(toolbar, command);
  }
  void mouse(Window w, platform::EventKind kind, int x, int y, unsigned keys) override {
    ws_.mouse(w, kind, x, y, keys);
  }
  void requestClose(Window w) override { ws_.requestClose(w); }

  void answerNextMessageBox(int answer) override { ws_.queueAnswer(answer); }
  std::vector<SeenMessage> seenMessages() override {
    std::vector<SeenMessage> out;
    // Copies the records into the tests' own type, in order, so the result is a snapshot that
    // later messages don't change.
    for (const platform::RecordedMessage& m : ws_.messages()) out.push_back({m.caption, m.text, m.type});
    return out;
  }
  void scriptNextDialog(std::vector<DialogStep> steps) override {
    std::vector<platform::ScriptStep> script;
    for (const DialogStep& s : steps) script.push_back(toScriptStep(s));
    ws_.queueDialogScript(std::move(script));
  }

  void clickDialogControl(Window dialog, int id) override { ws_.clickDialogControl(dialog, id); }
  void typeIntoDialogControl(Window dialog, int id, const std::string& text) override {
    ws_.typeIntoDialogControl(dialog, id, text);
  }
  platform::PixelBox controlBox(Window dialog, int id) override { return ws_.controlBox(dialog, id); }
  std::string controlText(Window dialog, int id) override {
    char text[1024];
    ws_.getWindowText(ws_.getDialogItem(dialog, id), text, sizeof text);
    return text;
  }
  // Controls are addressed by id, so the id is first resolved to the control's window, as in
  // controlText.
  bool controlEnabled(Window dialog, int id) override { return ws_.isWindowEnabled(ws_.getDialogItem(dialog, id)); }

  uint32_t clientPixel(Window w, int x, int y) override { return ws_.clientPixel(w, x, y); }

 private:
  platform::HeadlessWindowSystem ws_;
  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
};

}  // namespace

// Each call creates a separate backend and installs it at once, replacing the current one until
// the returned driver is destroyed.
std::unique_ptr<WindowDriver> makeWindowDriver() { return std::make_unique<HeadlessDriver>(); }

}  // namespace platform_test
