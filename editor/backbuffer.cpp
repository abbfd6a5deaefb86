/*
 * Creates and deletes the bitmap and its memory context, both held in the shared editor state.
 * Creation acquires in a fixed order, and a failing step releases what came before it.
 */
#include "editor/backbuffer.h"

#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

namespace {

int failed(platform::Window window, int message) {
  // The text goes in as an argument to "%s", so a percent sign in it is not read as a format.
  showMessage(window, platform::MSGBOX_OK, "%s", loadResourceString(message));
  return 0;
}

}  // namespace

int createBackBuffer(platform::Window window) {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  ed.fullRect = {0, 0, ed.viewWidth - 1, ed.viewHeight - 1};
  // Left and top lie beyond right and bottom, so a union by minimum and maximum with a rectangle
  // inside the view yields that rectangle.
  ed.emptyRect = {ed.viewWidth + 1, ed.viewHeight + 1, -1, -1};
  ed.dirtyRect = ed.emptyRect;
  ed.lastDirtyRect = ed.emptyRect;

  platform::WindowContext* dc = ws.getWindowContext(window);
  if (!dc) return failed(window, STRING_NO_WINDOW_CONTEXT);
  // A memory context maps one unit to one pixel with y growing downwards, as the drawing expects.
  platform::MemoryContext* mc = ws.createMemoryContext(dc);
  if (!mc) {
    ws.releaseWindowContext(window, dc);
    return failed(window, STRING_NO_MEMORY_CONTEXT);
  }
  platform::Bitmap* bitmap = ws.createCompatibleBitmap(dc, ed.viewWidth, ed.viewHeight);
  if (!bitmap) {
    ws.deleteMemoryContext(mc);
    ws.releaseWindowContext(window, dc);
    return failed(window, STRING_NO_BITMAP);
  }
  if (!ws.selectBitmap(mc, bitmap)) {
    ws.deleteBitmap(bitmap);
    ws.deleteMemoryContext(mc);
    ws.releaseWindowContext(window, dc);
    return failed(window, STRING_BITMAP_NOT_SELECTED);
  }
  // Stored only after the last step that can fail, so that freeBackBuffer cannot meet a handle
  // already deleted above.
  ed.backBufferContext = mc;
  ed.backBufferBitmap = bitmap;
  clearBackBuffer(true);
  ws.releaseWindowContext(window, dc);
  return 1;
}

void freeBackBuffer() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  if (ed.backBufferContext) ws.deleteMemoryContext(ed.backBufferContext);
  if (ed.backBufferBitmap) ws.deleteBitmap(ed.backBufferBitmap);
  // Cleared so that a second call deletes nothing.
  ed.backBufferContext = nullptr;
  ed.backBufferBitmap = nullptr;
}
