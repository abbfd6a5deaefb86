/*
 * Grows a box around points or other boxes with +=, starting from an inverted range that the first
 * point replaces.
 */
#pragma once
// Axis-aligned box. A fresh box is empty (min above max).
#include <limits>

#include "host/matrix3.h"
#include "host/point3.h"

class Box3 {
 public:
  Point3 pmin{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max()};
  Point3 pmax{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
              -std::numeric_limits<float>::max()};

  Box3() = default;
  // The corners are taken as given, not sorted; a above b on one axis makes the box empty.
  Box3(const Point3& a, const Point3& b) : pmin(a), pmax(b) {}

  void Init() { *this = Box3(); }
  bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
  Point3 Min() const { return pmin; }
  Point3 Max() const { return pmax; }
  // An empty box gives the origin here, while its Width overflows to negative infinity, so test
  // IsEmpty first.
  Point3 Center() const { return (pmin + pmax) * 0.5f; }
  Point3 Width() const { return pmax - pmin; }

  Box3& operator+=(const Point3& p) {
    // Both ends are tested independently because the first point must set minimum and maximum
    // alike.
    if (p.x < pmin.x) pmin.x = p.x;
    if (p.y < pmin.y) pmin.y = p.y;
    if (p.z < pmin.z) pmin.z = p.z;
    if (p.x > pmax.x) pmax.x = p.x;
    if (p.y > pmax.y) pmax.y = p.y;
    if (p.z > pmax.z) pmax.z = p.z;
    return *this;
  }
  Box3& operator+=(const Box3& b) {
    // Adding an empty box's corners would stretch this one across the whole float range.
    if (!b.IsEmpty()) { *this += b.pmin; *this += b.pmax; }
    return *this;
  }
};
