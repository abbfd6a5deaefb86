#pragma once
// The window-system interface the plug-in talks to. A backend (Qt for people,
// headless for tests and the command line) is installed once at start-up.
#include <cstddef>

namespace platform {

// Opaque handles; none is a valid value of each.
using Cursor = const struct CursorShape*;
using Window = struct WindowObject*;

struct CursorResource;
struct ModuleInstance;
using ModuleHandle = ModuleInstance*;

// A window's outer rectangle in screen coordinates; right and bottom are exclusive.
struct Rect {
  int left, top, right, bottom;
};

// Message-box types (buttons | icon) and results.
constexpr unsigned MSGBOX_OK = 0x0;
constexpr unsigned MSGBOX_OKCANCEL = 0x1;
constexpr unsigned MSGBOX_YESNO = 0x4;
constexpr unsigned MSGBOX_ICONERROR = 0x10;
constexpr unsigned MSGBOX_ICONQUESTION = 0x20;
constexpr unsigned MSGBOX_ICONWARNING = 0x30;
constexpr unsigned MSGBOX_ICONINFORMATION = 0x40;
constexpr unsigned MSGBOX_BUTTONS_MASK = 0xF;
constexpr int ANSWER_NONE = 0;
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

// Open-file dialog options.
constexpr unsigned OPENFILE_MUST_EXIST = 0x1000;
constexpr unsigned OPENFILE_KEEP_DIRECTORY = 0x8;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  virtual Cursor getCursor() = 0;
  // Makes the cursor current and returns the previous one.
  virtual Cursor setCursor(Cursor c) = 0;
  // A cursor made from an image resource; none when the image is unusable.
  virtual Cursor createCursor(const CursorResource& image) = 0;
  // The system's standard arrow; each call gives a distinct handle.
  virtual Cursor standardArrowCursor() = 0;

  // Readies the host's custom controls for a module, and the toolbar and
  // status-bar controls.
  virtual void initCustomControls(ModuleHandle module) = 0;
  virtual void initCommonControls() = 0;

  virtual void setForegroundWindow(Window w) = 0;
  // False when the window is unknown.
  virtual bool getWindowRect(Window w, Rect& r) = 0;
  virtual bool moveWindow(Window w, int x, int y, int width, int height) = 0;
  // Shows a modal message box and returns the button that closed it.
  virtual int messageBox(Window owner, const char* caption, const char* text, unsigned type) = 0;
  // Shows the open-file dialog. filter holds pairs of a description and a
  // pattern, each NUL-terminated, ending with an empty string; the first pair
  // is preselected. On true, path (of size bytes) holds the chosen file's full
  // path.
  virtual bool chooseOpenFile(Window owner, char* path, size_t size, const char* filter, const char* title,
                              unsigned options) = 0;
};

// The installed backend; the headless one until another is installed.
WindowSystem& windowSystem();
void installWindowSystem(WindowSystem* ws);

}  // namespace platform
