// The skeleton object's reference layout and its bone list: reference 0 is the
// parameter block, reference i (1 … refCount − 1) is bone slot i − 1.
#include <algorithm>
#include <vector>

#include "model/svwarp.h"

namespace skelvane {

RefTargetHandle SkelvaneWarp::GetReference(int i) {
  if (i == 0) return paramBlock;
  if (i < 1 || i >= refCount || i > MAX_BONES || bones.empty()) return nullptr;
  return bones[i - 1];
}

void SkelvaneWarp::SetReference(int i, RefTargetHandle rtarg) {
  if (i == 0) {
    paramBlock = dynamic_cast<IParamBlock*>(rtarg);
    return;
  }
  if (i < 1 || i > MAX_BONES || bones.empty()) return;
  bones[i - 1] = dynamic_cast<INode*>(rtarg);
}

INode* SkelvaneWarp::boneAt(int i) {
  if (i < 0 || i >= boneCount() || i >= MAX_BONES || bones.empty()) return nullptr;
  return bones[i];
}

bool SkelvaneWarp::isBone(INode* node) {
  if (!node) return false;
  for (int i = 0; i < boneCount(); ++i) {
    if (boneAt(i) == node) return true;
  }
  return false;
}

bool SkelvaneWarp::compactBones() {
  const int n = boneCount();
  if (n < 1) return false;
  std::vector<INode*> kept;
  kept.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (INode* bone = boneAt(i)) kept.push_back(bone);
  }
  if (static_cast<int>(kept.size()) == n) return true;
  replaceBones(kept.data(), static_cast<int>(kept.size()));
  return !kept.empty();
}

void SkelvaneWarp::releaseBones() {
  // Every slot is reported while the references go, so that DeleteReference
  // reaches slots at or beyond refCount − 1 as well.
  refCount = MAX_BONES + 1;
  for (int i = 1; !bones.empty() && i <= MAX_BONES; ++i) {
    if (bones[i - 1]) DeleteReference(i);
  }
  refCount = 1;
}

void SkelvaneWarp::replaceBones(INode* const* nodes, int n) {
  // The nodes may come from the slots themselves (compaction); keep a copy.
  const int count = nodes ? std::clamp(n, 0, MAX_BONES) : 0;
  const std::vector<INode*> chosen(nodes, nodes + count);
  releaseBones();
  if (bones.empty()) return;
  refCount = count + 1;
  for (int k = 0; k < count; ++k) {
    if (chosen[k]) MakeRefByID(FOREVER, k + 1, chosen[k]);
  }
}

}  // namespace skelvane
