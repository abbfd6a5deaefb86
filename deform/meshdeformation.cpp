#include "deform/deformmesh.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "deform/boneframe.h"
#include "deform/deformbones.h"
#include "deform/floats.h"
#include "deform/lanes.h"
#include "deform/normal_lanes.h"
#include "deform/normal_transforms.h"
#include "deform/parallel_pieces.h"
#include "deform/passbone.h"
#include "model/vertexcache.h"
#include "deform/vertexpass.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "ui/cursors.h"

namespace {

constexpr size_t POINTS_PER_PIECE = 8192;

void finish(Object* obj, TimeValue t) {
  Interval instant;
  instant.SetInstant(t);
  obj->UpdateValidity(GEOM_CHAN_NUM, instant);
  obj->PointsWereChanged();
}

// Sizes the editor's cache to n vertices; an allocation failure leaves it absent.
void prepareEditorCache(int n) {
  if (editorVertexCache.count != n) {
    std::free(editorVertexCache.array);
    editorVertexCache.array = nullptr;
  }
  editorVertexCache.count = n;
  if (n != 0 && !editorVertexCache.array)
    editorVertexCache.array = static_cast<Point3*>(std::malloc(sizeof(Point3) * static_cast<size_t>(n)));
}

// v · toWorld for every vertex, written out so that the loop inlines: the
// same operations as Matrix3::PointTransform, in the same order.
void moveToWorld(Point3* v, int n, const float (*m)[3]) {
  forEachPiece(size_t(n), POINTS_PER_PIECE, [&](size_t first, size_t last, int) {
    for (size_t i = first; i < last; ++i) {
      const Point3 p = v[i];
      v[i] = Point3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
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

void deformMesh(SkeletonSource* skeleton, ReferenceTarget* boundNode, TimeValue t, ObjectState* os,
                DeformCache* cache) {
  if (!skeleton || !boundNode || !os) return;

  const DeformParams params = readDeformParams(skeleton, t);
  const int off = params.off;
  const TimeValue masterTime = params.masterTime;
  const float minWidth = params.minWidth;

  if (!objectIsA(os->obj, triObjectClassID)) {
    assert1(39, "svmodobj");
    return;
  }
  TriObject* tri = static_cast<TriObject*>(os->obj);
  Mesh& mesh = tri->mesh;
  const int n = mesh.getNumVerts();

  // Normals of another count than the vertices' are no normals of theirs:
  // the pass leaves them as they are.
  Point3* normals = n > 0 && mesh.normals.size() == size_t(n) ? mesh.normals.data() : nullptr;

  // The move into world space happens in the vertex loop when the pass
  // deforms, before anything else otherwise.
  std::optional<Matrix3> toWorld;
  float rows[4][3];
  float normalRows[3][3];
  bool turnNormals = false;
  if (const Matrix3* tm = os->GetTM()) {
    toWorld = *tm;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) rows[r][c] = (*tm)(r, c);
    turnNormals = normals && objectNormalMatrix(rows, normalRows);
    tri->UpdateValidity(GEOM_CHAN_NUM, os->tmValid());
    os->SetTM(nullptr, FOREVER);
  }
  auto moveMesh = [&] {
    if (toWorld) moveToWorld(mesh.verts.data(), n, rows);
    if (turnNormals) moveNormalsToWorld(normals, n, normalRows);
  };
  // Without the scratch the pass needs, the mesh stays in world space.
  auto leaveInWorldSpace = [&] {
    moveMesh();
    finish(tri, t);
  };

  const int nb = skeleton->boneCount();
  if (off != 0 || !GetCOREInterface() || nb < 1) {
    if (cache) cache->clear();
    leaveInWorldSpace();
    return;
  }

  WaitCursorScope wait;
  if (editorOpen) {
    prepareEditorCache(n);
    if (t == masterTime) {
      moveMesh();
      if (editorVertexCache.array && n > 0) std::memcpy(editorVertexCache.array, mesh.verts.data(), sizeof(Point3) * n);
      finish(tri, t);
      return;
    }
  }

  // Scratch for the whole evaluation: every bone slot, then the bones that
  // can be active as the vertex loop reads them.
  std::unique_ptr<WeightedBone[]> slots(new (std::nothrow) WeightedBone[nb]);
  std::unique_ptr<BoneFrame[]> current(new (std::nothrow) BoneFrame[nb]);
  if (!slots || !current) {
    leaveInWorldSpace();
    return;
  }
  InfluenceTable* table = skeleton->influenceTable();
  int weighed = 0;
  for (int j = 0; j < nb; ++j) {
    prepareBone(slots[j], current[j], skeleton->boneAt(j), table, masterTime, t, minWidth, n);
    if (slots[j].kind != None) ++weighed;
  }
  std::unique_ptr<PassBone[]> bones(new (std::nothrow) PassBone[weighed > 0 ? weighed : 1]);
  if (!bones) {
    leaveInWorldSpace();
    return;
  }
  for (int j = 0, k = 0; j < nb; ++j) {
    const WeightedBone& s = slots[j];
    if (s.kind != None) makePassBone(bones[k++], s.masterFrame, current[j], s.scaledSize, s.strength, s.excluded);
  }

  VertexPass pass;
  pass.bones = bones.get();
  pass.boneCount = weighed;
  pass.points = mesh.verts.data();
  pass.count = n;
  if (toWorld) pass.toWorld = rows;
  pass.normals = normals;
  if (turnNormals) pass.normalToWorld = normalRows;
  if (editorOpen && editorVertexCache.count == n && editorVertexCache.array) pass.editorCopy = editorVertexCache.array;

  // No bone can move a vertex: every one stays where it is.
  if (weighed == 0) {
    moveMesh();
    if (pass.editorCopy && n > 0) std::memcpy(pass.editorCopy, pass.points, sizeof(Point3) * n);
    finish(tri, t);
    return;
  }

  WeightInputs inputs;
  inputs.count = n;
  inputs.toWorld = toWorld ? &*toWorld : nullptr;
  inputs.masterTime = masterTime;
  inputs.minWidth = minWidth;
  inputs.bones = slots.get();
  inputs.boneCount = nb;
  pass.kept = cache ? cache->prepare(inputs, weighed) : nullptr;
  std::unique_ptr<float[]> scratch;
  if (!pass.kept) {
    scratch.reset(new (std::nothrow) float[vertexPassScratch(pass)]);
    if (!scratch) {
      leaveInWorldSpace();
      return;
    }
  }
  const size_t weighedBlocks = runVertexPass(pass, scratch.get());
  if (pass.kept) cache->count(blockCount(n) - weighedBlocks, weighedBlocks);
  finish(tri, t);
}
