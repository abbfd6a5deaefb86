#pragma once
// The editor viewport's drawing: the back buffer (a memory drawing context
// with a bitmap of the window's size, compatible with the window, into which
// all drawing goes), the frame of bone boxes and mesh, the overlays of the
// camera tools, the rubber band, and the presenting of the changed area.
#include "editor/editorstate.h"
#include "platform/surface.h"

namespace skelvane {

constexpr platform::Colour BACKGROUND_COLOUR = platform::rgb(192, 192, 192);
constexpr platform::Colour BONE_COLOUR = platform::rgb(0, 128, 0);
constexpr platform::Colour SELECTED_BONE_COLOUR = platform::rgb(255, 255, 255);
constexpr platform::Colour DIMMED_BONE_COLOUR = platform::rgb(128, 128, 128);
constexpr platform::Colour MESH_EDGE_COLOUR = platform::rgb(128, 128, 128);
constexpr platform::Colour VERTEX_COLOUR = platform::rgb(0, 0, 0);
constexpr platform::Colour SELECTED_VERTEX_COLOUR = platform::rgb(255, 0, 0);
constexpr platform::Colour TOOL_CIRCLE_COLOUR = platform::rgb(0, 255, 0);
constexpr platform::Colour AXIS_INTO_SCREEN_COLOUR = platform::rgb(0, 0, 0);
constexpr platform::Colour AXIS_OUT_OF_SCREEN_COLOUR = platform::rgb(255, 255, 255);

// The guard band every drawing projection uses, in viewport sizes.
constexpr int PROJECTION_MARGIN = 4;

// Sets up the drawing rectangles and makes the back buffer for the new
// window, cleared and presented. On a failure its message (strings 47-50) is
// shown over the window, nothing is kept and the result is 0; 1 when done.
int createBackBuffer(platform::Window window);
// Deletes the memory context and the bitmap; accepts a buffer never made.
void freeBackBuffer();
// The back buffer's pixels; none before the back buffer is made.
platform::Surface* backBufferSurface();

// Fills the back buffer with the background; presenting shows it all at once.
void clearBackBuffer(bool present);
// Invalidates what this frame and the previous one touched, then starts a new frame.
void presentDirty();
// Draws one whole frame; presenting invalidates its changed area and updates the window.
void redraw(bool present);
// The bone boxes and, undimmed, the mesh.
void drawScene(bool dimmed);
// The world axes at the viewport centre, shown while the camera is dragged.
void drawAxisTripod();
// The rotate tool's circle; returns whether it drew.
bool drawToolCircle();
// XOR-draws the two-pixel rubber band between the anchor and the drag point
// into the back buffer and shows it at once; doing it twice with the same
// points restores the pixels.
void invertBand();
// The whole client area marked for repainting, without erasing.
void repaintAll();

// The band of the client area between the toolbar and the status bar holds
// the only rows of the back buffer that the two controls do not cover. Raises
// r's top to the band's first row and lowers its bottom to its last row where
// they lie outside. The rows are measured from the controls' current screen
// rectangles, relative to the toolbar's top edge (the client area's top);
// while either control is missing nothing covers the buffer and r is left as
// it is.
void clipToViewport(EditorRect& r);

// Region codes whose x and y classes both lie within the guard band.
inline bool isOnScreen(int region) { return region >= 10 && region <= 28 && region % 8 >= 2 && region % 8 <= 4; }

inline void addDirtyPoint(EditorRect& r, int x, int y) {
  if (x < r.left) r.left = x;
  if (x > r.right) r.right = x;
  if (y < r.top) r.top = y;
  if (y > r.bottom) r.bottom = y;
}

inline void growDirty(EditorRect& r, int d) {
  r.left -= d;
  r.top -= d;
  r.right += d;
  r.bottom += d;
}

// Selects a pen (and a brush) for one pass and puts the previous ones back when the pass ends.
class PenScope {
 public:
  PenScope(platform::Surface& s, platform::Colour pen) : s_(s), pen_(s.selectPen(pen)), brush_(s.brush()) {}
  PenScope(platform::Surface& s, platform::Colour pen, platform::Brush brush)
      : s_(s), pen_(s.selectPen(pen)), brush_(s.selectBrush(brush)) {}
  ~PenScope() {
    s_.selectBrush(brush_);
    s_.selectPen(pen_);
  }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  platform::Surface& s_;
  platform::Colour pen_;
  platform::Brush brush_;
};

}  // namespace skelvane
