#pragma once
// The window-system interface the plug-in talks to. A backend (Qt for people,
// headless for tests and the command line) is installed once at start-up.
namespace platform {

// An opaque cursor handle; none is a valid value (no cursor).
using Cursor = const struct CursorShape*;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual Cursor getCursor() = 0;
  // Makes the cursor current and returns the previous one.
  virtual Cursor setCursor(Cursor c) = 0;
};

// The installed backend; the headless one until another is installed.
WindowSystem& windowSystem();
void installWindowSystem(WindowSystem* ws);

}  // namespace platform
