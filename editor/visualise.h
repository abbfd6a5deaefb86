#pragma once
// The influence visualisation: the bound mesh painted as a shaded solid whose
// colour tells, vertex by vertex, how much of its motion one bone gives it,
// under the bone boxes and beside a colour legend. The picture is a single
// frame; the next ordinary redraw replaces it.
#include <cstdint>

#include "platform/surface.h"

// Paints bone's influence (its index in the bone list) and presents it.
// 1 when the picture was painted; 0 when nothing happened (a negative index,
// no bone boxes, no mesh or the mesh not drawn, no memory for the values, or
// the shares could not be computed) or when the paint could not get its
// buffers, in which case the ordinary frame is drawn again.
int visualiseInfluence(int bone);

// Paints the snapshot mesh through the active view into the back buffer with
// one influence value per vertex, lit from the viewer, hidden surfaces
// removed, widening dirtyRect by the corners it reaches. False, with nothing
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
