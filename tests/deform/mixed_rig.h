#pragma once
// A skeleton with every sort of bone slot the deformation meets, around a
// mesh with every sort of vertex, and the runs that compare the library's
// pass with the plain one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/deformmesh.h"
#include "host/quat.h"
#include "reference_deform.h"
#include "scene/graph/box_object.h"
#include "skeleton_fixture.h"

using namespace skelvane;

constexpr TimeValue kFrame = TICKS_PER_FRAME;

// Slots, in order: a chain of six linked bones up the z axis, turning about
// different axes, the last one stretching; three boxes that move, turn and
// scale; an empty slot, a dummy and a bone hanging from the root (none of
// which can serve). Records: one of another vertex count whose exclusions
// must be ignored, one excluding a random third of the vertices, falloff and
// strength at 0, negative, small and large; the first ten vertices are
// excluded from every bone.
//
// Vertices: a tube around the chain; rays from every bone's centre out past
// its zero-weight distance in small steps; each bone's centre itself and
// points within 1e-13 of it; points far from every zone and one at 1e30. The
// count is no multiple of 8. The mesh comes with an object transformation.
class MixedRig : public SceneFixture {
 public:
  MixedRig() {
    body = scene.createNode("Body");
    scene::Node* root = bone("Root", {0, 0, 0});
    scene::Node* parent = root;
    const Point3 axes[] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    for (int i = 0; i < 6; ++i) {
      scene::Node* n = bone(("L" + std::to_string(i)).c_str(), {0, 0, 0}, parent);
      scene::Controller c;
      c.setPositionKey(0, Point3(0, 0, 8));
      if (i == 5) c.setPositionKey(20 * kFrame, Point3(0, 0, 14));
      c.setRotationKey(0, Quat());
      c.setRotationKey(20 * kFrame, QFromAngAxis(0.3f + 0.1f * i, axes[i] / axes[i].Length()));
      n->setController(c);
      skel.bones.push_back(n);
      parent = n;
    }
    for (int i = 0; i < 3; ++i) {
      scene::Node* n = scene.createNode("Box" + std::to_string(i), nullptr, new scene::BoxObject(6, 4 + i, 10));
      scene::Controller c;
      c.setPositionKey(0, Point3(12.0f * (i - 1), 5, 10.0f + 12 * i));
      c.setPositionKey(20 * kFrame, Point3(12.0f * (i - 1) + 3, 2, 14.0f + 12 * i));
      c.setRotationKey(0, QFromAngAxis(0.2f * i, Point3(0, 0, 1)));
      c.setRotationKey(20 * kFrame, QFromAngAxis(0.2f * i + 0.5f, Point3(0, 1, 0)));
      c.setScaleKey(0, Point3(1, 1, 1));
      c.setScaleKey(20 * kFrame, Point3(1.0f + 0.3f * i, 1, 0.8f));
      n->setController(c);
      skel.bones.push_back(n);
    }
    skel.bones.push_back(nullptr);
    skel.bones.push_back(scene.createNode("Dummy", nullptr, new scene::DummyObject));
    skel.bones.push_back(bone("Loose", {30, 0, 0}));

    buildVertices();
    const uint32_t n = static_cast<uint32_t>(verts.size());
    skel.buildTable(n);
    std::mt19937 rng(7);
    for (int j = 0; j < 9; ++j)
      for (uint32_t v = 0; v < 10; ++v) setExcluded(skel.record(j), v, true);
    // Another vertex count: the exclusions below are ignored.
    skel.table->entries[1].record = newInfluence(n + 5);
    for (uint32_t v = 0; v < n + 5; v += 2) setExcluded(skel.table->entries[1].record.get(), v, true);
    for (uint32_t v = 0; v < n; ++v)
      if (rng() % 3 == 0) setExcluded(skel.record(2), v, true);
    skel.record(3)->falloff = 0.0f;
    skel.record(4)->strength = -1.0f;
    skel.record(5)->falloff = 2.5f;
    skel.record(5)->strength = 3.0f;
    skel.record(6)->falloff = 0.3f;
    skel.record(7)->strength = 0.0f;
    skel.record(8)->falloff = 1e-6f;
  }

  // The world-space mesh deformed at t by the given pass (a function taking
  // the arguments of deformMesh but the cache); its normals in normalsOut.
  template <class Pass>
  // input: the points as an array the mesh shares, as the host hands a base
  // object's points over; none for a new array of verts.
  std::vector<Point3> run(TimeValue t, Pass pass, const SharedArray<Point3>* input = nullptr) {
    TriObject* tri = new TriObject;
    if (input)
      tri->mesh.verts = *input;
    else
      tri->mesh.verts = verts;
    tri->mesh.normals = normals;
    ObjectState os(tri);
    os.SetTM(&toWorld, FOREVER);
    pass(&skel, body, t, &os);
    std::vector<Point3> out(tri->mesh.verts);
    normalsOut = tri->mesh.normals;
    tri->DeleteThis();
    return out;
  }
  std::vector<Point3> reference(TimeValue t) { return run(t, reference::deformMesh); }
  std::vector<Point3> library(TimeValue t, DeformCache* cache = nullptr, const SharedArray<Point3>* input = nullptr) {
    auto pass = [cache](SkeletonSource* s, ReferenceTarget* n, TimeValue at, ObjectState* os) {
      deformMesh(s, n, at, os, cache);
    };
    return run(t, pass, input);
  }

