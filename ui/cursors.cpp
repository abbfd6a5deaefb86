#include "ui/cursors.h"

namespace skelvane {

namespace {
platform::Cursor handles[CURSOR_COUNT] = {};
platform::Cursor savedCursor = nullptr;
bool haveSaved = false;

void show(CursorId id) { platform::windowSystem().setCursor(handles[id]); }
}  // namespace

void setCursorHandle(CursorId id, platform::Cursor c) {
  if (id >= 0 && id < CURSOR_COUNT) handles[id] = c;
}
platform::Cursor cursorHandle(CursorId id) { return id >= 0 && id < CURSOR_COUNT ? handles[id] : nullptr; }

void setWaitCursor() { show(CURSOR_WAIT); }
void setDragCursor() { show(CURSOR_DRAG); }
void setFetchCursor() { show(CURSOR_FETCH); }
void setCrossCursor() { show(CURSOR_CROSS); }
void setZoomCursor() { show(CURSOR_ZOOM); }
void setRotateCursor() { show(CURSOR_ROTATE); }
void setTwistCursor() { show(CURSOR_TWIST); }
void setBoneCursor() { show(CURSOR_BONE); }
void setArrowCursor() { show(CURSOR_ARROW); }
void setArrow2Cursor() { show(CURSOR_ARROW2); }

void saveCursor() {
  savedCursor = platform::windowSystem().getCursor();
  haveSaved = true;
}

void restoreCursor() {
  if (haveSaved) platform::windowSystem().setCursor(savedCursor);
}

void forgetCursors() {
  for (platform::Cursor& c : handles) c = nullptr;
  savedCursor = nullptr;
  haveSaved = false;
}

}  // namespace skelvane
