/*
 * Reduces a scene node to an oriented box and converts points between world space, the box's axes
 * and a unit space with the box faces at ±1. The kind from classifyBone selects the builder in
 * computeBoneFrame; the resulting frame then serves frameToLocal, frameToUnit and frameFromUnit.
 * No state is shared: everything passes through the caller's BoneFrame.
 */
#include "deform/boneframe.h"

#include <cmath>

#include "host/classid.h"
#include "host/decomp.h"
#include "host/nodeops.h"

namespace skelvane {

namespace {

double lengthSquared(const Point3& v) {
  return double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z;
}

bool hasIdentityFlags(const Matrix3& m) { return (m.GetIdentFlags() & 7) == 7; }

void setAxis(BoneFrame& f, int column, const Point3& v) {
  f.matrix[0][column] = v.x;
  f.matrix[1][column] = v.y;
  f.matrix[2][column] = v.z;
}

void buildGeometryFrame(INode* node, TimeValue t, float minWidth, BoneFrame& frame) {
  const ObjectState& os = nodeWorldState(node, t);
  Object* obj = os.obj;
  if (!obj) return;

  Matrix3 m = boneObjectTransform(node, t);
  Matrix3 n = m;
  n.NoScale();
  // Rows become columns because Matrix3 multiplies row vectors and the frame column vectors.
  for (int k = 0; k < 3; ++k) setAxis(frame, k, n.GetRow(k));

  AffineParts parts;
  decomp_affine(m, &parts);
  ScaleValue s(Point3(parts.f * parts.k.x, parts.f * parts.k.y, parts.f * parts.k.z), parts.u);
  Matrix3 scaling(true);
  ApplyScaling(scaling, s);

  Box3 box;
  // Measured under the scale part alone, so the extents leave out rotation and translation. A side
  // from -2 to 6 gives 4, or minWidth if that is larger.
  obj->GetDeformBBox(t, box, &scaling, false);
  for (int a = 0; a < 3; ++a) {
    float h = (box.pmax[a] - box.pmin[a]) * 0.5f;
    frame.halfExtent[a] = h < minWidth ? minWidth : h;
  }

  // The full transform is used only for the origin, which is the box centre and not the pivot.
  Box3 world;
  obj->GetDeformBBox(t, world, &m, false);
  setAxis(frame, 3, (world.pmin + world.pmax) * 0.5f);
}

void buildLinkedFrame(INode* node, TimeValue t, float minWidth, BoneFrame& frame) {
  INode* parent = nodeParent(node);
  if (!parent) return;

  Point3 p = Point3(0, 0, 0) * nodeObjectTM(node, t);
  Point3 q = Point3(0, 0, 0) * nodeObjectTM(parent, t);
  Point3 origin = (p + q) * 0.5f;
  Point3 d = p - origin;
  float h = static_cast<float>(std::sqrt(lengthSquared(d)));
  frame.halfExtent = Point3(h < minWidth ? minWidth : h, minWidth, minWidth);

  Point3 x = normaliseOrZero(d);
  // x has length 1 or 0 here, so this catches pivots that coincide and give no direction.
  if (std::sqrt(lengthSquared(x)) < 0.7) x = Point3(1, 0, 0);
  Point3 y, z;
  // Crossing with whichever of Y and Z the bone follows less keeps the product at least about 0.7
  // long, so it cannot vanish. x = (0, 0, 1) gives z = (-1, 0, 0) and y = (0, 1, 0).
  if (std::fabs(x.z) > std::fabs(x.y)) {
    z = CrossProd(x, Point3(0, 1, 0));
    y = CrossProd(z, x);
  } else {
    y = CrossProd(Point3(0, 0, 1), x);
    z = CrossProd(x, y);
  }
  setAxis(frame, 0, x);
  setAxis(frame, 1, normaliseOrZero(y));
  setAxis(frame, 2, normaliseOrZero(z));
  setAxis(frame, 3, origin);
}

}  // namespace

void initBoneFrame(BoneFrame& f) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) f.matrix[r][c] = r == c ? 1.0f : 0.0f;
  f.halfExtent = Point3(1, 1, 1);
}

void setFrameFromMatrix(BoneFrame& f, const Matrix3& m) {
  for (int k = 0; k < 4; ++k) setAxis(f, k, m.GetRow(k));
}

