/*
 * Builds the meshes and animated bones that the benchmarks deform, and runs one deformation of
 * them on request. The constructor makes the rest mesh, then the bones with their keys, then the
 * skeleton's table, and last the object to deform, as a copy of the rest mesh. Calling resetInput
 * before evaluate gives the pass rest points again instead of the result of the previous run. The
 * shared rigs are built at their first use and live until the program ends.
 */
#include "bench_rig.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "model/deformmesh.h"
#include "host/quat.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"

using namespace skelvane;

namespace {

constexpr float kRadius = 5.0f;
constexpr int kLastFrame = 1000;

// Keys at frame 0 and at the last frame, so every frame between differs.
scene::Controller turning(const Point3& position, float angle, const Point3& axis) {
  scene::Controller c;
  c.setPositionKey(0, position);
  c.setRotationKey(0, Quat());
  c.setRotationKey(kLastFrame * TICKS_PER_FRAME, QFromAngAxis(angle, axis));
  return c;
}

}  // namespace

BenchRig::BenchRig(int sides, int rings, Bones kind, int bones, float boneLength, bool withNormals) {
  const float height = boneLength * bones;
  // The cylinder takes height segments, one fewer than the rings that bound them: 200 rings need
  // 199.
  rest = scene::CylinderObject(kRadius, height, rings - 1, sides).mesh();
  if (withNormals)
    for (const Point3& p : rest.verts) {
      const float r = std::sqrt(p.x * p.x + p.y * p.y);
      rest.normals.push_back(r > 0 ? Point3(p.x / r, p.y / r, 0) : Point3(0, 0, p.z < height / 2 ? -1.0f : 1.0f));
    }
  body = scene.createNode("Body");
  scene::Node* parent = kind == Chain ? bone("Root", {0, 0, 0}) : nullptr;
  for (int i = 0; i < bones; ++i) {
    const Point3 axis = i % 2 ? Point3(1, 0, 0) : Point3(0, 1, 0);
    scene::Node* n;
    if (kind == Chain) {
      n = bone(("Bone" + std::to_string(i)).c_str(), {0, 0, 0}, parent);
      n->setController(turning(Point3(0, 0, boneLength), 1.0f, axis));
      parent = n;
    } else {
      n = scene.createNode("Box" + std::to_string(i), nullptr, new scene::BoxObject(12.0f, 12.0f, boneLength));
      // A box has no parent, so its position is measured from the origin: with boneLength 25, box
      // 3 stands at z = 75. A chained bone sits one boneLength from its parent instead.
      n->setController(turning(Point3(0, 0, i * boneLength), 0.5f * (i + 1), axis));
    }
    skel.bones.push_back(n);
  }
  skel.buildTable(static_cast<uint32_t>(rest.getNumVerts()));
  tri = new TriObject;
  tri->mesh = rest;
}

BenchRig::~BenchRig() { tri->DeleteThis(); }

void BenchRig::resetInput() {
  tri->mesh.verts = rest.verts;
  // This overwrites normals in place, which needs equal counts; tri's mesh began as a copy of
  // rest, so they match.
  std::copy(rest.normals.begin(), rest.normals.end(), tri->mesh.normals.begin());
}

void BenchRig::evaluate(TimeValue t, DeformCache* cache) {
  static const Matrix3 identity(true);
  ObjectState os(tri);
  os.SetTM(&identity, FOREVER);
  deformMesh(&skel, body, t, &os, cache);
}

BenchRig& peerRig() {
  static BenchRig rig(500, 200, BenchRig::Chain, 20, 10.0f);
  return rig;
}

BenchRig& bigRig() {
  static BenchRig rig(1000, 1000, BenchRig::Chain, 64, 10.0f);
  return rig;
}

BenchRig& boxRig() {
  static BenchRig rig(500, 200, BenchRig::Boxes, 8, 25.0f);
  return rig;
}

BenchRig& normalsRig() {
  static BenchRig rig(500, 200, BenchRig::Chain, 20, 10.0f, true);
  return rig;
}

// Frames run from 1 to 999 and then wrap, leaving out the keyed ends: i = 998 gives 999, i = 999
// gives 1 again.
TimeValue benchFrame(int64_t i) { return TimeValue(1 + i % (kLastFrame - 1)) * TICKS_PER_FRAME; }
