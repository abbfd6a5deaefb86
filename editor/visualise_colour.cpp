#include "editor/visualise.h"

namespace {

// e^2 / 255 for e = trunc(1020 t), t taken in double from the float value.
int square(double t) {
  const int e = static_cast<int>(1020.0 * t);
  const int c = e * e / 255;
  return c < 0 ? 0 : c > 255 ? 255 : c;
}

}  // namespace

InfluenceRgb influenceColour(float v) {
  const double t = v;
  if (v <= 0.0f) return {0, 0, 255};
  if (v <= 0.25f) return {0, square(t), 255};
  if (v <= 0.5f) return {0, 255, square(0.5 - t)};
  if (v <= 0.75f) return {square(t - 0.5), 255, 0};
  if (v < 1.0f) return {255, square(1.0 - t), 0};
  return {255, 0, 0};
}
