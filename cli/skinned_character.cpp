/*
 * Builds the joints, skins and vertex influences of a character and holds the frame arithmetic
 * that goes with them. buildCharacter lists the frames, then a Builder adds one skin per node:
 * readSkinWeights supplies mesh and shares, boneFrame the master frames, and joint the samples
 * over the range. Joints are shared between skins, so a later skin can point at a joint an earlier
 * one made. jointPose and inverseBindMatrix split between them the motion that boneMotion computes
 * directly.
 */
#include "cli/skinned_character.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "cli/context.h"
#include "cli/skin_weights.h"
#include "common/skeleton_access.h"

namespace cli {
namespace {

constexpr const char* STILL_JOINT = "still";

// The fifteen floats are three rows of four, then the three half-extents, so the origin sits at
// indices 3, 7 and 11.
FrameValues frameOf(const float* f) {
  FrameValues v;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) v.m[r][c] = f[r * 4 + c];
  for (int k = 0; k < 3; ++k) v.half[k] = f[12 + k];
  return v;
}

// Determinant of the three axis columns, the origin left out; a negative value means a mirrored
// frame.
double det3(const std::array<std::array<double, 4>, 3>& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The unit quaternion (x, y, z, w) of a rotation matrix whose columns are the
// images of the axes.
std::array<double, 4> quaternion(const double r[3][3]) {
  // The branch follows the largest of the trace and the diagonal terms, which keeps the square
  // root and the divisor away from zero. The identity has trace 3, so s is 0.25 and w is 1. A half
  // turn about x has trace -1 and takes the next branch, where s is 4 and x is 1.
  const double trace = r[0][0] + r[1][1] + r[2][2];
  std::array<double, 4> q;
  if (trace > 0) {
    const double s = 0.5 / std::sqrt(trace + 1.0);
    q = {(r[2][1] - r[1][2]) * s, (r[0][2] - r[2][0]) * s, (r[1][0] - r[0][1]) * s, 0.25 / s};
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    const double s = 2.0 * std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]);
    q = {0.25 * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
  } else if (r[1][1] > r[2][2]) {
    const double s = 2.0 * std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]);
    q = {(r[0][1] + r[1][0]) / s, 0.25 * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
  } else {
    const double s = 2.0 * std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]);
    q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25 * s, (r[1][0] - r[0][1]) / s};
  }
  // Takes out the rounding left by axes that were stored as floats.
  const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  for (double& c : q) c /= length;
  return q;
}

// Consecutive samples on the same side of the quaternion sphere, so that a
// player's interpolation takes the short way.
void keepHemisphere(std::vector<JointPose>& samples) {
  // A quaternion and its negative are the same rotation, so flipping changes no pose. The walk
  // must run forwards, because each sample is compared with a predecessor that may itself have
  // been flipped.
  for (size_t i = 1; i < samples.size(); ++i) {
    const auto& a = samples[i - 1].rotation;
    auto& b = samples[i].rotation;
    if (a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] < 0)
      for (double& c : b) c = -c;
  }
}

// Carries what outlasts a single skeleton object: the table of joints already made and the index
// of the still joint, -1 until one is needed.
class Builder {
 public:
  Builder(Context& ctx, const SkelvaneAutomation& automation, SkinnedCharacter& out)
      : ctx_(ctx), automation_(automation), out_(out) {}

  bool add(scene::Node* warp, std::string& error) {
    SkinWeights w;
    if (!readSkinWeights(ctx_, warp, w, error)) return false;
    Object* obj = warp->GetObjectRef();
    CharacterSkin skin;
    skin.skeletonObject = w.warp;
    skin.meshName = w.boundNode;
    skin.mesh = std::move(w.mesh);
    // Translates bone list indices into skin joint indices, as slots without a frame get no joint.
    // If only slots 0 and 2 have frames, bone 2 becomes skin joint 1; -1 marks a slot left out.
    std::vector<int> skinJointOfBone(w.bones.size(), -1);
    float frame[15];
    for (size_t b = 0; b < w.bones.size(); ++b) {
      if (!automation_.boneFrame(obj, int(b), w.masterTime, frame)) continue;
      skinJointOfBone[b] = int(skin.joints.size());
      // master and joints grow in step, so one index serves both. The frame goes in first because
      // joint() takes it as the rest pose.
      skin.master.push_back(frameOf(frame));
      skin.joints.push_back(joint(obj, int(b), w.bones[b], w.minWidth, skin.master.back()));
    }
    skin.influences.resize(w.shares.size());
    int still = -1;
    for (size_t v = 0; v < w.shares.size(); ++v) {
      for (const BoneShare& s : w.shares[v]) skin.influences[v].push_back({skinJointOfBone[size_t(s.bone)], s.share});
      if (!skin.influences[v].empty()) continue;
      // A vertex that no bone moves holds to a joint that holds still.
      if (still < 0) {
        // The still joint keeps the default pose, and its master frame is the identity with
        // half-extents of 1, so the inverse bind matrix is the identity too and the vertex stays
        // where it was. Each skin lists it at most once.
        still = int(skin.joints.size());
        skin.joints.push_back(stillJoint());
        skin.master.push_back(FrameValues{{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}, {1, 1, 1}});
        }
      skin.influences[v].push_back({still, 1.0f});
    }
    out_.skins.push_back(std::move(skin));
    return true;
  }

