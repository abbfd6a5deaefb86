#pragma once
// Looking into an imported scene: what a node holds, and comparisons of host
// transformations with assimp's, which act on column vectors.
#include <assimp/types.h>
#include <gtest/gtest.h>

#include <string>

#include "host/classid.h"
#include "host/matrix3.h"
#include "host/object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/scene.h"

namespace assettest {

inline bool holds(scene::Node* node, Class_ID id) {
  return node && node->GetObjectRef() && node->GetObjectRef()->ClassID() == id;
}

inline bool isBone(scene::Node* node) { return holds(node, boneObjectClassID); }

inline const Mesh* meshOf(scene::Node* node) {
  auto* m = node ? dynamic_cast<scene::EditableMesh*>(node->GetObjectRef()) : nullptr;
  return m ? &m->mesh : nullptr;
}

inline void expectNear(const Point3& a, const Point3& b, float eps, const std::string& what = {}) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Points that pin down an affine map: the origin and the three unit points.
inline const Point3 PROBES[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -2.0f, 1.5f}};

// m (host, row vectors) moves every probe where a (assimp, column vectors) does.
inline void expectSameMap(const Matrix3& m, const aiMatrix4x4& a, float eps, const std::string& what) {
  for (const Point3& p : PROBES) {
    const aiVector3D q = a * aiVector3D(p.x, p.y, p.z);
    expectNear(p * m, Point3(q.x, q.y, q.z), eps, what);
  }
}

}  // namespace assettest
