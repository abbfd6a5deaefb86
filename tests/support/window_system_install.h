#pragma once
// A backend installed for as long as this lives; then the one installed
// before is back. A fixture declares it after its backend and before what it
// makes with it, so that all of that goes while the backend is still installed.
#include "platform/windowsystem.h"

class WindowSystemInstall {
 public:
  explicit WindowSystemInstall(platform::WindowSystem& ws) : previous_(platform::installWindowSystem(&ws)) {}
  ~WindowSystemInstall() { platform::installWindowSystem(previous_); }
  WindowSystemInstall(const WindowSystemInstall&) = delete;
  WindowSystemInstall& operator=(const WindowSystemInstall&) = delete;

 private:
  platform::WindowSystem* previous_;
};
