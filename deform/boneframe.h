#pragma once
// Bone classification and bone frames: a bone reduced to an oriented box whose
// inscribed ellipsoid is its zone of influence.
#include "host/inode.h"
#include "host/matrix3.h"
#include "host/object.h"
#include "host/point3.h"

namespace skelvane {

enum BoneKind : int {
  None = 0,        // cannot serve as a bone
  Geometry = 1,    // a geometric object: the box around it
  LinkedBone = 2,  // a bone object linked to a bone object: the segment between the pivots
};

struct BoneFrame {
  // Columns 0-2: the bone's unit axes in world space; column 3: the origin.
  // A local point l maps to w[r] = m[r][0]·l.x + m[r][1]·l.y + m[r][2]·l.z + m[r][3].
  float matrix[3][4];
  Point3 halfExtent;
};

// Identity axes, origin 0, half-extents (1, 1, 1).
void initBoneFrame(BoneFrame& f);
// Fills the frame's columns 0-3 from rows 0-3 of m, so the frame maps points as m does.
void setFrameFromMatrix(BoneFrame& f, const Matrix3& m);

BoneKind classifyBone(INode* node);
void computeBoneFrame(INode* node, TimeValue t, float minWidth, BoneKind kind, BoneFrame& frame);
Matrix3 boneObjectTransform(INode* node, TimeValue t);
Matrix3 objectToWorld(INode* node, TimeValue t, const ObjectState* os);

Point3 frameToLocal(const BoneFrame& f, const Point3& p);
Point3 frameToUnit(const BoneFrame& f, const Point3& p);
Point3 frameFromUnit(const BoneFrame& f, const Point3& u);
float frameSize(const BoneFrame& f);

// The vector divided by its length, or zero when its squared length is below 1e-12.
Point3 normaliseOrZero(const Point3& v);

}  // namespace skelvane
