// Static meshes (OBJ, PLY): triangle counts and positions as the files' own
// text gives them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "asset_files.h"
#include "scene/import/asset_import.h"
#include "scene_probe.h"

namespace {

using assettest::meshOf;
using scene::Node;

// Totals taken from the file's text alone, without assimp, so the import is checked against an
// independent count. The box has to be reset with Init before the first point is added, as
// countObj does.
struct ObjCounts {
  int vertices = 0, triangles = 0;
  Box3 box;
};

// "v" lines, and "f" lines of n corners as n - 2 triangles.
ObjCounts countObj(const std::string& path) {
  ObjCounts c;
  c.box.Init();
  std::istringstream in(assettest::readText(path));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    // The whole tag is compared, so "vt" and "vn" lines are not counted as vertices, and a blank
    // line leaves the tag empty and counts as nothing.
    if (tag == "v") {
      Point3 p;
      words >> p.x >> p.y >> p.z;
      c.box += p;
      ++c.vertices;
    } else if (tag == "f") {
      int corners = 0;
      for (std::string w; words >> w;) ++corners;
      // Corners are split at white space, so "1/2/3" is one corner: "f 1 2 3 4" has 4 corners and
      // adds 2 triangles. A line with a single corner would take one away, so the count relies on
      // whole faces.
      c.triangles += corners - 2;
    }
  }
  return c;
}

TEST(StaticImport, ObjMeshHasTheFilesVerticesAndTriangles) {
  const std::string path = assettest::model("OBJ/WusonOBJ.obj");
  const ObjCounts expected = countObj(path);
  ASSERT_GT(expected.vertices, 1000);
  scene::Scene s;
  scene::ImportResult r;
  std::string error;
  ASSERT_TRUE(scene::importAsset(path, s, error, &r)) << error;
  ASSERT_EQ(r.meshNodes, 1);
  EXPECT_EQ(r.animations, 0);
  EXPECT_TRUE(r.animationRange.Empty());
  const Mesh* mesh = nullptr;
  for (Node* n : s.nodes()) {
    if (meshOf(n)) mesh = meshOf(n);
  }
  ASSERT_NE(mesh, nullptr);
  // The reader of OBJ gives each face corner a vertex of its own, with the
  // corner's normal and texture coordinate; the positions are the file's.
  EXPECT_EQ(mesh->getNumVerts(), 3 * expected.triangles);
  EXPECT_EQ(mesh->getNumFaces(), expected.triangles);
  EXPECT_TRUE(mesh->facesValid());
  const Box3 box = mesh->getBoundingBox();
  assettest::expectNear(box.pmin, expected.box.pmin, 1e-5f, "min");
  assettest::expectNear(box.pmax, expected.box.pmax, 1e-5f, "max");
}

TEST(StaticImport, PlyCubeIsEightCornersAndTwelveTriangles) {
  const std::string path = assettest::model("PLY/cube.ply");
  const std::string text = assettest::readText(path);
  ASSERT_NE(text.find("element vertex 8"), std::string::npos);
  ASSERT_NE(text.find("element face 6"), std::string::npos);
  scene::Scene s;
  scene::ImportResult r;
  std::string error;
  ASSERT_TRUE(scene::importAsset(path, s, error, &r)) << error;
  // The file's root node has no name: the node is named after the file.
  ASSERT_NE(r.top, nullptr);
  EXPECT_STREQ(r.top->GetName(), "cube");
  EXPECT_EQ(r.nodes, 1);
  const Mesh* mesh = meshOf(r.top);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->getNumVerts(), 8);
  EXPECT_EQ(mesh->getNumFaces(), 12);
  EXPECT_TRUE(mesh->facesValid());
  // Eight different corners of the unit cube.
  int seen = 0;
  for (const Point3& p : mesh->verts) {
    for (int a = 0; a < 3; ++a) EXPECT_TRUE(p[a] == 0 || p[a] == 1);
    // Each corner sets its own bit: (1, 0, 1) gives 1 + 4 = 5, so bit 5. With eight vertices, 0xFF
    // needs all of them different; one duplicate leaves a bit clear. int() cuts fractions off,
    // hence the exact 0 or 1 asked for above.
    seen |= 1 << (int(p.x) + 2 * int(p.y) + 4 * int(p.z));
  }
  EXPECT_EQ(seen, 0xFF);
  for (const Face& f : mesh->faces) {
    // All three edges are flagged, the diagonal that splits a square face included.
    EXPECT_EQ(f.flags & EDGE_ALL, EDGE_ALL);
    EXPECT_NE(f.v[0], f.v[1]);
    EXPECT_NE(f.v[1], f.v[2]);
    EXPECT_NE(f.v[0], f.v[2]);
  }
}

// The header check before reading lets a sound OFF file through.
TEST(StaticImport, OffCubeImports) {
  scene::Scene s;
  scene::ImportResult r;
  std::string error;
  ASSERT_TRUE(scene::importAsset(assettest::model("OFF/Cube.off"), s, error, &r)) << error;
  // Finds the mesh only if the top node itself carries it, not a child.
  const Mesh* mesh = meshOf(r.top);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->getNumVerts(), 8);
  EXPECT_EQ(mesh->getNumFaces(), 12);
}

}  // namespace
