// Mesh drawing, hit testing and snapping through a window that records what
// the mesh asks of it. The window looks down the Z axis: a point (x, y, z) of
// the current transform's coordinates lands on pixel (x, -y) (y down), or
// nowhere when z > 100 (behind the eye).
#include <gtest/gtest.h>

#include <vector>

#include "host/gfx.h"
#include "host/mesh.h"

namespace {

// One polyline call as the mesh made it; closed means the last point joins the first.
struct Line {
  std::vector<Point3> points;
  bool closed;
};

// Keeps the calls in lists that the tests read afterwards. It does no real hit testing: a hit is
// simulated by counting lines, so a test chooses which line hits through hitsAfter.
class RecordingWindow : public GraphicsWindow {
 public:
  void setTransform(const Matrix3& m) override { tm = m; }
  Matrix3 getTransform() override { return tm; }
  DWORD getRndLimits() override { return limits; }
  void setRndLimits(DWORD l) override { limits = l; }
  void setColor(int, float, float, float) override {}
  Point3 getColor(int) override { return {}; }
  void setMaterial(const Material& m) override { materials.push_back(m); }
  int getWinSizeX() override { return 100; }
  int getWinSizeY() override { return 100; }
  bool transPoint(const Point3& p, IPoint3& out) override {
    const Point3 w = p * tm;
    if (w.z > 100.0f) return false;
    // y is negated because pixels run downwards, and the casts drop fractions: (14, -10, 0) lands
    // on pixel (14, 10).
    out = {static_cast<int>(w.x), static_cast<int>(-w.y), static_cast<int>(w.z)};
    return true;
  }
  // A null rectangle is stored as four times -1, so that lifting the clip shows up in the list
  // too.
  void setClipRect(const GwRect* r) override { clips.push_back(r ? *r : GwRect{-1, -1, -1, -1}); }
  void polyline(int count, const Point3* points, bool closed) override {
    lines.push_back({std::vector<Point3>(points, points + count), closed});
    // The line is already in the list, so the count includes it: with hitsAfter 1 the first line
    // hits. Without a region nothing hits, and a hit stays until clearHitCode.
    if (region) hit = hit || hitsAfter <= static_cast<int>(lines.size());
  }
  void marker(const Point3&) override {}
  void setHitRegion(const HitRegion* hr) override {
    region = hr != nullptr;
    if (hr) lastRegion = *hr;
  }
  void clearHitCode() override {
    hit = false;
    linesAtClear = static_cast<int>(lines.size());
  }
  bool checkHitCode() override { return hit; }
  DWORD getHitDistance() override { return 0; }

