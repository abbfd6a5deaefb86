#include <algorithm>

#include "editor/drawing_support.h"
#include "editor/modes.h"
#include "editor/viewportarea.h"
#include "platform/surface.h"
#include "platform/windowsystem.h"

void invertBand() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  const int left = std::min(ed.pointX, ed.anchorX), right = std::max(ed.pointX, ed.anchorX);
  const int top = std::min(ed.pointY, ed.anchorY), bottom = std::max(ed.pointY, ed.anchorY);
  // Two pixels across each edge, right and bottom exclusive: the corner
  // squares belong to two edges each and so show the pixels as they were.
  const platform::Rect edges[4] = {
      {left - 1, top - 1, right + 1, top + 1},
      {right - 1, top - 1, right + 1, bottom + 1},
      {left - 1, bottom - 1, right + 1, bottom + 1},
      {left - 1, top - 1, left + 1, bottom + 1},
  };
  platform::Surface* surface = backBufferSurface();
  for (const platform::Rect& e : edges) {
    if (surface) surface->invertRect(e);
    // The viewport clip works on inclusive edges.
    EditorRect shown{e.left, e.top, e.right - 1, e.bottom - 1};
    clipToViewport(shown);
    if (shown.left > shown.right || shown.top > shown.bottom) continue;
    const platform::Rect marked{shown.left, shown.top, shown.right + 1, shown.bottom + 1};
    ws.invalidateRect(ed.editorWindow, &marked, false);
  }
  ws.updateWindow(ed.editorWindow);
}
