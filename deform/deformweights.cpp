/*
 * Reports, vertex by vertex, the bones and weights a deformation would blend with, without moving
 * a point. Bone slots are prepared first, the usable ones are packed into a dense array of pass
 * bones, and the points are then weighed in blocks of lanes::WIDTH. Each lane's weights are
 * gathered into one list and handed to the visitor. Everything that can fail comes before the
 * first visit, so a caller never gets a partial result.
 */
#include "deform/deformweights.h"

#include <new>
#include <vector>

#include "base/buffer.h"
#include "deform/blockweights.h"
#include "deform/deformbones.h"
#include "deform/floats.h"
#include "deform/keptweights.h"
#include "host/interface.h"

namespace skelvane {

namespace {

bool visitUnmoved(int n, BlendWeightVisit visit, void* context) {
  for (int i = 0; i < n; ++i) visit(context, i, nullptr, 0);
  return true;
}

}  // namespace

bool deformationWeights(SkeletonSource* skeleton, TimeValue t, const Point3* points, int n, BlendWeightVisit visit,
                        void* context) {
  // Null points are accepted when n is 0.
  if (!skeleton || n < 0 || (n > 0 && !points) || !visit) return false;
  const DeformParams params = readDeformParams(skeleton, t);
  const int nb = skeleton->boneCount();
  if (params.off != 0 || !GetCOREInterface() || nb < 1) return visitUnmoved(n, visit, context);

  // Each request is made before any is looked at.
  Buffer<WeightedBone> slots;
  Buffer<BoneFrame> current;
  const bool haveSlots = slots.tryAllocate(size_t(nb), true);
  const bool haveCurrent = current.tryAllocate(size_t(nb));
  if (!haveSlots || !haveCurrent) return false;
  InfluenceTable* table = skeleton->influenceTable();
  // Maps the dense index back to the skeleton's slot: kinds None, Geometry, LinkedBone give {1,
  // 2}. Its ascending order is what keeps the reported weights in bone order.
  std::vector<int> slotOf;
  try {
    for (int j = 0; j < nb; ++j) {
      prepareBone(slots[j], current[j], skeleton->boneAt(j), table, params.masterTime, t, params.minWidth, n);
      if (slots[j].kind != None) slotOf.push_back(j);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int weighed = static_cast<int>(slotOf.size());
  if (weighed == 0) return visitUnmoved(n, visit, context);
  Buffer<PassBone> bones;
  Buffer<float> w;
  Buffer<BlendWeight> out;
  const bool haveBones = bones.tryAllocate(size_t(weighed));
  // One row of lanes::WIDTH floats per bone; bone k's weight for a lane is at k * WIDTH + lane.
  const bool haveWeights = w.tryAllocate(size_t(weighed) * lanes::WIDTH);
  const bool haveOut = out.tryAllocate(size_t(weighed));
  if (!haveBones || !haveWeights || !haveOut) return false;
  for (int k = 0; k < weighed; ++k) {
    const WeightedBone& s = slots[slotOf[k]];
    makePassBone(bones[k], s.masterFrame, current[slotOf[k]], s.scaledSize, s.strength, s.excluded);
  }
  for (size_t b = 0; b < blockCount(n); ++b) {
    const int base = int(b * lanes::WIDTH);
    // The last block may be partly filled: with 10 points and a width of 8, the second block has 2
    // lanes.
    const int lanesHere = n - base < lanes::WIDTH ? n - base : lanes::WIDTH;
    lanes::F8 floor;
    const unsigned active =
        weighBlock(bones.data(), weighed, b, lanes::loadPoints(points + base, lanesHere), w.data(), floor);
    for (int lane = 0; lane < lanesHere; ++lane) {
      int count = 0;
      if (active & (1u << lane)) {
        for (int k = 0; k < weighed; ++k) {
          const float weight = w[size_t(k) * lanes::WIDTH + size_t(lane)];
          // The blend takes a bone whose weight reaches above 1e-12.
          if (weight >= kAbove1e12) out[count++] = {slotOf[k], weight};
        }
      }
      // out is overwritten for the next vertex, so a visitor must copy what it wants to keep. A
      // lane whose active bit is clear is still visited, with count 0.
      visit(context, base + lane, out.data(), count);
    }
  }
  return true;
}

}  // namespace skelvane
