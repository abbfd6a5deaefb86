#pragma once
// Skin weights: a point's signed distance to a bone's zone and the exponential
// falloff curve of its weight.
#include "deform/boneframe.h"

namespace skelvane {

// Signed distance of p outside the zone ellipsoid, reduced by the strength margin.
double zoneDistance(const BoneFrame& f, const Point3& p, float strength);
// The weight for a distance: 1 on the zone's edge, up to e^12 inside, 0 far out.
double falloffWeight(double distance, float scale);
double boneWeight(const BoneFrame& f, const Point3& p, float scale, float strength);

}  // namespace skelvane
