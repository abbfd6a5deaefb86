// Shaded triangles: which pixels a triangle covers, that faces meeting at an
// edge leave no gap, that the nearer face wins in the depth buffer, that the
// light follows the normal and back faces are tinted, that edges show where
// their flags say, that faces reaching behind the eye or far beyond the
// window are cut and still drawn, and that a frame after the first asks for
// no memory.
#include "scene/view/shaded_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "support/allocation_watch.h"

namespace {

using scene::ShadedRaster;
using scene::ShadeStyle;
using scene::ViewportCamera;
using scene::ViewType;

unsigned red(platform::Colour c) { return (c >> 16) & 0xFF; }
unsigned green(platform::Colour c) { return (c >> 8) & 0xFF; }
unsigned blue(platform::Colour c) { return c & 0xFF; }

// A raster over a black surface seen through a camera on the world origin.
// Corners are placed by the window point they show at and their distance
// along the ray through it, so that a test says where they land.
struct Frame {
  Frame(ViewType type, int width, int height) : camera(type, width, height), surface(width, height) {
    if (type != ViewType::User) camera.setOrthoScale(1.0f);
    raster.begin(surface, camera);
  }
  Point3 at(float x, float y, float distance) const {
    Point3 origin, direction;
    camera.ray(x, y, origin, direction);
    return origin + direction * distance;
  }
  // One face per three corners, every edge visible.
  void draw(const std::vector<Point3>& corners, const ShadeStyle& style, DWORD edges = EDGE_ALL) {
    Mesh mesh;
    mesh.setNumVerts(static_cast<int>(corners.size()));
    for (size_t i = 0; i < corners.size(); ++i) mesh.verts[i] = corners[i];
    mesh.setNumFaces(static_cast<int>(corners.size() / 3));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
      mesh.faces[f].setVerts(3 * f, 3 * f + 1, 3 * f + 2);
      mesh.faces[f].flags = edges;
    }
    raster.drawMesh(mesh, Matrix3(true), style);
  }
  platform::Colour pixel(int x, int y) const { return surface.pixel(x, y); }

  ViewportCamera camera;
  platform::Surface surface;
  ShadedRaster raster;
};

const ShadeStyle WHITE{{1, 1, 1}};

TEST(ShadedRaster, ATriangleCoversThePixelsWhoseCentresLieInside) {
  // Corners on sixteenths of a pixel and no centre on an edge: the pixels are exactly known.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "seen from behind" : "seen from the front");
    Frame f(ViewType::Top, 20, 20);
    std::vector<Point3> corners = {f.at(2.25f, 2.25f, 50), f.at(12.25f, 2.25f, 50), f.at(2.25f, 12.25f, 50)};
    if (reversed) std::swap(corners[1], corners[2]);
    f.draw(corners, WHITE);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        const bool inside = cx > 2.25f && cy > 2.25f && cx + cy < 14.5f;
        EXPECT_EQ(f.pixel(x, y) != 0, inside) << x << ", " << y;
      }
    }
  }
}

TEST(ShadedRaster, FacesMeetingAtEdgesThroughPixelCentresLeaveNoGap) {
  // A fan about a pixel's centre: its spokes run along rows, columns and
  // diagonals of centres. The rim is a square, so the covered pixels are known.
  Frame f(ViewType::Top, 24, 24);
  const float c = 12.5f, r = 8.0f;
  const float rim[8][2] = {{c + r, c}, {c + r, c + r}, {c, c + r}, {c - r, c + r},
                           {c - r, c}, {c - r, c - r}, {c, c - r}, {c + r, c - r}};
  std::vector<Point3> corners;
  for (int i = 0; i < 8; ++i) {
    const auto& a = rim[i];
    const auto& b = rim[(i + 1) % 8];
    corners.insert(corners.end(), {f.at(c, c, 50), f.at(a[0], a[1], 50), f.at(b[0], b[1], 50)});
  }
  f.draw(corners, WHITE);
  int covered = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool inside = x + 0.5f > c - r && x + 0.5f < c + r && y + 0.5f > c - r && y + 0.5f < c + r;
      if (inside) EXPECT_NE(f.pixel(x, y), 0u) << "a gap at " << x << ", " << y;
      covered += f.pixel(x, y) != 0;
    }
  }
  // Centres on the square's own edges go to one side of it: rows and columns 4 to 20.
  EXPECT_LE(covered, 17 * 17);
  EXPECT_GE(covered, 15 * 15);
}