Point3 normaliseOrZero(const Point3& v) {
  double sq = lengthSquared(v);
  if (sq < 1e-12) return Point3(0, 0, 0);
  double len = std::sqrt(sq);
  return Point3(static_cast<float>(v.x / len), static_cast<float>(v.y / len), static_cast<float>(v.z / len));
}

// A bone object needs a bone object as parent, since its box spans the two pivots. In a chain of
// three such objects under the root, the first is None and the other two are LinkedBone.
BoneKind classifyBone(INode* node) {
  if (!node) return None;
  Object* obj = nodeObjectRef(node);
  if (!obj) return None;
  if (objectSuperClassId(obj) == SUPERCLASS_GEOMOBJECT) return Geometry;
  if (!objectIsA(obj, boneObjectClassID)) return None;
  INode* parent = nodeParent(node);
  if (!parent || nodeIsRoot(parent)) return None;
  Object* parentObj = nodeObjectRef(parent);
  if (!parentObj) return None;
  return objectIsA(parentObj, boneObjectClassID) ? LinkedBone : None;
}

Matrix3 boneObjectTransform(INode* node, TimeValue t) {
  if (hasIdentityFlags(nodeObjectTMAfterWarps(node, t))) return Inverse(nodeObjectTMBeforeWarps(node, t));
  return nodeObjectTM(node, t);
}

// With identity flags after warps the node's transform is not applied; the state's own matrix is
// used if there is one. os may be null.
Matrix3 objectToWorld(INode* node, TimeValue t, const ObjectState* os) {
  if (hasIdentityFlags(nodeObjectTMAfterWarps(node, t))) {
    if (os && os->GetTM()) return *os->GetTM();
    return Matrix3(true);
  }
  return nodeObjectTM(node, t);
}

// The identity frame is written first, so a null node, kind None or a builder that returns early
// still leaves a usable frame, with half-extents of 1 whatever minWidth is.
void computeBoneFrame(INode* node, TimeValue t, float minWidth, BoneKind kind, BoneFrame& frame) {
  initBoneFrame(frame);
  if (!node) return;
  if (kind == Geometry) buildGeometryFrame(node, t, minWidth, frame);
  else if (kind == LinkedBone) buildLinkedFrame(node, t, minWidth, frame);
}

// Multiplies by the transposed axes, which inverts the frame only while columns 0-2 are unit
// length and perpendicular.
Point3 frameToLocal(const BoneFrame& f, const Point3& p) {
  const float dx = p.x - f.matrix[0][3], dy = p.y - f.matrix[1][3], dz = p.z - f.matrix[2][3];
  return Point3(f.matrix[0][0] * dx + f.matrix[1][0] * dy + f.matrix[2][0] * dz,
                f.matrix[0][1] * dx + f.matrix[1][1] * dy + f.matrix[2][1] * dz,
                f.matrix[0][2] * dx + f.matrix[1][2] * dy + f.matrix[2][2] * dz);
}

// Half-extents must not be zero. A local x of 2 in a half-extent of 4 gives 0.5.
Point3 frameToUnit(const BoneFrame& f, const Point3& p) {
  Point3 l = frameToLocal(f, p);
  return Point3(l.x / f.halfExtent.x, l.y / f.halfExtent.y, l.z / f.halfExtent.z);
}

Point3 frameFromUnit(const BoneFrame& f, const Point3& u) {
  const float lx = u.x * f.halfExtent.x, ly = u.y * f.halfExtent.y, lz = u.z * f.halfExtent.z;
  return Point3(f.matrix[0][0] * lx + f.matrix[0][1] * ly + f.matrix[0][2] * lz + f.matrix[0][3],
                f.matrix[1][0] * lx + f.matrix[1][1] * ly + f.matrix[1][2] * lz + f.matrix[1][3],
                f.matrix[2][0] * lx + f.matrix[2][1] * ly + f.matrix[2][2] * lz + f.matrix[2][3]);
}

float frameSize(const BoneFrame& f) {
  float m = f.halfExtent.x;
  if (f.halfExtent.y > m) m = f.halfExtent.y;
  if (f.halfExtent.z > m) m = f.halfExtent.z;
  return 2.0f * m;
}

}  // namespace skelvane
