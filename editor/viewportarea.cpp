/*
 * Narrows a rectangle to the rows between toolbar and status bar.
 */
#include "editor/viewportarea.h"

void clipToViewport(EditorRect& r) {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  platform::Rect bar, status;
  if (!ed.toolbar || !ed.statusBar || !ws.getWindowRect(ed.toolbar, bar) || !ws.getWindowRect(ed.statusBar, status))
    return;
  // A toolbar spanning screen rows 100 to 130 and a status bar starting at 600 give rows 28 to
  // 499.
  const int first = bar.bottom - bar.top - 2;
  const int last = status.top - bar.top - 1;
  if (r.top < first) r.top = first;
  if (r.bottom > last) r.bottom = last;
}
