/*
 * Places toolbar buttons row by row with a running x and y, and puts the status bar along the
 * bottom edge.
 */
#include "platform/control_layout.h"

#include <algorithm>

namespace platform {

ToolbarLayout layoutToolbar(const ToolbarCreate& create, int clientWidth) {
  ToolbarLayout out;
  int bw = create.buttonWidth > 0 ? create.buttonWidth : create.imageWidth + TOOLBAR_BUTTON_FRAME_X;
  int bh = create.buttonHeight > 0 ? create.buttonHeight : create.imageHeight + TOOLBAR_BUTTON_FRAME_Y;
  bool wrap = (create.style & TOOLBAR_WRAPPABLE) != 0;
  int x = 0, y = TOOLBAR_PADDING;
  int count = std::max(0, create.buttonCount);
  out.buttons.reserve(count);
  for (int i = 0; i < count; ++i) {
    bool separator = create.buttons[i].style & TOOLSTYLE_SEPARATOR;
    int w = separator ? TOOLBAR_SEPARATOR_WIDTH : bw;
    if (wrap && x > 0 && x + w > clientWidth) {
      if (separator) {
        // The entry keeps buttons[i] matched to record i, and x stays put. With a client width of
        // 50, two buttons of 23 and a separator at 46, the separator gets no width and the next
        // button wraps.
        out.buttons.push_back({x, y, x, y + bh});
        continue;
      }
      x = 0;
      y += bh;
    }
    out.buttons.push_back({x, y, x + w, y + bh});
    x += w;
  }
  out.bounds = {0, 0, std::max(0, clientWidth), y + bh + TOOLBAR_PADDING};
  return out;
}

Rect statusBarBounds(int clientWidth, int clientHeight) {
  return {0, clientHeight - STATUSBAR_HEIGHT, clientWidth, clientHeight};
}

}  // namespace platform
