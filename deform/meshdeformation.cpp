#include "deform/meshdeformation.h"

#include <cstring>
#include <new>
#include <utility>

#include "base/buffer.h"
#include "deform/boneframe.h"
#include "deform/floats.h"
#include "deform/lanes.h"
#include "deform/normal_lanes.h"
#include "deform/normal_transforms.h"
#include "deform/parallel_pieces.h"
#include "deform/passbone.h"
#include "deform/vertexpass.h"
#include "host/interface.h"
#include "host/nodeops.h"

namespace skelvane {

namespace {

constexpr size_t POINTS_PER_PIECE = 8192;

// to = from · toWorld for every vertex, in place when to is from, written
// out so that the loop inlines: the same operations as
// Matrix3::PointTransform, in the same order.
void moveToWorld(const Point3* from, Point3* to, int n, const float (*m)[3]) {
  forEachPiece(size_t(n), POINTS_PER_PIECE, [&](size_t first, size_t last, int) {
    for (size_t i = first; i < last; ++i) {
      const Point3 p = from[i];
      to[i] = Point3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                     p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                     p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
    }
  });
}

// The normals' part of the move into world space, k from objectNormalMatrix:
// the vertex loop's own operations, so that a vertex no bone moves gets the
// same normal either way.
void moveNormalsToWorld(Point3* normals, int n, const float (*k)[3]) {
  forEachPiece(blockCount(n), POINTS_PER_PIECE / lanes::WIDTH, [&](size_t first, size_t last, int) {
    for (size_t b = first; b < last; ++b) {
      const int base = int(b * lanes::WIDTH);
      const int count = n - base < lanes::WIDTH ? n - base : lanes::WIDTH;
      const lanes::Points8 turned = lanes::normalsToWorld(lanes::loadPoints(normals + base, count), k);
      lanes::storePoints(turned, normals + base, count);
    }
  });
}

}  // namespace

bool holdsTriangleMesh(const ObjectState& os) { return objectIsA(os.obj, triObjectClassID); }

MeshDeformation::MeshDeformation(SkeletonSource* skeleton, TimeValue t, ObjectState& os)
    : skeleton_(skeleton),
      t_(t),
      params_(readDeformParams(skeleton, t)),
      os_(&os),
      tri_(static_cast<TriObject*>(os.obj)) {
  Mesh& mesh = tri_->mesh;
  n_ = mesh.getNumVerts();
  normals_ = n_ > 0 && mesh.normals.size() == size_t(n_) ? mesh.normals.data() : nullptr;
  if (const Matrix3* tm = os.GetTM()) {
    toWorld_ = *tm;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) rows_[r][c] = (*tm)(r, c);
    turnNormals_ = normals_ && objectNormalMatrix(rows_, normalRows_);
    tri_->UpdateValidity(GEOM_CHAN_NUM, os.tmValid());
  }
}

