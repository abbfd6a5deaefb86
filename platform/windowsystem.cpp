#include "platform/windowsystem.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
WindowSystem* installed = nullptr;
}

// The interface knows no backend of its own: a program that asks before
// installing one has a start-up bug, which is said at once rather than left
// to a null dereference somewhere later.
WindowSystem& windowSystem() {
  if (!installed) {
    std::fputs("platform: no window system is installed; the program must install a backend at start-up\n", stderr);
    std::abort();
  }
  return *installed;
}

WindowSystem* installWindowSystem(WindowSystem* ws) {
  WindowSystem* previous = installed;
  installed = ws;
  return previous;
}

}  // namespace platform