  TestSkeleton skel;
  scene::Node* body = nullptr;
  std::vector<Point3> verts;  // object space
  std::vector<Point3> normals;  // object space; none unless a test gives some
  std::vector<Point3> normalsOut;
  Matrix3 toWorld;
  Matrix3 toObject;

 private:
  void buildVertices() {
    toWorld = RotateXMatrix(0.25f) * TransMatrix(Point3(0.5f, -1.0f, 2.0f));
    toObject = Inverse(toWorld);
    auto add = [&](const Point3& world) { verts.push_back(world * toObject); };
    for (int ring = 0; ring < 41; ++ring)
      for (int side = 0; side < 37; ++side) {
        const float a = 2 * float(M_PI) * side / 37;
        add(Point3(3 * std::cos(a), 3 * std::sin(a), 50.0f * ring / 40));
      }
    // Centres of the chain's links and the boxes at the master time.
    std::vector<Point3> centres;
    for (int i = 0; i < 6; ++i) centres.push_back(Point3(0, 0, 4.0f + 8 * i));
    for (int i = 0; i < 3; ++i) centres.push_back(Point3(12.0f * (i - 1), 5, 15.0f + 12 * i));
    const Point3 dirs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.6f, 0.8f, 0}, {-0.48f, 0.6f, 0.64f}};
    for (const Point3& c : centres) {
      add(c);
      add(c + Point3(1e-13f, 0, 0));
      for (const Point3& d : dirs)
        for (float r = 0.05f; r < 160.0f; r *= 1.02f) add(c + d * r);
    }
    add(Point3(0, 1e5f, 0));
    add(Point3(-4e4f, 3e4f, 1e5f));
    add(Point3(1e30f, 0, 0));
    if (verts.size() % 8 == 0) add(Point3(1, 2, 3));
  }
};

inline bool sameBits(const std::vector<Point3>& a, const std::vector<Point3>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(Point3) * a.size()) == 0;
}

// The bounding-box diagonal of the points within ±1e6, the mesh's ordinary
// extent without the rig's outliers.
inline double diagonalOf(const std::vector<Point3>& points) {
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const Point3& p : points) {
    if (!(std::fabs(p.x) <= 1e6f && std::fabs(p.y) <= 1e6f && std::fabs(p.z) <= 1e6f)) continue;
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::fmin(lo[a], p[a]);
      hi[a] = std::fmax(hi[a], p[a]);
    }
  }
  double sum = 0;
  for (int a = 0; a < 3; ++a)
    if (hi[a] >= lo[a]) sum += (hi[a] - lo[a]) * (hi[a] - lo[a]);
  return std::sqrt(sum);
}

// The library blends the bones' motions as one affine map per bone, which
// rounds otherwise than the plain pass's step-by-step order. Every coordinate
// within scale · (the plain result's diagonal + the vertex's largest
// coordinate there) of the plain one, and one that is not finite there not
// finite here either. The default 1e-6 is a few float roundings of the
// largest value a vertex's blend meets.
inline ::testing::AssertionResult nearReference(const std::vector<Point3>& got, const std::vector<Point3>& want,
                                                double scale = 1e-6) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size();
  const double diagonal = diagonalOf(want);
  for (size_t i = 0; i < got.size(); ++i) {
    const Point3& w = want[i];
    const double size = std::fmax(std::fabs(w.x), std::fmax(std::fabs(w.y), std::fabs(w.z)));
    const double tolerance = scale * (diagonal + (std::isfinite(size) ? size : 0));
    for (int a = 0; a < 3; ++a) {
      const float g = got[i][a], e = w[a];
      const bool same = std::isfinite(e) ? std::isfinite(g) && std::fabs(double(g) - double(e)) <= tolerance
                                         : (std::isnan(e) ? std::isnan(g) : g == e);
      if (!same)
        return ::testing::AssertionFailure() << "vertex " << i << " axis " << a << ": " << g << " against " << e
                                             << ", more than " << tolerance << " off";
    }
  }
  return ::testing::AssertionSuccess();
}

// The first vertex whose bits differ, for the failure message.
inline std::string firstDifference(const std::vector<Point3>& a, const std::vector<Point3>& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(Point3)) != 0)
      return "vertex " + std::to_string(i) + ": (" + std::to_string(a[i].x) + ", " + std::to_string(a[i].y) + ", " +
             std::to_string(a[i].z) + ") against (" + std::to_string(b[i].x) + ", " + std::to_string(b[i].y) + ", " +
             std::to_string(b[i].z) + ")";
  return "none";
}
