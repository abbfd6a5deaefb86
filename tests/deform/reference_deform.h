/*
 * Takes a mesh to world space, then moves each vertex, and its normal if the mesh has one per
 * vertex, by a weighted blend of the bones' motions from the master time to t. deformMesh reads
 * the parameters, deals with the cases that need no blending and prepares the data of each bone
 * once. blendVertex then weighs a vertex against the bones' master frames and carries it over into
 * their current frames. Bone data and work arrays share one block that lives for a single
 * evaluation. The editor's vertex cache is shared state outside it, filled along the way while the
 * editor is open.
 */
#pragma once
// The deformation pass written plainly, vertex by vertex and bone by bone, in
// the order the weighting and blending are defined. The tests and the
// benchmark hold the library's pass to it bit for bit.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "deform/boneframe.h"
#include "deform/floats.h"
#include "deform/normal_transforms.h"
#include "deform/skeletonsource.h"
#include "model/editstate.h"
#include "deform/weights.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "ui/cursors.h"

using namespace skelvane;

namespace reference {

// The block behind it comes from malloc, so nothing is set before prepareBone. For a bone of kind
// None only node, kind and influence are ever filled in, and the other members must not be read.
struct BoneScratch {
  INode* node;
  BoneKind kind;
  BoneInfluence* influence;
  BoneFrame masterFrame;
  BoneFrame currentFrame;
  float scaledSize;
  float effectiveStrength;
  float linear[3][3];
};

// v times the reciprocal of its length in double, or keep when v has no
// length or none that is finite.
inline Point3 unitOrKeep(const Point3& v, const Point3& keep) {
  const double x = v.x, y = v.y, z = v.z;
  const double squared = x * x + y * y + z * z;
  // Written as a negated condition so that NaN, which fails both comparisons, also gives keep. In
  // double the squares of finite floats neither overflow nor, for small lengths such as 1e-30,
  // vanish.
  if (!(squared > 0.0 && squared <= DBL_MAX)) return keep;
  const double inverse = 1.0 / std::sqrt(squared);
  return Point3(static_cast<float>(x * inverse), static_cast<float>(y * inverse), static_cast<float>(z * inverse));
}

// cofactor(l) · n, turned round where det l < 0, as a unit vector; n when it has no length.
inline Point3 cofactorNormal(const float (*l)[3], const Point3& n) {
  // Cofactors need no division, so a flattened l with determinant 0 still works. For a stretch by
  // 2 along x they are 1, 2, 2 on the diagonal, and the normal (1, 1, 0) becomes (1, 2, 0) before
  // it is made a unit vector.
  const Point3 c0(l[1][1] * l[2][2] - l[1][2] * l[2][1], l[1][2] * l[2][0] - l[1][0] * l[2][2],
                  l[1][0] * l[2][1] - l[1][1] * l[2][0]);
  const Point3 c1(l[2][1] * l[0][2] - l[2][2] * l[0][1], l[2][2] * l[0][0] - l[2][0] * l[0][2],
                  l[2][0] * l[0][1] - l[2][1] * l[0][0]);
  const Point3 c2(l[0][1] * l[1][2] - l[0][2] * l[1][1], l[0][2] * l[1][0] - l[0][0] * l[1][2],
                  l[0][0] * l[1][1] - l[0][1] * l[1][0]);
  const float det = l[0][0] * c0.x + l[0][1] * c0.y + l[0][2] * c0.z;
  Point3 m(c0.x * n.x + c0.y * n.y + c0.z * n.z, c1.x * n.x + c1.y * n.y + c1.z * n.z,
           c2.x * n.x + c2.y * n.y + c2.z * n.z);
  // The cofactor matrix is the inverse transpose times the determinant, so a mirroring l would
  // otherwise turn the normal to the other side.
  if (det < 0.0f) m = Point3(-m.x, -m.y, -m.z);
  return unitOrKeep(m, n);
}

inline void finish(Object* obj, TimeValue t) {
  // The result depends on the bones at t, so the geometry is declared valid for that instant only.
  Interval instant;
  instant.SetInstant(t);
  obj->UpdateValidity(GEOM_CHAN_NUM, instant);
  obj->PointsWereChanged();
}

// Sizes the editor's cache to n vertices; an allocation failure leaves it absent.
inline void prepareEditorCache(int n) {
  if (editState().editorVertexCache.size() != size_t(n)) editState().editorVertexCache.tryAllocate(size_t(n));
}

inline void prepareBone(BoneScratch& b, INode* node, InfluenceTable* table, TimeValue master, TimeValue t,
                 float minWidth, int vertexCount) {
  b.node = node;
  b.kind = classifyBone(node);
  b.influence = nullptr;
  // The frames stay unset here; blendVertex tests the kind before it uses them.
  if (b.kind == None) return;
  b.influence = lookupInfluence(table, node);
  computeBoneFrame(node, master, minWidth, b.kind, b.masterFrame);
  const float falloff = b.influence ? floorNotAbove(b.influence->falloff, kFloor1e8) : 1.0f;
  b.scaledSize = frameSize(b.masterFrame) * falloff;
  b.effectiveStrength = b.influence ? floorNotAbove(b.influence->strength, kFloor1e8) : 1.0f;
  computeBoneFrame(node, t, minWidth, b.kind, b.currentFrame);
  float shift[3];
  frameMotion(b.masterFrame, b.currentFrame, b.linear, shift);
  // This has to come last. A record made for another vertex count loses only its exclusions, while
  // its falloff and strength have already gone into the size and strength above.
  if (b.influence && b.influence->vertexCount != static_cast<uint32_t>(vertexCount)) b.influence = nullptr;
}

// Per-vertex work area: each bone's activity, weight and unit point.
struct VertexScratch {
  // Each array has one element per bone and is reused from vertex to vertex; unit is written only
  // for active bones.
  bool* active;
  float* weights;
  Point3* unit;
};

// normal, when given, holds the vertex's world-space normal and receives the
// blended one.
inline Point3 blendVertex(const Point3& p, int v, const BoneScratch* bones, int nb, const VertexScratch& w,
                          Point3* normal) {
  float maxWeight = 0.0f;
  bool anyActive = false;
  for (int j = 0; j < nb; ++j) {
    const BoneScratch& b = bones[j];
    w.active[j] = b.kind != None && !isExcluded(b.influence, v);
    w.weights[j] = 0.0f;
    if (!w.active[j]) continue;
    anyActive = true;
    w.weights[j] = static_cast<float>(boneWeight(b.masterFrame, p, b.scaledSize, b.effectiveStrength));
    // A NaN weight fails this comparison and so never becomes the largest.
    if (w.weights[j] > maxWeight) maxWeight = w.weights[j];
  }
  // A vertex that no bone may move stays where it is.
  if (!anyActive) return p;

  // Weak active bones are raised to a fixed share of the largest weight. If no weight counts, all
  // become 1 and the active bones are averaged: two of them give a total of 2 and half the motion
  // each. Inactive bones get the 1 too, but the loops below skip them by their flag.
  if (maxWeight > 1e-12) {
    const float floorWeight = maxWeight * kWeightFloorRatio;
    for (int j = 0; j < nb; ++j)
      if (w.active[j] && w.weights[j] < floorWeight) w.weights[j] = floorWeight;
  } else {
    for (int j = 0; j < nb; ++j) w.weights[j] = 1.0f;
  }

  for (int j = 0; j < nb; ++j)
    if (w.active[j]) w.unit[j] = frameToUnit(bones[j].masterFrame, p);

  Point3 sum(0, 0, 0);
  float total = 0.0f;
  float linear[3][3] = {};
  for (int j = 0; j < nb; ++j) {
    // The negated test also leaves out NaN weights, which would spoil the whole sum.
    if (!w.active[j] || !(w.weights[j] > 1e-12)) continue;
    const Point3 q = frameFromUnit(bones[j].currentFrame, w.unit[j]);
    sum += q * w.weights[j];
    total += w.weights[j];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) linear[r][c] += bones[j].linear[r][c] * w.weights[j];
  }
  if (total > 1e-12) {
    const float inverse = 1.0f / total;
    sum = sum * inverse;
    for (auto& row : linear)
      for (float& e : row) e *= inverse;
  }
  // Uses the linear parts blended with the same weights as the point, so the normal follows the
  // surface.
  if (normal) *normal = cofactorNormal(linear, *normal);
  return sum;
}

