#pragma once
// Plays the user for the window-system behaviour tests, which every backend
// must pass alike: each test program (headless, Qt) supplies makeWindowDriver
// for its backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_units.h"
#include "platform/windowsystem.h"

namespace platform_test {

using platform::Window;

// One step of what the user does in the next modal dialog.
struct DialogStep {
  enum Kind { SetText, Check, Uncheck, Click, PressEnter, PressEscape, CloseBox } kind;
  int id = 0;          // the control, for SetText, Check, Uncheck, Click
  std::string text;    // SetText
};

// A message box as the user saw it.
struct SeenMessage {
  std::string caption, text;
  unsigned type;       // the buttons and icon the box was asked for
};

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;
  virtual platform::WindowSystem& system() = 0;

  // Lets the backend deliver what is pending (a no-op when everything is synchronous).
  virtual void processEvents() = 0;

  virtual void clickMenuItem(Window w, int command) = 0;
  // Clicks the button with the given MOUSE_SHIFT / MOUSE_CONTROL / MOUSE_ALT keys held.
  virtual void clickToolbarButton(Window toolbar, int command, unsigned keys) = 0;
  // Hovers over the button; the tooltip shown, "" when none.
  virtual std::string hoverToolbarButton(Window toolbar, int command) = 0;
  // A mouse event at a client position of w with MOUSE_* keys and buttons held.
  virtual void mouse(Window w, platform::EventKind kind, int x, int y, unsigned keys) = 0;
  // The window manager's close request (a close box, Alt+F4).
  virtual void requestClose(Window w) = 0;

  // The next message box is answered with this button.
  virtual void answerNextMessageBox(int answer) = 0;
  virtual std::vector<SeenMessage> seenMessages() = 0;
  // The next modal dialog runs these steps, in order, after its InitDialog.
  virtual void scriptNextDialog(std::vector<DialogStep> steps) = 0;

  // A modeless dialog's control, as the user would use it.
  virtual void clickDialogControl(Window dialog, int id) = 0;
  virtual void typeIntoDialogControl(Window dialog, int id, const std::string& text) = 0;
  // Where a dialog's control is, in pixels of the dialog's client area; all
  // -1 when it has no such control.
  virtual platform::PixelBox controlBox(Window dialog, int id) = 0;
  // The text a control shows (a check box's or button's caption, an edit's contents).
  virtual std::string controlText(Window dialog, int id) = 0;
  virtual bool controlEnabled(Window dialog, int id) = 0;

  // What the window's client area shows at (x, y), as 0xRRGGBB.
  virtual uint32_t clientPixel(Window w, int x, int y) = 0;
};

std::unique_ptr<WindowDriver> makeWindowDriver();

}  // namespace platform_test
