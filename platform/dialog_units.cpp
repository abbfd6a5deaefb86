/*
 * Converts dialog units to pixels by rounding in 64-bit arithmetic, and derives base units from
 * letter widths.
 */
#include "platform/dialog_units.h"

#include <cstdint>

namespace platform {

int mulDivRound(int a, int b, int c) {
  if (c == 0) return 0;
  int64_t p = static_cast<int64_t>(a) * b;
  bool negative = (p < 0) != (c < 0);
  int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -static_cast<int64_t>(c) : c;
  // Rounds the magnitude and leaves the sign for last: 5 × 6 / 4 gives (30 + 2) / 4 = 8, and -5
  // gives -8.
  int64_t q = (ap + ac / 2) / ac;
  return static_cast<int>(negative ? -q : q);
}

PixelBox dialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits units) {
  return {mulDivRound(x, units.x, 4), mulDivRound(y, units.y, 8), mulDivRound(cx, units.x, 4),
          mulDivRound(cy, units.y, 8)};
}

DialogBaseUnits baseUnitsFromLetters(int widthOf52Letters, int height) {
  return {(widthOf52Letters / 26 + 1) / 2, height};
}

}  // namespace platform
