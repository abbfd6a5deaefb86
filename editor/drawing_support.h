#pragma once
// What the drawing routines share: the back buffer's surface, the dirty
// rectangle's bookkeeping and the colours.
#include "editor/editorstate.h"
#include "platform/surface.h"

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

// The back buffer's pixels; none before the back buffer is made.
platform::Surface* backBufferSurface();

// Region codes whose x and y classes both lie within the guard band.
inline bool isOnScreen(int region) {
  return region >= 10 && region <= 28 && region % 8 >= 2 && region % 8 <= 4;
}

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
