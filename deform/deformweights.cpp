#include "deform/deformweights.h"

#include <memory>
#include <new>
#include <vector>

#include "deform/blockweights.h"
#include "deform/deformbones.h"
#include "deform/floats.h"
#include "deform/keptweights.h"
#include "host/interface.h"

namespace {

bool visitUnmoved(int n, BlendWeightVisit visit, void* context) {
  for (int i = 0; i < n; ++i) visit(context, i, nullptr, 0);
  return true;
}

}  // namespace

bool deformationWeights(SkeletonSource* skeleton, TimeValue t, const Point3* points, int n, BlendWeightVisit visit,
                        void* context) {
  if (!skeleton || n < 0 || (n > 0 && !points) || !visit) return false;
  const DeformParams params = readDeformParams(skeleton, t);
  const int nb = skeleton->boneCount();
  if (params.off != 0 || !GetCOREInterface() || nb < 1) return visitUnmoved(n, visit, context);

  std::unique_ptr<WeightedBone[]> slots(new (std::nothrow) WeightedBone[nb]);
  std::unique_ptr<BoneFrame[]> current(new (std::nothrow) BoneFrame[nb]);
  if (!slots || !current) return false;
  InfluenceTable* table = skeleton->influenceTable();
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
  std::unique_ptr<PassBone[]> bones(new (std::nothrow) PassBone[weighed]);
  std::unique_ptr<float[]> w(new (std::nothrow) float[size_t(weighed) * lanes::WIDTH]);
  std::unique_ptr<BlendWeight[]> out(new (std::nothrow) BlendWeight[weighed]);
  if (!bones || !w || !out) return false;
  for (int k = 0; k < weighed; ++k) {
    const WeightedBone& s = slots[slotOf[k]];
    makePassBone(bones[k], s.masterFrame, current[slotOf[k]], s.scaledSize, s.strength, s.excluded);
  }
  for (size_t b = 0; b < blockCount(n); ++b) {
    const int base = int(b * lanes::WIDTH);
    const int lanesHere = n - base < lanes::WIDTH ? n - base : lanes::WIDTH;
    const unsigned active = weighBlock(bones.get(), weighed, b, lanes::loadPoints(points + base, lanesHere), w.get());
    for (int lane = 0; lane < lanesHere; ++lane) {
      int count = 0;
      if (active & (1u << lane)) {
        for (int k = 0; k < weighed; ++k) {
          const float weight = w[size_t(k) * lanes::WIDTH + size_t(lane)];
          // The blend takes a bone whose weight reaches above 1e-12.
          if (weight >= kAbove1e12) out[count++] = {slotOf[k], weight};
        }
      }
      visit(context, base + lane, out.get(), count);
    }
  }
  return true;
}
