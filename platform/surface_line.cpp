// Lines: one integer loop in the line's own frame (u along the major axis, v
// along the minor one), mirrored onto the surface. Only the steps whose major
// coordinate lies on the surface are visited, so a line reaching far outside
// costs no more than one crossing it.
#include <algorithm>

#include "platform/surface.h"

namespace platform {

void Surface::line(int x0, int y0, int x1, int y1) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const bool steep = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx);
  const int64_t u0 = steep ? y0 : x0, v0 = steep ? x0 : y0;
  const int64_t du = steep ? dy : dx, dv = steep ? dx : dy;
  const int64_t n = du < 0 ? -du : du, m = dv < 0 ? -dv : dv;
  const int64_t su = du < 0 ? -1 : 1, sv = dv < 0 ? -1 : 1;
  if (n == 0) return;
  const int64_t uSize = steep ? height_ : width_, vSize = steep ? width_ : height_;

  // Steps i in [first, last] have 0 <= u0 + su * i < uSize.
  int64_t first, last;
  if (su > 0) {
    first = std::max<int64_t>(0, -u0);
    last = std::min(n - 1, uSize - 1 - u0);
  } else {
    first = std::max<int64_t>(0, u0 - (uSize - 1));
    last = std::min(n - 1, u0);
  }
  if (first > last) return;

  // The offset at step i is floor((2 i m + n) / (2 n)): i m / n rounded, a
  // half upwards, that is away from the start. rem is the numerator's
  // remainder, always in [0, 2 n); reaching 2 n exactly is a half.
  int64_t offset = 0, rem = n;
  if (first > 0) {
    const __int128 start = static_cast<__int128>(2) * first * m + n;
    offset = static_cast<int64_t>(start / (2 * n));
    rem = static_cast<int64_t>(start % (2 * n));
  }
  for (int64_t i = first; i <= last; ++i) {
    const int64_t v = v0 + sv * offset;
    if (v >= 0 && v < vSize) {
      const int64_t u = u0 + su * i;
      const int64_t x = steep ? v : u, y = steep ? u : v;
      pixels_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] = pen_;
    }
    rem += 2 * m;
    if (rem >= 2 * n) {
      rem -= 2 * n;
      ++offset;
    }
  }
}

}  // namespace platform
