// Throughput of the deformation pass on a dense cylinder, in vertex·bone pairs
// per second: a chain of linked bones along it, and a set of geometric bones.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "deform/deformmesh.h"
#include "deform/skeleton_fixture.h"
#include "host/quat.h"
#include "scene/box_object.h"
#include "scene/cylinder_object.h"

namespace {

constexpr float kHeight = 200.0f;
constexpr TimeValue kLater = 10 * TICKS_PER_FRAME;

// 500 sides × 200 rings: 100,000 vertices on the wall (plus the two cap centres).
Mesh denseCylinder() {
  scene::CylinderObject cyl(5.0f, kHeight, 199, 500);
  return cyl.mesh();
}

scene::Controller turning(const Point3& pos, float angle) {
  scene::Controller c;
  c.setPositionKey(0, pos);
  c.setRotationKey(0, Quat());
  c.setRotationKey(kLater, QFromAngAxis(angle, Point3(1, 0, 0)));
  return c;
}

struct Rig : SceneFixture {
  TestSkeleton skel;
  scene::Node* body = nullptr;
  Mesh rest;

  explicit Rig(bool linked, int bones) {
    rest = denseCylinder();
    body = scene.createNode("Body");
    const float step = kHeight / bones;
    if (linked) {
      scene::Node* parent = bone("Root", {0, 0, 0});
      for (int i = 0; i < bones; ++i) {
        scene::Node* n = bone(("Bone" + std::to_string(i)).c_str(), {0, 0, 0}, parent);
        n->setController(turning(Point3(0, 0, step), 0.05f));
        skel.bones.push_back(n);
        parent = n;
      }
    } else {
      for (int i = 0; i < bones; ++i) {
        scene::Node* n = scene.createNode("Box" + std::to_string(i), nullptr,
                                          new scene::BoxObject(12.0f, 12.0f, step));
        n->setController(turning(Point3(0, 0, i * step), 0.05f * (i + 1)));
        skel.bones.push_back(n);
      }
    }
    skel.buildTable(static_cast<uint32_t>(rest.getNumVerts()));
  }

  void run(benchmark::State& state) {
    TriObject* tri = new TriObject;
    tri->mesh = rest;
    const Matrix3 identity(true);
    for (auto _ : state) {
      // Each evaluation starts from the rest mesh, as the pipeline hands over a fresh copy.
      std::memcpy(tri->mesh.verts.data(), rest.verts.data(), sizeof(Point3) * rest.verts.size());
      ObjectState os(tri);
      os.SetTM(&identity, FOREVER);
      deformMesh(&skel, body, kLater, &os);
      benchmark::DoNotOptimize(tri->mesh.verts.data());
    }
    const double pairs = double(rest.getNumVerts()) * skel.boneCount();
    state.counters["pairs/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["vertices"] = rest.getNumVerts();
    state.counters["bones"] = skel.boneCount();
    tri->DeleteThis();
  }
};

void BM_DeformLinkedChain20(benchmark::State& state) {
  Rig rig(true, 20);
  rig.run(state);
}
BENCHMARK(BM_DeformLinkedChain20)->Unit(benchmark::kMillisecond);

void BM_DeformGeometricBones8(benchmark::State& state) {
  Rig rig(false, 8);
  rig.run(state);
}
BENCHMARK(BM_DeformGeometricBones8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
