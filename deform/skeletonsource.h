#pragma once
// What the deformation reads from a skeleton object: its bones, its parameter
// block and its influence table.
#include "deform/influence.h"
#include "host/inode.h"
#include "host/paramblock.h"

namespace skelvane {

class SkeletonSource {
 public:
  virtual ~SkeletonSource() = default;
  virtual int boneCount() = 0;
  // Bone i, or none for an empty slot.
  virtual INode* boneAt(int i) = 0;
  virtual IParamBlock* parameters() = 0;
  virtual InfluenceTable* influenceTable() = 0;
};

// Parameter indices of the skeleton's block.
enum SkeletonParam : int {
  PARAM_OFF = 0,
  PARAM_MASTER_FRAME = 1,
  PARAM_MIN_WIDTH = 2,
  PARAM_FALLOFF_FLAG = 3,
  PARAM_FALLOFF = 4,
  PARAM_STRENGTH_FLAG = 5,
  PARAM_STRENGTH = 6,
};

}  // namespace skelvane
