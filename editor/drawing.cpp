// Frames: clearing the back buffer, drawing a whole frame and presenting the
// part of it that changed.
#include <algorithm>

#include "editor/drawing.h"
#include "editor/drawing_support.h"
#include "editor/viewportarea.h"

platform::Surface* backBufferSurface() {
  InfluenceEditor& ed = influenceEditor();
  return ed.backBufferContext ? platform::windowSystem().memorySurface(ed.backBufferContext) : nullptr;
}

void clearBackBuffer(bool present) {
  InfluenceEditor& ed = influenceEditor();
  if (platform::Surface* s = backBufferSurface()) s->fillRect({0, 0, ed.viewWidth, ed.viewHeight}, BACKGROUND_COLOUR);
  if (!present) return;
  ed.dirtyRect = ed.fullRect;
  presentDirty();
  platform::windowSystem().updateWindow(ed.editorWindow);
  ed.lastDirtyRect = ed.emptyRect;
}

void presentDirty() {
  InfluenceEditor& ed = influenceEditor();
  const EditorRect& d = ed.dirtyRect;
  const EditorRect& l = ed.lastDirtyRect;
  EditorRect r{std::max(std::min(d.left, l.left) - 2, 1), std::max(std::min(d.top, l.top) - 2, 1),
               std::min(std::max(d.right, l.right) + 2, ed.viewWidth - 1),
               std::min(std::max(d.bottom, l.bottom) + 2, ed.viewHeight - 1)};
  clipToViewport(r);
  // The window's rectangles exclude their right and bottom edges; r includes them.
  if (r.left <= r.right && r.top <= r.bottom) {
    const platform::Rect marked{r.left, r.top, r.right + 1, r.bottom + 1};
    platform::windowSystem().invalidateRect(ed.editorWindow, &marked, false);
  }
  ed.lastDirtyRect = ed.dirtyRect;
  ed.dirtyRect = ed.emptyRect;
}

void redraw(bool present) {
  InfluenceEditor& ed = influenceEditor();
  clearBackBuffer(false);
  if (ed.boneBoxes) {
    ed.dirtyRect = ed.emptyRect;
    if (ed.dragLevel) {
      // A camera drag shows only the grey boxes and the axes, to keep it fast.
      if (!ed.savedDragLevel) drawScene(true);
      drawAxisTripod();
    } else {
      drawScene(false);
    }
    drawToolCircle();
  }
  if (!present) return;
  presentDirty();
  platform::windowSystem().updateWindow(ed.editorWindow);
}
