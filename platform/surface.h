#pragma once
// A memory drawing surface: the back buffer every window-system backend draws
// into and copies to its windows, so that all backends show the same pixels.
//
// Pixels are 32-bit 0x00RRGGBB values (the top byte always 0), stored
// row-major with the top row first: pixel (x, y) is pixels()[y * stride() + x],
// x growing to the right and y downwards. Every operation clips to the
// surface, so any coordinates may be passed; nothing outside is touched.
// Rectangles and bounding boxes have exclusive right and bottom bounds, and
// one with no width or no height draws nothing (bounds are never swapped).
#include <cstdint>
#include <vector>

#include "platform/windowsystem.h"

namespace platform {

using Colour = uint32_t;

constexpr Colour rgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

// Fills the inside of rectangles and ellipses; a hollow brush leaves it as it is.
struct Brush {
  Colour colour;
  bool hollow;
  bool operator==(const Brush&) const = default;
};
constexpr Brush solidBrush(Colour c) { return {c, false}; }
constexpr Brush hollowBrush() { return {0, true}; }

class Surface {
 public:
  // Black pixels, a black pen, a white brush, the current position at (0, 0).
  // A negative size counts as 0.
  Surface(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels from one row to the next.
  int stride() const { return width_; }
  const Colour* pixels() const { return pixels_.data(); }
  // For a renderer that fills spans itself, as the operations below would.
  Colour* pixels() { return pixels_.data(); }
  // (x, y) must lie on the surface.
  Colour pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // The pen is solid and one pixel wide. Both return what they replace, so a
  // caller can put it back.
  Colour selectPen(Colour colour);
  Brush selectBrush(Brush brush);
  Colour pen() const { return pen_; }
  Brush brush() const { return brush_; }

  Point position() const { return position_; }
  void moveTo(int x, int y) { position_ = {x, y}; }
  // A line in the pen colour from the current position up to, not including,
  // (x, y), which becomes the current position; joined lines therefore never
  // draw a shared pixel twice.
  //
  // The line has max(|dx|, |dy|) pixels, one per step along its major axis
  // (x when |dx| >= |dy|, else y), the start pixel first. At step i the minor
  // coordinate is offset from the start's by i * |dminor| / |dmajor| rounded
  // to the nearest integer, a half rounded away from the start. As the rule
  // is stated in the line's own direction, the eight octants are mirror
  // images of one another.
  // Reversed, the line from A to B with B added is the line from B to A with
  // A added turned half a turn about the middle of AB. The two are the same
  // pixels unless the line has halves, which is exactly when
  // |dmajor| / gcd(|dx|, |dy|) is even; then, at each of the gcd(|dx|, |dy|)
  // steps with a half, B to A puts its pixel one nearer A on the minor axis.
  void lineTo(int x, int y);
  void setPixel(int x, int y, Colour colour);

  void fillRect(const Rect& r, Colour colour);
  // The box's outermost pixels in the pen colour and the inside in the brush.
  void rectangle(int left, int top, int right, int bottom);
  // The ellipse inscribed in the box: a pixel belongs to it when its centre,
  // (x + 1/2, y + 1/2), lies inside or on the ellipse whose axes span the box
  // from left to right and from top to bottom exactly. The pixels of it that
  // have a 4-neighbour outside it form the outline, drawn with the pen; the
  // others are filled with the brush. The result is mirror-symmetric within
  // the box both ways and never leaves it; a 1 x 1 box gives one pixel, 2 x 2
  // and 3 x 3 full squares, 4 x 4 and larger boxes lose their corners. A very
  // flat ellipse may stop short of the box's ends.
  void ellipse(int left, int top, int right, int bottom);
  // Every pixel's colour XOR 0xFFFFFF; doing it twice restores the pixels.
  void invertRect(const Rect& r);

 private:
  // Clips r to the surface into [x0, x1) x [y0, y1); false when nothing is left.
  bool clip(const Rect& r, int& x0, int& y0, int& x1, int& y1) const;
  void line(int x0, int y0, int x1, int y1);
  // Row y of a box: [from, to] in the pen colour except [inFrom, inTo] in the
  // brush's, both clipped to the surface.
  void ellipseRow(int64_t y, int64_t from, int64_t to, int64_t inFrom, int64_t inTo);

  int width_, height_;
  std::vector<Colour> pixels_;
  Colour pen_ = 0x000000;
  Brush brush_ = solidBrush(0xFFFFFF);
  Point position_ = {0, 0};
};

}  // namespace platform
