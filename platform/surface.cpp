/*
 * Draws into a row-major pixel array using a current pen, brush and position that persist between
 * calls. Filling and inverting first cut their rectangle down with clip and then walk rows
 * directly, while rectangle is built from fillRect calls. Colours are masked to 24 bits on entry,
 * which keeps the top byte 0.
 */
#include "platform/surface.h"

#include <algorithm>

namespace platform {

// pixels_ is sized from the clamped members, which are declared before it and so initialised
// first.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0x000000) {}

Colour Surface::selectPen(Colour colour) {
  Colour old = pen_;
  pen_ = colour & 0xFFFFFF;
  return old;
}

Brush Surface::selectBrush(Brush brush) {
  Brush old = brush_;
  // Every hollow brush is stored with colour 0, so any two compare equal once selected.
  brush_ = brush.hollow ? hollowBrush() : solidBrush(brush.colour & 0xFFFFFF);
  return old;
}

void Surface::lineTo(int x, int y) {
  line(position_.x, position_.y, x, y);
  position_ = {x, y};
}

void Surface::setPixel(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour & 0xFFFFFF;
}

bool Surface::clip(const Rect& r, int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::max(r.left, 0);
  y0 = std::max(r.top, 0);
  x1 = std::min(r.right, width_);
  y1 = std::min(r.bottom, height_);
  return x0 < x1 && y0 < y1;
}

void Surface::fillRect(const Rect& r, Colour colour) {
  int x0, y0, x1, y1;
  if (!clip(r, x0, y0, x1, y1)) return;
  colour &= 0xFFFFFF;
  for (int y = y0; y < y1; ++y) {
    Colour* row = pixels_.data() + static_cast<size_t>(y) * width_;
    std::fill(row + x0, row + x1, colour);
  }
}

void Surface::rectangle(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  // Box (0, 0, 4, 3) fills pixels (1, 1) and (2, 1), and the edges cover the other ten. In a box
  // one or two pixels wide or high the inside is empty and clip rejects it.
  if (!brush_.hollow) fillRect({left + 1, top + 1, right - 1, bottom - 1}, brush_.colour);
  fillRect({left, top, right, top + 1}, pen_);
  fillRect({left, bottom - 1, right, bottom}, pen_);
  fillRect({left, top, left + 1, bottom}, pen_);
  fillRect({right - 1, top, right, bottom}, pen_);
}

void Surface::invertRect(const Rect& r) {
  int x0, y0, x1, y1;
  if (!clip(r, x0, y0, x1, y1)) return;
  for (int y = y0; y < y1; ++y) {
    Colour* row = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = x0; x < x1; ++x) row[x] ^= 0xFFFFFF;
  }
}

}  // namespace platform
