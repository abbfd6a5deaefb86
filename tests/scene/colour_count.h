#pragma once
// How many pixels of a viewport's surface have a colour.
#include "platform/surface.h"
#include "scene/view/viewport_window.h"

inline int countColour(const platform::Surface& s, const Point3& colour) {
  const platform::Colour c = scene::surfaceColour(colour);
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == c;
  return n;
}
