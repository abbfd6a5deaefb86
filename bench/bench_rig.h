#pragma once
// The benchmark scenes: a dense cylinder along z, deformed by a chain of
// linked bones up its axis or by a row of boxes, every bone turning from
// frame to frame.
#include <memory>
#include <vector>

#include "deform/deformcache.h"
#include "deform/skeleton_fixture.h"
#include "host/mesh.h"

using namespace skelvane;

struct BenchRig : SceneFixture {
  enum Bones { Chain, Boxes };
  // sides × rings vertices on the wall (plus the two cap centres), radius 5,
  // bones of boneLength one after the other along the height; with normals,
  // a unit normal per vertex: outward from the axis on the wall, along it at
  // the two cap centres.
  BenchRig(int sides, int rings, Bones kind, int bones, float boneLength, bool withNormals = false);
  BenchRig(const BenchRig&) = delete;
  BenchRig& operator=(const BenchRig&) = delete;
  ~BenchRig();

  // The rest mesh copied into the evaluated object, as the pipeline hands
  // the binding a fresh copy at every evaluation.
  void resetInput();
  // Deforms the evaluated object at t.
  void evaluate(TimeValue t, DeformCache* cache);

  double pairs() const { return double(rest.getNumVerts()) * double(skel.bones.size()); }
  int vertices() const { return rest.getNumVerts(); }

  TestSkeleton skel;
  scene::Node* body = nullptr;
  Mesh rest;
  TriObject* tri = nullptr;
};

// The scene of the peer's published figures: 500 × 200 = 100,000 vertices, 20 bones.
BenchRig& peerRig();
// 1,000,000 vertices and 64 bones of the same length and spacing.
BenchRig& bigRig();
// The peer's cylinder with eight boxes as bones.
BenchRig& boxRig();
// The peer's scene with a normal at every vertex.
BenchRig& normalsRig();

// The frame at which evaluation i of a run happens: a new one each time.
TimeValue benchFrame(int64_t i);