TEST(ShadedRaster, TheNearerFaceWinsWhateverTheOrder) {
  // Two quads over the whole window, red and blue, and a pair that cross:
  // red nearer on the left, blue nearer on the right.
  struct Case {
    ViewType view;
    bool redFirst;
  };
  for (const Case& k : {Case{ViewType::Top, true}, Case{ViewType::Top, false}, Case{ViewType::User, true},
                        Case{ViewType::User, false}}) {
    SCOPED_TRACE(testing::Message() << (k.view == ViewType::User ? "perspective" : "orthographic")
                                    << (k.redFirst ? ", red first" : ", blue first"));
    auto quad = [](Frame& f, float left, float right) {
      return std::vector<Point3>{f.at(0, 0, left),  f.at(0, 30, left),  f.at(40, 0, right),
                                 f.at(40, 0, right), f.at(0, 30, left), f.at(40, 30, right)};
    };
    const ShadeStyle redStyle{{1, 0, 0}}, blueStyle{{0, 0, 1}};
    Frame level(k.view, 40, 30), crossing(k.view, 40, 30);
    for (bool redTurn : {k.redFirst, !k.redFirst}) {
      level.draw(quad(level, redTurn ? 50 : 60, redTurn ? 50 : 60), redTurn ? redStyle : blueStyle);
      crossing.draw(quad(crossing, redTurn ? 50 : 70, redTurn ? 70 : 50), redTurn ? redStyle : blueStyle);
    }
    for (int x : {2, 20, 37}) {
      EXPECT_GT(red(level.pixel(x, 15)), 0u) << x;
      EXPECT_EQ(blue(level.pixel(x, 15)), 0u) << x;
    }
    EXPECT_GT(red(crossing.pixel(5, 15)), 0u);
    EXPECT_EQ(blue(crossing.pixel(5, 15)), 0u);
    EXPECT_GT(blue(crossing.pixel(34, 15)), 0u);
    EXPECT_EQ(red(crossing.pixel(34, 15)), 0u);
  }
}

// The pixel in the middle of a white triangle about the window's middle whose
// outward normal is n, given in camera space (x right, y up, z away from the viewer).
platform::Colour litBy(const Point3& n) {
  Frame f(ViewType::Top, 20, 20);
  const Point3 normal =
      (f.camera.right() * n.x + f.camera.up() * n.y + f.camera.forward() * n.z) / n.Length();
  const Point3 across = CrossProd(normal, std::fabs(normal.x) < 0.9f ? Point3(1, 0, 0) : Point3(0, 1, 0));
  const Point3 u = across / across.Length(), v = CrossProd(normal, u);
  const Point3 p = f.at(10.5f, 10.5f, 50);
  const float s = 6;
  f.draw({p - u * s - v * s, p + u * (2 * s) - v * s, p - u * s + v * (2 * s)}, WHITE);
  return f.pixel(10, 10);
}

TEST(ShadedRaster, TheLightFollowsTheNormalAndBackFacesAreDarkerAndTinted) {
  const Point3 light = scene::KEY_LIGHT / scene::KEY_LIGHT.Length();
  const Point3 aside = CrossProd(light, Point3(1, 0, 0));  // across the light, still towards the viewer
  ASSERT_LT(aside.z, 0);
  const platform::Colour towards = litBy(light), straight = litBy({0, 0, -1}), across = litBy(aside);
  EXPECT_EQ(red(towards), 255u) << "a face turned to the light shows its full colour";
  EXPECT_EQ(red(across), unsigned(std::lround(scene::AMBIENT_LIGHT * 255))) << "one edge on to it, the ambient part";
  EXPECT_LT(red(straight), red(towards));
  EXPECT_GT(red(straight), red(across));
  EXPECT_EQ(red(straight), green(straight)) << "a front face keeps its colour's hue";

  const platform::Colour back = litBy({0, 0, 1});
  EXPECT_LT(red(back), red(straight)) << "the back of the face seen straight on";
  EXPECT_GT(red(back), 0u);
  EXPECT_LT(green(back), red(back)) << "back faces have a tint of their own";
}