 private:
  // The joint of a bone, one for every bone and minimum width, sampled at
  // every frame of the range.
  int joint(Object* warp, int bone, const std::string& name, float minWidth, const FrameValues& master) {
    const auto key = std::make_pair(name, minWidth);
    // A joint found here is returned as it is, keeping its first rest pose and samples.
    if (const auto it = joints_.find(key); it != joints_.end()) return it->second;
    CharacterJoint j;
    j.name = name;
    j.rest = jointPose(master);
    // The same name with another width gets a numbered joint name: "Arm" is followed by "Arm.2",
    // then "Arm.3".
    for (int n = 2; taken(j.name); ++n) j.name = name + "." + std::to_string(n);
    float frame[15];
    for (int f : out_.frames) {
      // The scene is moved to each frame before the bone is read there, so the core ends at the
      // last frame sampled.
      ctx_.core().SetTime(f * TICKS_PER_FRAME, false);
      automation_.boneFrame(warp, bone, f * TICKS_PER_FRAME, frame);
      j.frames.push_back(frameOf(frame));
      j.samples.push_back(jointPose(j.frames.back()));
    }
    keepHemisphere(j.samples);
    out_.joints.push_back(std::move(j));
    return joints_[key] = int(out_.joints.size()) - 1;
  }

  int stillJoint() {
    if (stillJoint_ < 0) {
      CharacterJoint j;
      j.name = STILL_JOINT;
      for (int n = 2; taken(j.name); ++n) j.name = std::string(STILL_JOINT) + "." + std::to_string(n);
      out_.joints.push_back(std::move(j));
      stillJoint_ = int(out_.joints.size()) - 1;
    }
    return stillJoint_;
  }

  bool taken(const std::string& name) const {
    return std::any_of(out_.joints.begin(), out_.joints.end(), [&](const CharacterJoint& j) { return j.name == name; });
  }

  Context& ctx_;
  const SkelvaneAutomation& automation_;
  SkinnedCharacter& out_;
  std::map<std::pair<std::string, float>, int> joints_;
  int stillJoint_ = -1;
};

}  // namespace

JointPose jointPose(const FrameValues& f) {
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) r[i][c] = f.m[i][c];
  JointPose p;
  p.translation = {f.m[0][3], f.m[1][3], f.m[2][3]};
  p.scale = f.half;
  // A quaternion cannot hold a mirror. Negating the x axis makes the matrix a proper rotation, and
  // negating the x scale as well cancels it out in the product, so the joint's matrix is
  // unchanged.
  if (det3(f.m) < 0) {
    for (auto& row : r) row[0] = -row[0];
    p.scale[0] = -p.scale[0];
  }
  p.rotation = quaternion(r);
  return p;
}

std::array<double, 16> inverseBindMatrix(const FrameValues& f) {
  // [R · diag(h) | o]⁻¹ = [diag(1/h) · Rᵀ | −diag(1/h) · Rᵀ · o] for axes of unit length at right angles.
  std::array<double, 16> m{};
  for (int row = 0; row < 3; ++row) {
    double t = 0;
    for (int col = 0; col < 3; ++col) {
      // Column col of the frame's row becomes a row of the inverse, divided by that axis's
      // half-extent, which must not be 0. With unit axes, a half-extent of 2 and an origin at x =
      // 6, m[0] is 0.5 and m[12] is -3.
      const double v = f.m[col][row] / f.half[row];
      m[size_t(col) * 4 + size_t(row)] = v;
      t -= v * f.m[col][3];
    }
    m[12 + size_t(row)] = t;
  }
  m[15] = 1;
  return m;
}

std::array<double, 3> boneMotion(const FrameValues& master, const FrameValues& now, const std::array<double, 3>& p) {
  double u[3];
  for (int c = 0; c < 3; ++c) {
    double l = 0;
    for (int r = 0; r < 3; ++r) l += master.m[r][c] * (p[r] - master.m[r][3]);
    // l is the point's distance along a master axis, rescaled by the change of half-extent: a
    // distance of 4 with half-extents going from 2 to 3 becomes 6.
    u[c] = l / master.half[c] * now.half[c];
  }
  std::array<double, 3> q;
  for (int r = 0; r < 3; ++r) q[r] = now.m[r][0] * u[0] + now.m[r][1] * u[1] + now.m[r][2] * u[2] + now.m[r][3];
  return q;
}

void keepLargestInfluences(CharacterSkin& skin, int k) {
  for (auto& list : skin.influences) {
    if (int(list.size()) <= k) continue;
    // The stable sort lets equal weights keep their earlier order. With k = 2, the weights 0.5,
    // 0.3 and 0.2 end as 0.625 and 0.375.
    std::stable_sort(list.begin(), list.end(), [](const Influence& a, const Influence& b) { return a.weight > b.weight; });
    list.resize(size_t(k));
    double total = 0;
    for (const Influence& i : list) total += i.weight;
    for (Influence& i : list) i.weight = float(i.weight / total);
  }
}

bool buildCharacter(Context& ctx, const std::vector<scene::Node*>& warps, int first, int last, SkinnedCharacter& out,
                    std::string& error) {
  const SkelvaneAutomation* automation = common::skeletonAutomation(ctx.plugins(), error);
  if (!automation) return false;
  // Both ends are included. The list must be complete before any skin is added, because joint()
  // samples over it.
  for (int f = first; f <= last; ++f) out.frames.push_back(f);
  Builder b(ctx, *automation, out);
  for (scene::Node* w : warps)
    if (!b.add(w, error)) return false;
  return true;
}

}  // namespace cli