inline void deformMesh(SkeletonSource* skeleton, ReferenceTarget* boundNode, TimeValue t, ObjectState* os) {
  if (!skeleton || !boundNode || !os) return;

  IParamBlock* params = skeleton->parameters();
  int off = 0, masterTime = 0;
  float minWidth = 0.0f;
  if (params) {
    Interval iv = FOREVER;
    params->GetValue(PARAM_OFF, t, off, iv);
    params->GetValue(PARAM_MASTER_FRAME, t, masterTime, iv);
    params->GetValue(PARAM_MIN_WIDTH, t, minWidth, iv);
  }
  minWidth = floorBelow(minWidth, kFloor1e12);

  // Must precede the cast below. An object of another type is left as it is, without a call to
  // finish.
  if (!objectIsA(os->obj, triObjectClassID)) {
    assert1(39, "svmodobj");
    return;
  }
  TriObject* tri = static_cast<TriObject*>(os->obj);
  Mesh& mesh = tri->mesh;
  const int n = mesh.getNumVerts();
  // Normals take part only when there is exactly one per vertex; otherwise they stay untouched.
  Point3* normals = n > 0 && mesh.normals.size() == size_t(n) ? mesh.normals.data() : nullptr;

  if (const Matrix3* tm = os->GetTM()) {
    const Matrix3 toWorld = *tm;
    for (int i = 0; i < n; ++i) mesh.verts[i] = mesh.verts[i] * toWorld;
    const float rows[3][3] = {{toWorld(0, 0), toWorld(0, 1), toWorld(0, 2)},
                              {toWorld(1, 0), toWorld(1, 1), toWorld(1, 2)},
                              {toWorld(2, 0), toWorld(2, 1), toWorld(2, 2)}};
    float k[3][3];
    if (normals && objectNormalMatrix(rows, k))
      for (int i = 0; i < n; ++i) {
        const Point3 v = normals[i];
        const Point3 turned(v.x * k[0][0] + v.y * k[1][0] + v.z * k[2][0], v.x * k[0][1] + v.y * k[1][1] + v.z * k[2][1],
                            v.x * k[0][2] + v.y * k[1][2] + v.z * k[2][2]);
        normals[i] = unitOrKeep(turned, v);
      }
    // The transformation's validity passes to the geometry before it is taken off the state. Once
    // the points are in world space, leaving it there would have it applied a second time.
    tri->UpdateValidity(GEOM_CHAN_NUM, os->tmValid());
    os->SetTM(nullptr, FOREVER);
  }

  const int nb = skeleton->boneCount();
  if (off != 0 || !GetCOREInterface() || nb < 1) {
    finish(tri, t);
    return;
  }

  WaitCursorScope wait;
  if (editState().editorOpen) {
    prepareEditorCache(n);
    // At the master time an open editor gets the world-space points before any blending, and the
    // mesh keeps them as well.
    if (t == masterTime) {
      if (!editState().editorVertexCache.empty() && n > 0) std::memcpy(editState().editorVertexCache.data(), mesh.verts.data(), sizeof(Point3) * n);
      finish(tri, t);
      return;
    }
  }

  // Scratch for the whole evaluation: per-bone data, then the per-vertex work
  // area. Without it the mesh stays in world space.
  const size_t bytes = (sizeof(BoneScratch) + sizeof(Point3) + sizeof(float) + sizeof(bool)) * size_t(nb);
  void* block = std::malloc(bytes);
  if (!block) {
    finish(tri, t);
    return;
  }
  BoneScratch* bones = static_cast<BoneScratch*>(block);
  VertexScratch work;
  work.unit = reinterpret_cast<Point3*>(bones + nb);
  work.weights = reinterpret_cast<float*>(work.unit + nb);
  work.active = reinterpret_cast<bool*>(work.weights + nb);

  InfluenceTable* table = skeleton->influenceTable();
  for (int j = 0; j < nb; ++j) prepareBone(bones[j], skeleton->boneAt(j), table, masterTime, t, minWidth, n);

  // Comparing the sizes also covers a cache that could not be allocated, which is then not
  // written.
  const bool toCache = editState().editorOpen && editState().editorVertexCache.size() == size_t(n) && n > 0;
  for (int i = 0; i < n; ++i) {
    // The mesh can be overwritten in place because a vertex's result depends on no other vertex.
    const Point3 result = blendVertex(mesh.verts[i], i, bones, nb, work, normals ? normals + i : nullptr);
    mesh.verts[i] = result;
    if (toCache) editState().editorVertexCache[i] = result;
  }

  std::free(block);
  finish(tri, t);
}

}  // namespace reference
