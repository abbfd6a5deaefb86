#pragma once
// Where the toolbar's buttons and the status bar sit, the same in every
// backend, so that the rows a plug-in computes from their rectangles agree.
#include <vector>

#include "platform/windowsystem.h"

namespace platform {

// A button's size when the toolbar asks for the default: the image plus a frame.
constexpr int TOOLBAR_BUTTON_FRAME_X = 7;
constexpr int TOOLBAR_BUTTON_FRAME_Y = 6;
constexpr int TOOLBAR_SEPARATOR_WIDTH = 8;
constexpr int TOOLBAR_PADDING = 2;  // above the first row and below the last
constexpr int STATUSBAR_HEIGHT = 22;

struct ToolbarLayout {
  std::vector<Rect> buttons;  // one per button record, in client pixels of the toolbar's parent
  Rect bounds;                // the toolbar itself: the parent's full width
};

// Buttons go left to right from x 0; with TOOLBAR_WRAPPABLE a button that
// would cross the client's right edge starts a new row (unless it is the
// row's first), and a separator ending a row is kept on it with no width.
ToolbarLayout layoutToolbar(const ToolbarCreate& create, int clientWidth);

// The status bar along the bottom of a client area.
Rect statusBarBounds(int clientWidth, int clientHeight);

}  // namespace platform
