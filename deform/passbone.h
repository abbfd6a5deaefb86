#pragma once
// One bone as the vertex loop reads it: what its weight and its blend term
// need of its two frames, its falloff scale, strength and exclusion bits,
// worked out once per evaluation. Scalars, spread over the lanes where they
// are used, keep the bones of a large skeleton within the first-level cache.
#include "deform/boneframe.h"
#include "deform/lanes.h"

namespace skelvane {

struct PassBone {
  // Master frame, world to local: l.c = Σr axes[r][c] · (p.r − origin[r]).
  float origin[3];
  float axes[3][3];
  // From this float squared local distance on the weight is exactly 0; +inf
  // when the frame gives no such bound.
  float zeroFrom;
  // zoneDistance and falloffWeight in double: the squared half-extents, the
  // strength margin and the slope 3.1 / scale.
  double halfSquared[3];
  double margin;
  double slope;
  // The record's exclusion bytes, byte b for the vertices of block b; none
  // when the bone excludes nothing.
  const unsigned char* excluded;
  // The motion from the master frame to the current one through the unit
  // coordinates, as frameMotion gives it: p ↦ linear · p + shift. The blend
  // sums these maps, the normals' blend their linear parts.
  float linear[3][3];
  float shift[3];
};

// scale and strength as boneWeight takes them: the scaled size and the
// effective strength.
void makePassBone(PassBone& b, const BoneFrame& master, const BoneFrame& current, float scale, float strength,
                  const unsigned char* excluded);

// The sum of a pass's bone motions, worked out once per pass in double and
// rounded once; finite says whether it and every bone's motion are finite,
// which the blend through the sum needs.
struct MotionSum {
  float linear[3][3];
  float shift[3];
  bool finite;
};
MotionSum sumMotions(const PassBone* bones, int count);

// frameToLocal of the master frame on eight points.
[[gnu::always_inline]] inline void toMasterLocal(const PassBone& b, const lanes::Points8& p, lanes::F8& lx,
                                                  lanes::F8& ly, lanes::F8& lz) {
  const lanes::F8 dx = p.x - b.origin[0], dy = p.y - b.origin[1], dz = p.z - b.origin[2];
  lx = dx * b.axes[0][0] + dy * b.axes[1][0] + dz * b.axes[2][0];
  ly = dx * b.axes[0][1] + dy * b.axes[1][1] + dz * b.axes[2][1];
  lz = dx * b.axes[0][2] + dy * b.axes[1][2] + dz * b.axes[2][2];
}

// The lanes where the bone is active in block b.
[[gnu::always_inline]] inline unsigned activeLanes(const PassBone& bone, size_t block) {
  return bone.excluded ? ~unsigned(bone.excluded[block]) & 0xFFu : 0xFFu;
}

}  // namespace skelvane