Point3* MeshDeformation::ownPoints() {
  try {
    return tri_->mesh.verts.data();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void MeshDeformation::inWorldSpace() {
  if (toWorld_) os_->SetTM(nullptr, FOREVER);
}

bool MeshDeformation::bonesCanMove() const {
  return params_.off == 0 && GetCOREInterface() && skeleton_->boneCount() >= 1;
}

bool MeshDeformation::moveMesh() {
  if (toWorld_) {
    Point3* points = ownPoints();
    if (!points && n_ > 0) return false;
    moveToWorld(points, points, n_, rows_);
  }
  if (turnNormals_) moveNormalsToWorld(normals_, n_, normalRows_);
  inWorldSpace();
  return true;
}

void MeshDeformation::finish() {
  Interval instant;
  instant.SetInstant(t_);
  tri_->UpdateValidity(GEOM_CHAN_NUM, instant);
  tri_->PointsWereChanged();
}

void MeshDeformation::leaveInWorldSpace(std::span<Point3> copy) {
  const bool moved = moveMesh();
  if (!copy.empty() && n_ > 0) {
    const Point3* points = std::as_const(tri_->mesh.verts).data();
    if (moved)
      std::memcpy(copy.data(), points, sizeof(Point3) * size_t(n_));
    else
      moveToWorld(points, copy.data(), n_, rows_);
  }
  finish();
}

void MeshDeformation::deform(DeformCache* cache, std::span<Point3> copy) {
  const int nb = skeleton_->boneCount();
  // Scratch for the whole evaluation: every bone slot, then the bones that
  // can be active as the vertex loop reads them. Both are asked for before
  // either is looked at; the cache keeps them for the next evaluation.
  EvaluationScratch own;
  EvaluationScratch& kept = cache ? cache->scratch() : own;
  Buffer<WeightedBone>& slots = kept.slots;
  Buffer<BoneFrame>& current = kept.current;
  const bool haveSlots = slots.trySize(size_t(nb));
  const bool haveCurrent = current.trySize(size_t(nb));
  if (!haveSlots || !haveCurrent) {
    leaveInWorldSpace();
    return;
  }
  InfluenceTable* table = skeleton_->influenceTable();
  int weighed = 0;
  for (int j = 0; j < nb; ++j) {
    prepareBone(slots[j], current[j], skeleton_->boneAt(j), table, params_.masterTime, t_, params_.minWidth, n_);
    if (slots[j].kind != None) ++weighed;
  }
  // Never a request for none, so that every evaluation asks for the same.
  Buffer<PassBone>& bones = kept.bones;
  if (!bones.trySize(size_t(weighed > 0 ? weighed : 1))) {
    leaveInWorldSpace();
    return;
  }
  for (int j = 0, k = 0; j < nb; ++j) {
    const WeightedBone& s = slots[j];
    if (s.kind != None) makePassBone(bones[k++], s.masterFrame, current[j], s.scaledSize, s.strength, s.excluded);
  }

  // No bone can move a vertex: every one stays where it is.
  if (weighed == 0) {
    leaveInWorldSpace(copy);
    return;
  }

  Mesh& mesh = tri_->mesh;
  // The points are read from the array the mesh arrived with, often its base
  // object's own, and the results go to the cache's, which the mesh then
  // shares: nothing copies the input first, and an input array that is the
  // one of the last evaluation needs no comparison.
  const SharedArray<Point3> input = mesh.verts;
  Point3* results = cache ? cache->resultsFor(size_t(n_)) : nullptr;
  VertexPass pass;
  pass.bones = std::span<const PassBone>(bones.data(), size_t(weighed));
  if (results) {
    pass.input = std::span<const Point3>(input.data(), size_t(n_));
    pass.points = std::span<Point3>(results, size_t(n_));
  } else if (Point3* own = ownPoints(); own || n_ == 0) {
    pass.points = std::span<Point3>(own, size_t(n_));
  } else {
    leaveInWorldSpace();
    return;
  }
  if (toWorld_) pass.toWorld = rows_;
  if (normals_) pass.normals = std::span<Point3>(normals_, size_t(n_));
  if (turnNormals_) pass.normalToWorld = normalRows_;
  pass.editorCopy = copy;

  WeightInputs inputs;
  inputs.count = n_;
  inputs.points = results ? &input : nullptr;
  inputs.toWorld = toWorld_ ? &*toWorld_ : nullptr;
  inputs.masterTime = params_.masterTime;
  inputs.minWidth = params_.minWidth;
  inputs.bones = slots.data();
  inputs.boneCount = nb;
  pass.kept = cache ? cache->prepare(inputs, weighed) : nullptr;
  Buffer<float>& weighing = kept.weighing;
  if (weighing.trySize(pass.scratchNeeded())) pass.scratch = weighing;
  if (!pass.Validate()) {
    leaveInWorldSpace();
    return;
  }
  const size_t weighedBlocks = pass.Run();
  if (results) mesh.verts = cache->results();
  inWorldSpace();
  if (pass.kept) {
    cache->count(blockCount(n_) - weighedBlocks, weighedBlocks);
    cache->weighedFrom(results ? input : SharedArray<Point3>());
  }
  finish();
}

}  // namespace skelvane
