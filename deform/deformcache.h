#pragma once
// What a binding keeps between evaluations: the floored weights of every
// vertex and bone, with a copy of everything they were computed from. They
// depend only on the input mesh and the bones at the master time, so while
// the mesh arrives unchanged and only the bones' current frames move (playing
// or scrubbing the timeline), an evaluation blends with them instead of
// weighing every vertex again. The vertex loop compares the input points and
// the exclusion bytes with the kept ones as it reaches them, so a change to a
// few vertices or exclusions weighs only their blocks again; any other change
// weighs all. Input points in the very array of the last evaluation, shared
// and so unchanged, need no comparison.
#include <cstddef>
#include <cstdint>
#include "base/buffer.h"
#include "deform/boneframe.h"
#include "deform/keptstore.h"
#include "deform/keptweights.h"
#include "deform/passbone.h"
#include "host/matrix3.h"
#include "host/shared_array.h"

namespace skelvane {

// One bone slot of the skeleton, as far as the weights depend on it.
struct WeightedBone {
  INode* node = nullptr;
  BoneKind kind = None;
  // The rest only when kind is not None.
  BoneFrame masterFrame;
  float scaledSize = 0;
  float strength = 0;
  const unsigned char* excluded = nullptr;  // the usable record's exclusion bytes, or none
};

// What the weights of one evaluation depend on besides the points and the
// exclusion bytes.
struct WeightInputs {
  int count = 0;
  // The array the points are read from, when the caller has it as one that
  // is shared until written; none otherwise.
  const SharedArray<Point3>* points = nullptr;
  const Matrix3* toWorld = nullptr;  // the object transformation, or none
  TimeValue masterTime = 0;
  float minWidth = 0;
  const WeightedBone* bones = nullptr;
  int boneCount = 0;
};

// The per-bone scratch of one evaluation. A cache keeps it between
// evaluations, so that a steady frame asks the heap for nothing; each
// evaluation writes what it reads of it.
struct EvaluationScratch {
  Buffer<WeightedBone> slots;   // every bone slot
  Buffer<BoneFrame> current;    // each slot's frame at the evaluation time
  Buffer<PassBone> bones;       // the bones that can be active, as the vertex loop reads them
  Buffer<float> weighing;       // the vertex loop's room to weigh a block on each thread
};

class DeformCache {
 public:
  static constexpr size_t DEFAULT_LIMIT = size_t(512) << 20;

  // limit: the most bytes the cache may hold; larger weights are not kept.
  // A cache belongs to a binding that will deform: the threads its
  // evaluations use start now.
  explicit DeformCache(size_t limit = DEFAULT_LIMIT);
  DeformCache(const DeformCache&) = delete;
  DeformCache& operator=(const DeformCache&) = delete;

  // The kept weights for a pass with these inputs and weighedBones bones of a
  // usable kind. Blocks weighed before for the same inputs stay valid; after
  // any other change none does. None, with nothing kept, when the weights
  // would take more than the limit or memory runs out.
  KeptWeights* prepare(const WeightInputs& in, int weighedBones);
  // The pass's account: blocks that blended with kept weights and blocks weighed.
  void count(size_t reused, size_t weighed) {
    reused_ += int64_t(reused);
    weighed_ += int64_t(weighed);
  }
  // After a pass with the kept weights that prepare gave: the input array
  // the blocks now hold the points of, when the inputs named one.
  void weighedFrom(const SharedArray<Point3>& points) { input_ = points; }
  // Room for count results that no other array reads, so that the input may
  // be an array shared with others and stay as it is: one of the two arrays
  // of earlier results that nothing reads any more, else a new one, whose
  // memory the pass is the first to touch. Its contents are left to the
  // caller to write. None when the memory was not had.
  Point3* resultsFor(size_t count);
  // The array resultsFor gave last, for the mesh to share.
  const SharedArray<Point3>& results() const { return results_[0]; }
  // Drops the kept weights; the scratch stays for the next evaluation.
  void clear();
  EvaluationScratch& scratch() { return scratch_; }

  // The kept blocks; none when nothing is kept.
  const KeptWeights* kept() const { return valid_ ? &store_.view() : nullptr; }
  // The bytes held now.
  size_t bytes() const;
  int64_t reusedBlocks() const { return reused_; }
  int64_t weighedBlocks() const { return weighed_; }

 private:
  struct KeptBone {
    INode* node;
    BoneKind kind;
    BoneFrame masterFrame;
    float scaledSize, strength;
    bool excludes;
  };

  bool sameInputs(const WeightInputs& in) const;
  void keepInputs(const WeightInputs& in);

  size_t limit_;
  bool valid_ = false;
  int64_t reused_ = 0, weighed_ = 0;
  // The inputs the kept blocks were weighed for.
  int count_ = 0;
  bool hasTransform_ = false;
  Matrix3 toWorld_;
  TimeValue masterTime_ = 0;
  float minWidth_ = 0;
  Buffer<KeptBone> bones_;
  // The blocks.
  KeptStore store_;
  // Whether the kept blocks' points are those of input_, the array they
  // were last weighed from or found to fit, rather than a copy in the store.
  bool inputKept_ = false;
  SharedArray<Point3> input_;
  // The arrays of results, the one given last first.
  SharedArray<Point3> results_[2];
  EvaluationScratch scratch_;
};

}  // namespace skelvane