TEST(ShadedRaster, EdgesShowWhereTheirFlagsSay) {
  // The first edge runs along the top, the third down the left.
  struct Case {
    bool edges;
    DWORD flags;
    bool top, left;
  };
  for (const Case& k : {Case{true, EDGE_A, true, false}, Case{true, EDGE_ALL, true, true},
                        Case{true, EDGE_C, false, true}, Case{false, EDGE_ALL, false, false}}) {
    SCOPED_TRACE(testing::Message() << "edges " << k.edges << ", flags " << k.flags);
    Frame f(ViewType::Top, 40, 40);
    const ShadeStyle style{{1, 1, 1}, k.edges, {0, 1, 0}};
    f.draw({f.at(4.25f, 4.25f, 50), f.at(36.25f, 4.25f, 50), f.at(4.25f, 36.25f, 50)}, style, k.flags);
    const platform::Colour edge = platform::rgb(0, 255, 0);
    for (int i = 8; i < 28; i += 4) {
      EXPECT_EQ(f.pixel(i, 4) == edge, k.top) << "top at " << i;
      EXPECT_EQ(f.pixel(4, i) == edge, k.left) << "left at " << i;
    }
    EXPECT_NE(f.pixel(12, 12), edge) << "inside";
    EXPECT_NE(f.pixel(12, 12), 0u);
  }
}

TEST(ShadedRaster, FacesReachingBehindTheEyeOrFarOutsideAreCutAndDrawn) {
  // The user view a little above the ground, looking over a ground quad that
  // reaches far behind the eye: the ground fills the window below the horizon only.
  Frame ground(ViewType::User, 40, 30);
  ground.camera.orbit(0, 0.1745f - ground.camera.pitch());
  ground.raster.begin(ground.surface, ground.camera);
  const float far = 5000;
  ground.draw({{-far, -far, 0}, {far, -far, 0}, {far, far, 0}, {-far, -far, 0}, {far, far, 0}, {-far, far, 0}}, WHITE);
  for (int x : {0, 20, 39}) {
    EXPECT_NE(ground.pixel(x, 29), 0u) << "the ground under the eye, " << x;
    EXPECT_EQ(ground.pixel(x, 0), 0u) << "the sky, " << x;
  }

  // Corners a hundred million pixels out.
  Frame huge(ViewType::Top, 20, 20);
  huge.camera.setOrthoScale(1e-6f);
  huge.raster.begin(huge.surface, huge.camera);
  huge.draw({{-100, -100, 0}, {100, -100, 0}, {0, 100, 0}}, WHITE);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_NE(huge.pixel(x, y), 0u) << x << ", " << y;
}

TEST(ShadedRaster, AFrameAfterTheFirstAsksForNoMemory) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  Frame f(ViewType::User, 64, 48);
  Mesh mesh;
  const int sides = 32;
  mesh.setNumVerts(2 * sides);
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * i / sides;
    mesh.verts[i] = {10 * std::cos(a), 10 * std::sin(a), -20};
    mesh.verts[sides + i] = {10 * std::cos(a), 10 * std::sin(a), 20};
  }
  mesh.setNumFaces(2 * sides);
  for (int i = 0; i < sides; ++i) {
    const DWORD j = (i + 1) % sides;
    mesh.faces[2 * i].setVerts(i, j, sides + j);
    mesh.faces[2 * i + 1].setVerts(i, sides + j, sides + i);
  }
  const ShadeStyle style{{0.6f, 0.6f, 0.6f}, true};
  f.raster.drawMesh(mesh, Matrix3(true), style);
  AllocationWatch watch;
  f.raster.begin(f.surface, f.camera);
  f.raster.drawMesh(mesh, Matrix3(true), style);
  EXPECT_EQ(watch.requests(), 0u);
}

}  // namespace
