/*
 * Routes callers to the backend held in one global pointer.
 */
#include "platform/windowsystem.h"

#include "platform/headless/headless.h"

namespace platform {
namespace {
WindowSystem* installed = nullptr;
}

WindowSystem& windowSystem() {
  if (!installed) {
    static HeadlessWindowSystem fallback;
    return fallback;
  }
  return *installed;
}

// Borrowed, never deleted here, so ws must outlive its use; null restores the fallback.
void installWindowSystem(WindowSystem* ws) { installed = ws; }

}  // namespace platform
