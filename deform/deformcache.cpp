#include "deform/deformcache.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "deform/lanes.h"
#include "deform/parallel_pieces.h"

namespace skelvane {

namespace {

// Bitwise, so that a value that changes only its sign of zero or NaN payload
// still counts as changed.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

DeformCache::DeformCache(size_t limit) : limit_(limit) { startThreads(); }

bool DeformCache::sameInputs(const WeightInputs& in) const {
  if (!valid_ || in.count != count_ || size_t(in.boneCount) != bones_.size()) return false;
  if ((in.points != nullptr) != inputKept_ || (inputKept_ && input_.size() != size_t(in.count))) return false;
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
  for (int j = 0; j < in.boneCount; ++j) {
    const WeightedBone& b = in.bones[j];
    bones_[size_t(j)] = {b.node, b.kind, b.masterFrame, b.scaledSize, b.strength, b.kind != None && b.excluded};
  }
}

KeptWeights* DeformCache::prepare(const WeightInputs& in, int weighedBones) {
  size_t excluding = 0;
  for (int j = 0; j < in.boneCount; ++j)
    if (in.bones[j].kind != None && in.bones[j].excluded) ++excluding;
  const bool copyPoints = in.points == nullptr;
  const size_t needed = KeptStore::bytesFor(size_t(in.count), size_t(weighedBones), excluding, copyPoints) +
                        sizeof(KeptBone) * size_t(in.boneCount);
  if (needed > limit_) {
    clear();
    return nullptr;
  }
  if (sameInputs(in)) {
    KeptWeights& k = store_.view();
    if (inputKept_) {
      k.points = std::as_const(input_).data();
      k.sameInput = input_.sharesWith(*in.points);
    }
    return &k;
  }

  // Room kept from larger inputs before goes, so the total stays within the limit.
  if (bytes() > needed) clear();
  valid_ = false;
  // Storage of the same sizes is reused, so that inputs that change but keep
  // their sizes keep the memory too.
  if (!bones_.trySize(size_t(in.boneCount)) ||
      !store_.trySize(size_t(in.count), size_t(weighedBones), excluding, copyPoints)) {
    clear();
    return nullptr;
  }
  keepInputs(in);
  for (int j = 0, row = 0; j < in.boneCount; ++j)
    if (in.bones[j].kind != None && in.bones[j].excluded)
      store_.keepExclusions(size_t(row++), in.bones[j].excluded);
  // Every block is weighed again, into regions filled from their start.
  store_.restart();
  KeptWeights& k = store_.view();
  k.sameInput = false;
  // Every block is stale: the points are looked at only once it is weighed.
  inputKept_ = !copyPoints;
  input_ = SharedArray<Point3>();
  if (inputKept_) k.points = k.copyTo = nullptr;
  valid_ = true;
  return &k;
}

Point3* DeformCache::resultsFor(size_t count) {
  if (results_[0].shared()) std::swap(results_[0], results_[1]);
  // Both are read elsewhere: this one is let go to its readers.
  if (results_[0].shared()) results_[0] = SharedArray<Point3>();
  try {
    results_[0].resizeForOverwrite(count);
  } catch (const std::bad_alloc&) {
    results_[0] = SharedArray<Point3>();
    return nullptr;
  }
  return results_[0].data();
}

void DeformCache::clear() {
  valid_ = false;
  inputKept_ = false;
  input_ = SharedArray<Point3>();
  bones_.reset();
  store_.reset();
}

size_t DeformCache::bytes() const { return store_.bytes() + bones_.size() * sizeof(KeptBone); }

}  // namespace skelvane
