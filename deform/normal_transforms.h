#pragma once
// The linear maps the pass applies to normals: the one that takes them into
// world space with the points, and each bone's part of the blend.
#include "deform/boneframe.h"

namespace skelvane {

// The matrix k such that a row-vector normal n goes to n·k in world space
// with the points p·m: the inverse transpose of m's linear rows 0-2 up to a
// positive scale, scaled so that its largest entry is 1. False, with k
// untouched, when those rows are singular or not finite.
bool objectNormalMatrix(const float (*m)[3], float k[3][3]);

// A bone's motion from its master frame to its current frame in unit
// coordinates, p ↦ linear · p + shift for column vectors, worked out in double
// and rounded once. linear is R_current · diag(current / master half-extents)
// · R_masterᵀ: linear[r][c] is the contribution of component c of a vector to
// component r of its image; shift takes the master origin to the current one.
void frameMotion(const BoneFrame& master, const BoneFrame& current, float linear[3][3], float shift[3]);

}  // namespace skelvane
