#pragma once
// The influence visualisation: the bound mesh painted as a shaded solid whose
// colour tells, vertex by vertex, how much of its motion one bone gives it,
// under the bone boxes and beside a colour legend. The picture is a single
// frame; the next ordinary redraw replaces it.
#include <cstdint>

#include "editor/editorstate.h"
#include "platform/surface.h"

namespace skelvane {

// Paints bone's influence (its index in the bone list) and presents it.
// 1 when the picture was painted; 0 when nothing happened (a negative index,
// no bone boxes, no mesh or the mesh not drawn, no memory for the values, or
// the shares could not be computed) or when the paint could not get its
// buffers, in which case the ordinary frame is drawn again.
int visualiseInfluence(int bone);

// Paints the snapshot mesh through the active view into the back buffer with
// one influence value per vertex, lit from the viewer, hidden surfaces
// removed, widening the dirty rectangle by the corners it reaches. False, with nothing
// painted, when its buffers cannot be had.
bool paintInfluence(const float* values);

struct InfluenceRgb {
  int r, g, b;
};
// Blue (0 and below), cyan (0.25), green (0.5), yellow (0.75), red (1 and
// above), each quarter moving one channel along a square law.
InfluenceRgb influenceColour(float v);

// One corner of the triangle being painted.
struct InfluenceCorner {
  int32_t x, y;
  int16_t shade;  // 0..255
  float depth;
  float value;
};

// Pixels of one screen triangle into the back buffer and its depth buffer
// (width pixels a row), interpolated with integer barycentric weights.
struct InfluencePainter {
  platform::Surface* surface;
  float* depth;
  int width;
  InfluenceCorner corner[3];
  int32_t d;  // twice the triangle's signed area; the weights sum to it

  // Paints (x, y) unless the depth buffer holds something as near or nearer.
  void shadePixel(int x, int y);
};

// Integer scan conversion of the influence picture's screen triangles: edges
// walked row by row with additions only, spans clipped once per row to the
// back buffer (the window's width x height).

// An edge from (xa, ya) to (xb, yb), yb > ya, stepped one row at a time. On
// row ya + k its x is xa + floor((2 dx k + dy) / (2 dy)): the exact crossing
// rounded to the nearest integer, halves up.
class EdgeWalk {
 public:
  EdgeWalk(int xa, int ya, int xb, int yb) : x_(xa) {
    const int dx = xb - xa, dy = yb - ya;
    q_ = dx / dy;
    if (dx < 0) --q_;
    a_ = 2 * (dx - dy * q_);
    err_ = a_ - dy;
    b_ = a_ - 2 * dy;
  }
  int x() const { return x_; }
  void step() {
    x_ += q_;
    if (err_ >= 0) {
      ++x_;
      err_ += b_;
    } else {
      err_ += a_;
    }
  }

 private:
  int x_, q_, a_, err_, b_;
};

// Calls pixel(x, y) for x from the smaller to the larger end, inclusive, on
// row y; nothing outside the back buffer.
template <class Pixel>
void spanRow(int x1, int y, int x2, Pixel&& pixel) {
  const EditorWindowParts& w = influenceEditor().window;
  if (y < 0 || y >= w.height) return;
  if (x1 > x2) {
    const int t = x1;
    x1 = x2;
    x2 = t;
  }
  if (x1 >= w.width || x2 < 0) return;
  if (x1 < 0) x1 = 0;
  if (x2 > w.width - 1) x2 = w.width - 1;
  for (int x = x1; x <= x2; ++x) pixel(x, y);
}

// Calls pixel(x, y) once or more for every pixel the triangle covers: one
// span per row from the top corner's row to the bottom corner's, inclusive,
// between the long edge top-bottom and the short edge of that row.
template <class Pixel>
void scanTriangle(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2, Pixel&& pixel) {
  ScreenPoint top = p0, bottom = p1, middle = p2;
  if (p0.y >= p1.y) {
    top = p1;
    bottom = p0;
  }
  if (p2.y < top.y) {
    middle = top;
    top = p2;
  } else if (bottom.y < p2.y) {
    middle = bottom;
    bottom = p2;
  }
  if (top.y == bottom.y) {
    // A triangle of one row: its three sides cover the row between its extremes.
    spanRow(top.x, top.y, bottom.x, pixel);
    spanRow(top.x, top.y, middle.x, pixel);
    spanRow(middle.x, top.y, bottom.x, pixel);
    return;
  }
  EdgeWalk longEdge(top.x, top.y, bottom.x, bottom.y);
  int y = top.y;
  if (middle.y > top.y) {
    EdgeWalk upper(top.x, top.y, middle.x, middle.y);
    for (; y <= middle.y; ++y) {
      spanRow(longEdge.x(), y, upper.x(), pixel);
      longEdge.step();
      upper.step();
    }
  }
  if (y > bottom.y) return;
  EdgeWalk lower(middle.x, middle.y, bottom.x, bottom.y);
  // The middle row already belongs to the upper part.
  if (middle.y > top.y) lower.step();
  for (; y <= bottom.y; ++y) {
    spanRow(longEdge.x(), y, lower.x(), pixel);
    longEdge.step();
    lower.step();
  }
}

}  // namespace skelvane