  Matrix3 tm{true};
  DWORD limits = GW_WIREFRAME;
  std::vector<Material> materials;
  std::vector<GwRect> clips;
  std::vector<Line> lines;
  bool region = false;
  HitRegion lastRegion;
  bool hit = false;
  int hitsAfter = 1;  // the line count at which a hit is recorded
  // How many lines had been drawn at the last clearHitCode; -1 means it was not called.
  int linesAtClear = -1;
};

// Two triangles over the same corners: face 0 counter-clockwise seen from +Z
// (towards the viewer), face 1 the other way.
Mesh twoSidedTriangle(DWORD flags0 = EDGE_ALL, DWORD flags1 = EDGE_ALL) {
  Mesh m;
  m.setNumVerts(3);
  m.setVert(0, 0, 0, 0);
  m.setVert(1, 10, 0, 0);
  m.setVert(2, 0, 10, 0);
  m.setNumFaces(2);
  m.faces[0].setVerts(0, 1, 2);
  m.faces[0].flags = flags0;
  // The reversed order also changes the second corner: (10, 0, 0) for face 0, (0, 10, 0) for face
  // 1. The culling test tells the faces apart by points[1].
  m.faces[1].setVerts(0, 2, 1);
  m.faces[1].flags = flags1;
  return m;
}

TEST(MeshRender, DrawsOnlyTheEdgesTheFaceFlagsShow) {
  struct Case {
    DWORD flags;
    std::vector<Line> expected;
  };
  const Point3 a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
  // With all three edges shown the face is one closed loop; otherwise each shown edge is an open
  // line of its own. A and C stay two lines although they meet at corner a.
  const Case cases[] = {
      {EDGE_ALL, {{{a, b, c}, true}}},
      {EDGE_A, {{{a, b}, false}}},
      {EDGE_B, {{{b, c}, false}}},
      {EDGE_A | EDGE_C, {{{a, b}, false}, {{c, a}, false}}},
      {0, {}},
  };
  for (const Case& k : cases) {
    // Face 1 shows no edges, so every recorded line comes from face 0.
    Mesh m = twoSidedTriangle(k.flags, 0);
    RecordingWindow gw;
    m.render(&gw, nullptr, nullptr, COMP_ALL);
    ASSERT_EQ(gw.lines.size(), k.expected.size()) << "flags " << k.flags;
    for (size_t i = 0; i < k.expected.size(); ++i) {
      EXPECT_EQ(gw.lines[i].points, k.expected[i].points) << "flags " << k.flags;
      EXPECT_EQ(gw.lines[i].closed, k.expected[i].closed) << "flags " << k.flags;
    }
  }
}

TEST(MeshRender, BackCullingSkipsFacesRunningClockwiseOnScreen) {
  Mesh m = twoSidedTriangle();
  RecordingWindow culled;
  culled.limits = GW_WIREFRAME | GW_BACKCULL;
  m.render(&culled, nullptr, nullptr, COMP_ALL);
  ASSERT_EQ(culled.lines.size(), 1u);
  EXPECT_EQ(culled.lines[0].points[1], Point3(10, 0, 0)) << "face 0 faces the viewer";

  // Turned over (seen from behind), the other face is the one left.
  culled.lines.clear();
  // Half a turn about X negates y and z. Corner (0, 10, 0) moves from pixel (0, -10) to (0, 10),
  // which reverses the winding of both faces on screen.
  culled.tm = RotateXMatrix(3.14159265f);
  m.render(&culled, nullptr, nullptr, COMP_ALL);
  ASSERT_EQ(culled.lines.size(), 1u);
  EXPECT_EQ(culled.lines[0].points[1], Point3(0, 10, 0));

  RecordingWindow plain;
  m.render(&plain, nullptr, nullptr, COMP_ALL);
  EXPECT_EQ(plain.lines.size(), 2u);
}

TEST(MeshRender, FacesWithACornerBehindTheEyeAreNotCulled) {
  Mesh m = twoSidedTriangle();
  // z = 500 is beyond 100, so transPoint fails for this corner and the winding on screen is
  // unknown. Both faces use the corner, and both must be drawn.
  m.setVert(2, 0, 10, 500);
  RecordingWindow gw;
  gw.limits = GW_BACKCULL;
  m.render(&gw, nullptr, nullptr, COMP_ALL);
  EXPECT_EQ(gw.lines.size(), 2u);
}

TEST(MeshRender, FacesWithVerticesOutOfRangeAreSkipped) {
  Mesh m = twoSidedTriangle();
  // The mesh has vertices 0 to 2, so index 3 is the first one out of range.
  m.faces[1].setVerts(0, 2, 3);
  RecordingWindow gw;
  m.render(&gw, nullptr, nullptr, COMP_ALL);
  EXPECT_EQ(gw.lines.size(), 1u);
}

TEST(MeshRender, SetsTheMaterialAndClipsToTheRectangleOnlyWhileDrawing) {
  Mesh m = twoSidedTriangle();
  Material red;
  red.Kd = Point3(0.7f, 0, 0);
  RecordingWindow gw;
  const GwRect rect{1, 2, 30, 40};
  m.render(&gw, &red, &rect, COMP_EDGES);
  ASSERT_EQ(gw.materials.size(), 1u);
  EXPECT_EQ(gw.materials[0].Kd, red.Kd);
  // Two calls: the rectangle before drawing, then null to lift it. Without the second, later
  // drawing in this window would stay clipped.
  ASSERT_EQ(gw.clips.size(), 2u);
  EXPECT_EQ(gw.clips[0].right, 30);
  EXPECT_EQ(gw.clips[1].right, -1) << "the whole window again afterwards";

  RecordingWindow noEdges;
  // COMP_VERTS does not ask for edges, so no line is drawn; without a rectangle the clip is not
  // touched either.
  m.render(&noEdges, nullptr, nullptr, COMP_VERTS);
  EXPECT_TRUE(noEdges.lines.empty());
  EXPECT_TRUE(noEdges.clips.empty());
}

TEST(MeshSelect, SetsTheRegionClearsTheCodeAndAnswersTheWindowsCode) {
  Mesh m = twoSidedTriangle();
  HitRegion hr;
  const IPoint2 p{3, 4};
  MakeHitRegion(hr, HITTYPE_POINT, 1, 4, &p);
  RecordingWindow gw;
  gw.hit = true;  // left over from an earlier test
  // More than the two lines the mesh draws, so nothing hits, and a true answer could come only
  // from the stale code.
  gw.hitsAfter = 99;
  EXPECT_FALSE(m.select(&gw, nullptr, &hr));
  EXPECT_TRUE(gw.region);
  EXPECT_EQ(gw.lastRegion.epsilon, 4);
  EXPECT_EQ(gw.lastRegion.pt.x, 3);
  EXPECT_EQ(gw.linesAtClear, 0) << "cleared before the first line";
  EXPECT_EQ(gw.lines.size(), 2u);

  RecordingWindow hitting;
  // The hit comes with the second and last line, so select must read the code after all lines are
  // drawn.
  hitting.hitsAfter = 2;
  EXPECT_TRUE(m.select(&hitting, nullptr, &hr));
}

TEST(MeshSelect, AbortOnHitStopsAtTheFirstHitUnlessTheRegionMustHoldEverything) {
  struct Case {
    int type, crossing, abortOnHit;
    size_t lines;
  };
  // With crossing 0 a box or circle must hold the whole mesh, so one hit line settles nothing and
  // both faces are drawn. A point, or a box with crossing 1, is settled by the first line.
  const Case cases[] = {
      {HITTYPE_POINT, 1, HIT_ABORTONHIT, 1},
      {HITTYPE_POINT, 1, 0, 2},
      {HITTYPE_BOX, 1, HIT_ABORTONHIT, 1},
      {HITTYPE_BOX, 0, HIT_ABORTONHIT, 2},
      {HITTYPE_CIRCLE, 0, HIT_ABORTONHIT, 2},
  };
  Mesh m = twoSidedTriangle();
  const IPoint2 pts[2] = {{0, 0}, {20, 20}};
  for (const Case& k : cases) {
    HitRegion hr;
    MakeHitRegion(hr, k.type, k.crossing, 4, pts);
    RecordingWindow gw;
    EXPECT_TRUE(m.select(&gw, nullptr, &hr, k.abortOnHit));
    EXPECT_EQ(gw.lines.size(), k.lines) << "type " << k.type << " crossing " << k.crossing;
  }
}

// The window keeps the identity transform, so pixels follow from the mesh's own coordinates, while
// worldTM moves points by (100, 200, 300). A snap that mixed up the two spaces would give a wrong
// bestWorld.
class MeshSnap : public ::testing::Test {
 protected:
  MeshSnap() {
    m.setNumVerts(3);
    m.setVert(0, 10, -10, 0);   // pixel (10, 10)
    m.setVert(1, 14, -10, 0);   // pixel (14, 10)
    m.setVert(2, 11, -11, 200);  // behind the eye
    worldTM = TransMatrix(Point3(100, 200, 300));
  }
  Mesh m;
  Matrix3 worldTM;
  RecordingWindow gw;
};

TEST_F(MeshSnap, TheNearestVertexWithinTheStrengthBecomesTheBest) {
  SnapInfo snap;
  snap.strength = 8;
  // Vertex 1 is sqrt(1 + 4) = 2.2 pixels away, stored as 2; vertex 0 is sqrt(9 + 4) = 3.6 away.
  // Both are within 8, so the nearer wins, at world position (14 + 100, -10 + 200, 0 + 300).
  IPoint2 mouse{13, 12};
  m.snap(&gw, &snap, &mouse, worldTM);
  ASSERT_TRUE(snap.found);
  EXPECT_EQ(snap.bestWorld, Point3(114, 190, 300));
  EXPECT_EQ(snap.bestScreen.x, 14);
  EXPECT_EQ(snap.bestScreen.y, 10);
  EXPECT_EQ(snap.bestDistance, 2);
}

TEST_F(MeshSnap, KeepsABetterEarlierBestAndIgnoresVerticesOutOfReach) {
  SnapInfo snap;
  snap.strength = 8;
  snap.found = true;
  snap.bestWorld = Point3(1, 2, 3);
  snap.bestDistance = 2;
  IPoint2 mouse{10, 13};  // vertex 0 is 3 pixels away
  m.snap(&gw, &snap, &mouse, worldTM);
  EXPECT_EQ(snap.bestWorld, Point3(1, 2, 3));

  SnapInfo weak;
  // Below the 3 pixels to the nearest vertex, so nothing is found.
  weak.strength = 2;
  m.snap(&gw, &weak, &mouse, worldTM);
  EXPECT_FALSE(weak.found);

  SnapInfo fresh;
  IPoint2 overHidden{11, 11};  // where vertex 2 would be, were it in front
  m.snap(&gw, &fresh, &overHidden, worldTM);
  ASSERT_TRUE(fresh.found);
  // Vertex 0, 1.4 pixels away, wins although the hidden vertex 2 would have been at distance 0.
  EXPECT_EQ(fresh.bestWorld, Point3(110, 190, 300));
}

}  // namespace
