// Rigged models imported, bound and deformed as a user would, measured
// against the file's own skinning at the same moments of its animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "file_skin.h"
#include "mesh_files.h"
#include "program.h"

namespace {

using namespace clitest;

struct SkinCase {
  const char* file;
  char up;
  const char* meshNode;  // in the imported scene
  unsigned mesh;         // the file's mesh of that node
  const char* skeleton;
  int frames[2];      // scene frames
  double meanShare;   // the largest mean distance allowed, as a share of the model's size
};

void PrintTo(const SkinCase& c, std::ostream* os) { *os << c.file; }

class SkinMatch : public testing::TestWithParam<SkinCase> {};

// The bind pose stands at frame 0; an animation that begins before frame 1
// is moved later by whole frames.
double animationFrameOffset(const FileSkinReference& ref) {
  const double first = ref.firstKeyFrame();
  return first < 1.0 - 1e-9 ? std::ceil(1.0 - first - 1e-9) : 0.0;
}

TEST_P(SkinMatch, DeformsLikeTheFilesOwnSkin) {
  const SkinCase& c = GetParam();
  const FileSkinReference ref(model(c.file), c.up);
  ASSERT_TRUE(ref);
  Workspace ws;
  Outcome r = ws.run("import " + q(model(c.file)) + " -o m.svs");
  ASSERT_EQ(r.code, 0) << r.err;
  r = ws.run("bind m.svs --mesh " + q(c.meshNode) + " --skeleton " + q(c.skeleton) + " -o b.svs");
  ASSERT_EQ(r.code, 0) << r.err;
  const double offset = animationFrameOffset(ref);
  ASSERT_EQ(ws.run("deform b.svs --frame 0 -o bind.obj").code, 0);
  const std::vector<Vertex> bind = objVertices(ws.file("bind.obj"));
  for (int frame : c.frames) {
    const std::string out = "f" + std::to_string(frame) + ".obj";
    r = ws.run("deform b.svs --frame " + std::to_string(frame) + " -o " + out);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Vertex> got = objVertices(ws.file(out));
    const auto want = ref.skinAt(c.mesh, (frame - offset) / 30.0);
    ASSERT_EQ(got.size(), want.size()) << "the file's vertices, one for one";
    Vertex lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (const auto& w : want)
      if (w)
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], (*w)[k]), hi[k] = std::max(hi[k], (*w)[k]);
    const double size = distance(lo, hi);
    double sum = 0, largest = 0, moved = 0;
    int counted = 0;
    for (size_t v = 0; v < got.size(); ++v) {
      if (!want[v]) continue;
      const double d = distance(got[v], *want[v]);
      sum += d;
      largest = std::max(largest, d);
      moved += distance(bind[v], *want[v]);
      ++counted;
    }
    ASSERT_GT(counted, 0);
    const double mean = sum / counted / size;
    const double motion = moved / counted / size;
    std::printf("%s frame %d: mean %.2f %%, largest %.2f %% of %.4g; the skin moved %.2f %% from the bind pose\n",
                c.file, frame, 100 * mean, 100 * largest / size, size, 100 * motion);
    EXPECT_LT(mean, c.meanShare) << "frame " << frame;
    // Far less than the file's own skin moved: a mesh left standing, or
    // carried by the wrong joint, fails by far.
    EXPECT_LT(mean, 0.6 * motion) << "frame " << frame;
    if (!ref.scene().mMeshes[c.mesh]->HasNormals()) continue;
    // The normals turn with the skin.
    const std::vector<Vertex> normals = objVertices(ws.file(out), "vn ");
    const auto wantNormals = ref.skinAt(c.mesh, (frame - offset) / 30.0, 0, true);
    ASSERT_EQ(normals.size(), wantNormals.size());
    double angles = 0;
    for (size_t v = 0; v < normals.size(); ++v) {
      if (!wantNormals[v]) continue;
      const Vertex& a = normals[v];
      const Vertex& b = *wantNormals[v];
      angles += std::acos(std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0));
    }
    const double meanDegrees = angles / counted * 180 / M_PI;
    std::printf("%s frame %d: normals off by %.2f degrees on average\n", c.file, frame, meanDegrees);
    EXPECT_LT(meanDegrees, 5.0) << "frame " << frame;
  }
}

const SkinCase CASES[] = {
    {"X/BCN_Epileptic.X", 'y', "Torso", 0, "B_Root_Pelvis_L", {30, 70}, 0.03},
    {"glTF2/simple_skin/simple_skin.gltf", 'y', "nodes[0]", 0, "nodes[0]", {30, 60}, 0.03},
    {"X/anim_test.x", 'y', "pCylinder1", 0, "joint1", {10, 25}, 0.03},
    {"FBX/huesitos.fbx", 'y', "Cylinder", 0, "Armature", {15, 40}, 0.03},
    {"FBX/animation_with_skeleton.fbx", 'y', "Cube", 0, "Armature", {15, 25}, 0.03},
    {"Collada/box_nested_animation.dae", 'y', "Cube", 0, "Armature", {20, 45}, 0.03},
    {"Collada/library_animation_clips.dae", 'y', "Cube", 0, "Armature", {8, 15}, 0.03},
    {"X/Testwuson.X", 'y', "Wuson", 0, "Root", {10, 25}, 0.03},
};

INSTANTIATE_TEST_SUITE_P(Models, SkinMatch, testing::ValuesIn(CASES));

}  // namespace
