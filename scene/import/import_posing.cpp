/*
 * Works out a controller for each node from its rest transformation, the bind pose and the chosen
 * animation. The constructor does it all, in an order that matters: the rest matrices are turned
 * upright, bindPose places the joints from them, and the channels' keys give the time span. From
 * that span comes the frame offset that makeControllers reads back from the record.
 */
#include "scene/import/import_posing.h"

#include <algorithm>
#include <cmath>

#include "scene/import/assimp_convert.h"
#include "scene/import/import_refusal.h"
#include "scene/import/up_axis.h"

namespace scene {
namespace {

// The tolerance grows with the largest entry but never falls below 1e-5: with a translation of
// 1000, entries may differ by 0.01. The last row is not compared.
bool nearlyEqual(const Matrix4d& a, const Matrix4d& b) {
  double scale = 1;
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 4; ++c) scale = std::max({scale, std::fabs(a[r][c]), std::fabs(b[r][c])});
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 4; ++c)
      if (std::fabs(a[r][c] - b[r][c]) > 1e-5 * scale) return false;
  return true;
}

// A quarter turn about x: +y becomes +z.
const Matrix4d Y_UP_TURN(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1);

}  // namespace

Controller staticController(const Matrix4d& m) { return Controller(toMatrix3(aiMatrix4x4(m))); }

// Inverse changes the matrix it is called on, hence the parameter by value.
Matrix4d inverse(Matrix4d m) { return m.Inverse(); }

Posing::Posing(const aiScene& s, const std::vector<FlatNode>& flat, const std::unordered_map<std::string, int>& byName,
               const FileSkins& skins, const ImportOptions& o, const std::string& path, PosingOutcome& out)
    : flat_(flat), out_(out), turnFloat_(Y_UP_TURN) {
  const size_t n = flat.size();
  std::vector<int> parents(n);
  restLocal_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    parents[i] = flat[i].parent;
    restLocal_[i] = Matrix4d(flat[i].node->mTransformation);
  }
  out.record.up = o.up ? *o.up : conventionalUp(path, s);
  turned_ = out.record.up == 'y';
  // Only the root is turned, since the other nodes inherit it. This must precede bindPose, or the
  // joints would be placed in the unturned world.
  if (turned_ && n > 0) restLocal_[0] = Y_UP_TURN * restLocal_[0];
  pose_ = bindPose(parents, restLocal_, skins.skins);
  skinned_ = std::find(pose_.joint.begin(), pose_.joint.end(), true) != pose_.joint.end();

  out.record.animations = animationSpans(s);
  const std::optional<unsigned> chosen = chooseAnimation(s, o.animation);
  const aiAnimation* anim = chosen ? s.mAnimations[*chosen] : nullptr;
  channels_ = channelsByNode(anim, n, byName);
  // A skin does not follow the node that holds its mesh: such a node's
  // motion is dropped unless it carries children.
  for (size_t i = 0; i < n; ++i) {
    const aiNode& node = *flat[i].node;
    if (!channels_[i] || node.mNumChildren > 0 || node.mNumMeshes == 0) continue;
    bool allSkinned = true;
    // The mesh indices must already have passed meshIndex, as they have once meshOrder has run
    // over the same list.
    for (unsigned k = 0; k < node.mNumMeshes; ++k) allSkinned = allSkinned && skins.skinOfMesh[node.mMeshes[k]] >= 0;
    if (allSkinned) channels_[i] = nullptr;
  }
  unsigned long long keys = 0;
  keys_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (!channels_[i]) continue;
    keys_[i].emplace(*anim, *channels_[i], keys);
    if (const auto span = keys_[i]->span()) {
      firstKey_ = firstKey_ ? std::min(*firstKey_, span->first) : span->first;
      lastKey_ = lastKey_ ? std::max(*lastKey_, span->second) : span->second;
    }
  }
  if (chosen) out.record.keyedAnimation = static_cast<int>(*chosen);
  if (skinned_) {
    out.record.bindFrame = 0;
    if (firstKey_ && *firstKey_ < TICKS_PER_FRAME) {
      // Rounds up to the fewest whole frames that bring the first key to frame 1 or later, leaving
      // frame 0 to the bind pose. If a frame had 160 ticks, a first key at -40 would give (160 +
      // 40 + 159) / 160 = 2 frames and land at 280.
      const int64_t frames = (int64_t(TICKS_PER_FRAME) - *firstKey_ + TICKS_PER_FRAME - 1) / TICKS_PER_FRAME;
      // Summed in 64 bits, so a late last key is refused here before the shift could overflow a
      // TimeValue.
      if (int64_t(*lastKey_) + frames * TICKS_PER_FRAME >= int64_t(TIME_POSINFINITY))
        refuse("its animation reaches too far to follow the bind pose at frame 0");
      out.record.frameOffset = static_cast<int>(frames);
    }
  }
  makeControllers();
}

void Posing::makeControllers() {
  const size_t n = flat_.size();
  const TimeValue offset = out_.record.frameOffset * TICKS_PER_FRAME;
  controllers_.resize(n);
  moves_.assign(n, false);
  for (size_t i = 0; i < n; ++i) {
    const int parent = flat_[i].parent;
    Matrix4d bindLocal = restLocal_[i];
    if (pose_.joint[i]) {
      // The joint's world matrix expressed in its parent's space. Under a parent that cannot be
      // inverted the rest transformation stays.
      if (parent < 0) bindLocal = pose_.global[i];
      else if (invertible(pose_.global[parent])) bindLocal = inverse(pose_.global[parent]) * pose_.global[i];
    }
    Controller& c = controllers_[i];
    if (keys_[i]) {
      if (out_.record.bindFrame) setPoseKeys(c, 0, aiMatrix4x4(bindLocal));
      // restLocal_[0] already holds the turn, but the channel's keys come from the file, so the
      // root's keys are given it here.
      keys_[i]->addTo(c, aiMatrix4x4(restLocal_[i]), offset, i == 0 && turned_ ? &turnFloat_ : nullptr,
                      out_.animationRange);
    } else if (pose_.joint[i] && !nearlyEqual(bindLocal, restLocal_[i])) {
      // A joint without keys still has to get from the bind pose to its rest transformation by the
      // time the animation starts. With no keys anywhere it simply stays in the bind pose.
      if (firstKey_) {
        setPoseKeys(c, 0, aiMatrix4x4(bindLocal));
        setPoseKeys(c, *firstKey_ + offset, aiMatrix4x4(restLocal_[i]));
      } else {
        c = staticController(bindLocal);
      }
    } else {
      c = staticController(restLocal_[i]);
    }
    // The parent comes earlier in the list, so its flag is settled: a static node under a moving
    // parent moves too.
    moves_[i] = !c.isStatic() || (parent >= 0 && moves_[parent]);
  }
}

}  // namespace scene
