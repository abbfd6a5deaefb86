#include "deform/deformcache.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "deform/lanes.h"

namespace skelvane {

namespace {

// Bitwise, so that a value that changes only its sign of zero or NaN payload
// still counts as changed.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool DeformCache::sameInputs(const WeightInputs& in) const {
  if (!valid_ || in.count != count_ || size_t(in.boneCount) != bones_.size()) return false;
  if ((in.toWorld != nullptr) != hasTransform_ || (in.toWorld && !sameBits(*in.toWorld, toWorld_))) return false;
  if (in.masterTime != masterTime_ || !sameBits(in.minWidth, minWidth_)) return false;
  for (int j = 0; j < in.boneCount; ++j) {
    const WeightedBone& b = in.bones[j];
    const KeptBone& k = bones_[j];
    if (b.node != k.node || b.kind != k.kind) return false;
    if (b.kind == None) continue;
    if (!sameBits(b.masterFrame, k.masterFrame) || !sameBits(b.scaledSize, k.scaledSize) ||
        !sameBits(b.strength, k.strength) || (b.excluded != nullptr) != k.excludes)
      return false;
  }
  return true;
}

void DeformCache::keepInputs(const WeightInputs& in) {
  count_ = in.count;
  hasTransform_ = in.toWorld != nullptr;
  if (in.toWorld) toWorld_ = *in.toWorld;
  masterTime_ = in.masterTime;
  minWidth_ = in.minWidth;
  bones_.clear();
  for (int j = 0; j < in.boneCount; ++j) {
    const WeightedBone& b = in.bones[j];
    bones_.push_back({b.node, b.kind, b.masterFrame, b.scaledSize, b.strength, b.kind != None && b.excluded});
  }
}

KeptWeights* DeformCache::prepare(const WeightInputs& in, int weighedBones) {
  const size_t blocks = blockCount(in.count);
  size_t excluding = 0;
  for (int j = 0; j < in.boneCount; ++j)
    if (in.bones[j].kind != None && in.bones[j].excluded) ++excluding;
  const size_t needed = sizeof(float) * blocks * size_t(weighedBones) * lanes::WIDTH + blocks +
                        sizeof(Point3) * size_t(in.count) + excluding * blocks + sizeof(uint32_t) * blocks +
                        sizeof(KeptBone) * size_t(in.boneCount);
  if (needed > limit_) {
    clear();
    return nullptr;
  }
  if (sameInputs(in)) return &view_;

  // Room kept from larger inputs before goes, so the total stays within the limit.
  if (bytes() > needed) clear();
  try {
    keepInputs(in);
    weights_.resize(blocks * size_t(weighedBones) * lanes::WIDTH);
    lanes_.resize(blocks);
    points_.resize(size_t(in.count));
    exclusions_.resize(excluding * blocks);
    generations_.resize(blocks);
  } catch (const std::bad_alloc&) {
    clear();
    return nullptr;
  }
  for (int j = 0, row = 0; j < in.boneCount; ++j)
    if (in.bones[j].kind != None && in.bones[j].excluded)
      std::memcpy(exclusions_.data() + blocks * size_t(row++), in.bones[j].excluded, blocks);
  // A new generation leaves every block stale; when the count wraps, the
  // blocks are marked stale by hand before it starts again at 1.
  if (++view_.generation == 0) {
    std::fill(generations_.begin(), generations_.end(), 0);
    view_.generation = 1;
  }
  view_.weights = weights_.data();
  view_.lanes = lanes_.data();
  view_.points = points_.data();
  view_.generations = generations_.data();
  view_.exclusions = exclusions_.data();
  valid_ = true;
  return &view_;
}

void DeformCache::clear() {
  valid_ = false;
  // Swapping with empty vectors gives the memory back.
  std::vector<KeptBone>().swap(bones_);
  std::vector<float>().swap(weights_);
  std::vector<uint8_t>().swap(lanes_);
  std::vector<Point3>().swap(points_);
  std::vector<unsigned char>().swap(exclusions_);
  std::vector<uint32_t>().swap(generations_);
}

size_t DeformCache::bytes() const {
  return weights_.capacity() * sizeof(float) + lanes_.capacity() + points_.capacity() * sizeof(Point3) +
         exclusions_.capacity() + generations_.capacity() * sizeof(uint32_t) +
         bones_.capacity() * sizeof(KeptBone);
}

}  // namespace skelvane
