#pragma once
// The headless backend: window-system state held as plain values, for tests
// and the command line.
#include "platform/windowsystem.h"

namespace platform {

class HeadlessWindowSystem : public WindowSystem {
 public:
  Cursor getCursor() override { return cursor_; }
  Cursor setCursor(Cursor c) override {
    Cursor old = cursor_;
    cursor_ = c;
    ++cursorChanges_;
    return old;
  }
  int cursorChanges() const { return cursorChanges_; }

 private:
  Cursor cursor_ = nullptr;
  int cursorChanges_ = 0;
};

}  // namespace platform
