#pragma once
// What a window receives: the events a backend delivers to the handler of a
// window's class (top-level windows) or of a dialog (dialog procedures).
#include <cstdint>

namespace platform {

using Window = struct WindowObject*;

enum class EventKind : uint8_t {
  Create,          // the window exists, before createWindow returns
  Destroy,         // the window is going; its children are still there
  Close,           // the user asked to close it (a close box, a window-manager request)
  Activate,        // activating tells whether it is becoming or stopping being the active window
  Paint,           // part of the client area needs its pixels again
  Command,         // a menu item, toolbar button or dialog control: command, notifyCode, control
  TooltipRequest,  // the toolbar asks for the tooltip of command; the handler sets tooltip
  MouseMove,
  LeftDown,
  LeftUp,
  RightDown,
  RightUp,
  InitDialog,  // a dialog's controls exist, before it is shown
};

// Keys and buttons held during a mouse event.
constexpr unsigned MOUSE_LEFT = 0x1;
constexpr unsigned MOUSE_RIGHT = 0x2;
constexpr unsigned MOUSE_SHIFT = 0x4;
constexpr unsigned MOUSE_CONTROL = 0x8;
constexpr unsigned MOUSE_ALT = 0x20;

// Notification codes of Command events.
constexpr int NOTIFY_CLICKED = 0;         // a menu item, toolbar button, push button or check box
constexpr int NOTIFY_EDIT_CHANGED = 0x300;  // an edit box's text was changed by the user
constexpr int NOTIFY_EDIT_ENTER = 0x301;    // Enter in a custom edit, or it lost the focus after a change
constexpr int NOTIFY_SPINNER_CHANGED = 0x302;  // a spinner's value changed (dragging or clicking)
constexpr int NOTIFY_SPINNER_RELEASED = 0x303;  // the user let go of a spinner

// The commands a dialog's Enter and Escape keys (and its caption's close box) send.
constexpr int COMMAND_OK = 1;
constexpr int COMMAND_CANCEL = 2;

// Virtual-key indices of the 256-entry keyboard state; a key is down when bit
// 0x80 of its entry is set.
constexpr int KEY_SHIFT = 0x10;
constexpr int KEY_CONTROL = 0x11;
constexpr int KEY_ALT = 0x12;
constexpr int KEY_LEFT_BUTTON = 0x01;
constexpr int KEY_RIGHT_BUTTON = 0x02;
constexpr uint8_t KEY_DOWN = 0x80;

struct WindowEvent {
  EventKind kind;
  int command = 0;     // Command: the command or control id; TooltipRequest: the button's command
  int notifyCode = 0;  // Command: NOTIFY_*
  Window control = nullptr;  // Command from a control or toolbar: that control
  int x = 0, y = 0;          // mouse events: the position in the client area
  unsigned keys = 0;         // mouse events: MOUSE_* flags
  bool activating = false;   // Activate
  // TooltipRequest: the answer, which must stay valid until the next event;
  // none offers no tooltip.
  const char* tooltip = nullptr;
};

// A window procedure. handle answers 1 when it dealt with the event and 0 to
// let the window system do its default (for Close: destroy the window; for a
// dialog's Command COMMAND_CANCEL: nothing).
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  virtual long handle(Window w, WindowEvent& e) = 0;
};

}  // namespace platform
