// Ellipses by rows, in doubled coordinates relative to the box centre so that
// every quantity is an integer: with w and h the box's width and height, the
// centre of pixel (x, y) is at X = 2x + 1 - (left + right), Y = 2y + 1 -
// (top + bottom), and it lies in the ellipse when X² h² + Y² w² <= w² h².
// X has the parity of w - 1 on every column, so each row is a centred span.
#include <algorithm>
#include <cmath>

#include "platform/surface.h"

namespace platform {

namespace {

using Wide = unsigned __int128;

uint64_t isqrt(uint64_t v) {
  auto r = static_cast<uint64_t>(std::sqrt(static_cast<long double>(v)));
  while (static_cast<Wide>(r) * r > v) --r;
  while (static_cast<Wide>(r + 1) * (r + 1) <= v) ++r;
  return r;
}

// The rows of one box: the largest X on row y, or -1 when the row has no pixel.
struct EllipseRows {
  int64_t top, bottom, w, h;

  int64_t halfSpan(int64_t y) const {
    if (y < top || y >= bottom) return -1;
    const int64_t Y = 2 * y + 1 - top - bottom;
    const Wide hh = static_cast<Wide>(h) * static_cast<Wide>(h);
    const Wide yy = static_cast<Wide>(Y < 0 ? -Y : Y) * static_cast<Wide>(Y < 0 ? -Y : Y);
    // X² <= w² (h² - Y²) / h², and X² is whole, so the quotient may be floored.
    const Wide limit = static_cast<Wide>(w) * static_cast<Wide>(w) * (hh - yy) / hh;
    auto X = static_cast<int64_t>(isqrt(static_cast<uint64_t>(limit)));
    if ((X - (w - 1)) % 2 != 0) --X;
    return X;
  }
};

}  // namespace

void Surface::ellipse(int left, int top, int right, int bottom) {
  const int64_t w = int64_t{right} - left, h = int64_t{bottom} - top;
  if (w <= 0 || h <= 0) return;
  const EllipseRows rows{top, bottom, w, h};
  const int64_t twiceCentre = int64_t{left} + right - 1;
  const int64_t yFirst = std::max<int64_t>(top, 0), yLast = std::min<int64_t>(int64_t{bottom} - 1, height_ - 1);
  for (int64_t y = yFirst; y <= yLast; ++y) {
    const int64_t X = rows.halfSpan(y);
    if (X < 0) continue;
    // Rows nest towards the centre, so the narrower neighbour is the one a
    // pixel must be under or over to have both vertical neighbours inside.
    const int64_t inner = std::min(rows.halfSpan(y - 1), rows.halfSpan(y + 1));
    const int64_t from = (twiceCentre - X) / 2, to = (twiceCentre + X) / 2;
    if (inner < 0) {
      ellipseRow(y, from, to, 1, 0);
    } else {
      ellipseRow(y, from, to, std::max(from + 1, (twiceCentre - inner) / 2),
                 std::min(to - 1, (twiceCentre + inner) / 2));
    }
  }
}

void Surface::ellipseRow(int64_t y, int64_t from, int64_t to, int64_t inFrom, int64_t inTo) {
  Colour* row = pixels_.data() + static_cast<size_t>(y) * width_;
  const int64_t x0 = std::max<int64_t>(from, 0), x1 = std::min<int64_t>(to, width_ - 1);
  for (int64_t x = x0; x <= x1; ++x) {
    if (x >= inFrom && x <= inTo) {
      if (!brush_.hollow) row[x] = brush_.colour;
    } else {
      row[x] = pen_;
    }
  }
}

}  // namespace platform
