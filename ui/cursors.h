#pragma once
// The plug-in's cursor set, loaded at start-up, with one setter per cursor and
// one saved-cursor slot for long computations.
#include "platform/windowsystem.h"

namespace skelvane {

enum CursorId {
  CURSOR_WAIT,
  CURSOR_DRAG,
  CURSOR_FETCH,
  CURSOR_CROSS,
  CURSOR_ZOOM,
  CURSOR_ROTATE,
  CURSOR_TWIST,
  CURSOR_BONE,
  CURSOR_ARROW,
  CURSOR_ARROW2,
  CURSOR_COUNT
};

// Stores a loaded handle (none when loading failed).
void setCursorHandle(CursorId id, platform::Cursor c);
platform::Cursor cursorHandle(CursorId id);

void setWaitCursor();
void setDragCursor();
void setFetchCursor();
void setCrossCursor();
void setZoomCursor();
void setRotateCursor();
void setTwistCursor();
void setBoneCursor();
void setArrowCursor();
void setArrow2Cursor();

// save stores the current cursor; restore makes it current again if one was saved.
void saveCursor();
void restoreCursor();

// Drops every handle and the saved cursor, as when the module is unloaded.
void forgetCursors();

// The wait cursor for the length of a scope: saves, shows wait, restores.
class WaitCursorScope {
 public:
  WaitCursorScope() { saveCursor(); setWaitCursor(); }
  ~WaitCursorScope() { restoreCursor(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace skelvane
