// The editor's cameras: the named views and the navigation steps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editor/camera.h"
#include "editor/view_fixture.h"

using namespace skelvane;

namespace {

void expectVector(const Point3& got, const Point3& want, const char* what, double tolerance = 1e-4) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

using CameraTest = EditorViewTest;

// Expected axes of one slot of camera.views. Right is forward x up, as (0, 1, 0) x (0, 0, 1) = (1,
// 0, 0) in the first case.
struct NamedViewCase {
  int index;
  Point3 forward, up, right;
};

TEST_F(CameraTest, ResetViewsLooksAtTheSceneCentreFromEveryNamedDirection) {
  // Factors that normalise the oblique view 6: forward is (-1, -1, -1) / sqrt 3, up (-1, -1, 2) /
  // sqrt 6 and right (-1, 1, 0) / sqrt 2.
  const double s = 1 / std::sqrt(3.0), r = 1 / std::sqrt(2.0), u = 1 / std::sqrt(6.0);
  const NamedViewCase cases[] = {
      {0, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {1, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
      {2, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {3, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {4, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
      {5, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
      {6, Point3(-s, -s, -s), Point3(-u, -u, 2 * u), Point3(-r, r, 0)},
  };
  ed().window.width = 385;
  ed().window.height = 425;
  ed().snapshot.centre = {1, 2, 3};
  ed().snapshot.radius = 5;
  // resetViews leaves the views alone while this flag is set, so it is cleared to have them
  // rebuilt from the new size, centre and radius.
  ed().camera.viewsReady = false;
  resetViews();
  EXPECT_TRUE(ed().camera.viewsReady);
  // d = 1.2 x radius x 2 = 12: the eye 12 units back, 12 units shown across.
  for (const NamedViewCase& c : cases) {
    SCOPED_TRACE(c.index);
    const EditorView& v = ed().camera.views[c.index];
    expectVector(v.forward, c.forward, "forward");
    expectVector(v.up, c.up, "up");
    expectVector(v.right, c.right, "right");
    expectVector(v.eye, Point3(1, 2, 3) - 12.0f * c.forward, "eye");
    EXPECT_NEAR(v.scale, 2.0 / 12.0, 1e-6);
    EXPECT_EQ(v.aspect, 1.0f);
    EXPECT_EQ(v.widthPx, 385);
    EXPECT_EQ(v.heightPx, 425);
  }
  EXPECT_NEAR(ed().camera.views[USER_VIEW].up.x, -0.4082, 1e-4);
  EXPECT_NEAR(ed().camera.views[USER_VIEW].up.z, 0.8165, 1e-4);
}

// A rebuild with radius 100 would show 1.2 x 100 x 2 = 240 units across, so an unchanged eye and
// scale mean that the ready views were kept.
TEST_F(CameraTest, ResetViewsKeepsReadyViews) {
  ed().camera.viewsReady = true;
  ed().snapshot.radius = 100;
  const EditorView before = front();
  resetViews();
  EXPECT_EQ(front().eye, before.eye);
  EXPECT_EQ(front().scale, before.scale);
}

// Forward, of length 3, is normalised, and up loses its part along forward: (0, 1, 1) becomes (0,
// 0, 1). The scale is 2 / 8.
TEST_F(CameraTest, SetViewMakesTheAxesOrthonormal) {
  EditorView v;
  setView(v, 10, 20, {0, 0, 0}, {0, 3, 0}, {0, 1, 1}, 8.0f, 1.0f);
  expectVector(v.forward, {0, 1, 0}, "forward");
  expectVector(v.up, {0, 0, 1}, "up");
  expectVector(v.right, {1, 0, 0}, "right");
  EXPECT_EQ(v.scale, 0.25f);
}

TEST_F(CameraTest, SelectViewMovesTheMenuCheckAndRedraws) {
  ed().window.handle = windowWithMenu();
  addBox({0, 0, 0}, {10, 10, 10});
  ed().snapshot.radius = 20;
  resetViews();
  // Black, so that any green found after selectView comes from its own redraw.
  surface().fillRect({0, 0, W, H}, 0);
  selectView(40009);
  EXPECT_EQ(ed().camera.viewIndex, 4);
  EXPECT_GT(count(platform::rgb(0, 128, 0)), 0) << "the view was redrawn";
  struct Step {
    int index;
    // The command that ends up checked; the view's index is this less 40005. The indices 9 and -1
    // name no view and end at 40011.
    int checked;
  };
  const Step steps[] = {{1, 40006}, {5, 40010}, {9, 40011}, {-1, 40011}, {0, 40005}};
  for (const Step& s : steps) {
    selectViewByIndex(s.index);
    EXPECT_EQ(ed().camera.viewIndex, s.checked - 40005);
    for (int command = 40005; command <= 40011; ++command)
      EXPECT_EQ(ws.isMenuItemChecked(ed().window.handle, command), command == s.checked)
          << "after index " << s.index << ", item " << command;
  }
}

// 40008 gives index 40008 - 40005 = 3; the command 12345 matches no view and falls back to the
// user view.
TEST_F(CameraTest, SelectViewWithoutAMenuStillChangesTheView) {
  selectView(40008);
  EXPECT_EQ(ed().camera.viewIndex, 3);
  selectView(12345);
  EXPECT_EQ(ed().camera.viewIndex, USER_VIEW);
}

struct ZoomCase {
  int anchorX, anchorY, pointX, pointY;
  int delta;  // the movement that counts, after the limit of 1 - 64 .. 64 - 1
};

// Movement to the right or upward zooms in. Screen y grows downward, so the upward part is anchorY
// - pointY: in the third case 100 - 80 = 20 outweighs the 5 pixels to the left.
TEST_F(CameraTest, ZoomStepScalesByTheDominantMovement) {
  const ZoomCase cases[] = {
      {100, 100, 90, 90, -10},   // as much up as left: the horizontal movement counts
      {100, 100, 111, 90, 11},   // right more than up
      {100, 100, 95, 80, 20},    // up more than left
      {0, 0, 1000, 0, 63},       // limited
      {0, 0, 0, 1000, -63},      // down, limited
      {50, 50, 50, 50, 0},
  };
  addBox({0, 0, 0}, {1, 1, 1});
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.delta);
    front().scale = 0.5f;
    ed().input.anchorX = c.anchorX, ed().input.anchorY = c.anchorY, ed().input.pointX = c.pointX,
    ed().input.pointY = c.pointY;
    zoomStep();
    const double step = 6.0 * c.delta / W;
    // Opposite movements give reciprocal factors, so zooming out cannot bring the scale to zero:
    // for delta -10 the step is -60 / 128 = -0.469 and f = 1 / 1.469 = 0.681.
    const double f = c.delta > 0 ? 1 + step : 1 / (1 - step);
    EXPECT_NEAR(front().scale, 0.5 * f, 1e-6);
  }
}

TEST_F(CameraTest, NavigationWithoutTheSceneDoesNothing) {
  ed().snapshot.bones.reset();
  // A movement on both axes, so that a step which ignored the missing bones would change the view.
  ed().input.anchorX = 0, ed().input.anchorY = 0, ed().input.pointX = 30, ed().input.pointY = 20;
  const EditorView before = front();
  zoomStep();
  panStep();
  rotateStep();
  zoomToRegion();
  zoomExtents();
  EXPECT_EQ(front().eye, before.eye);
  EXPECT_EQ(front().up, before.up);
  EXPECT_EQ(front().scale, before.scale);
}

// The 10 pixels move the eye 13.33 units, not the 10 that one unit per pixel would give. The
// cursor goes right and up, so the eye goes left and down.
TEST_F(CameraTest, PanStepDividesBothDirectionsByTheViewHeight) {
  ed().input.anchorX = 50, ed().input.anchorY = 50, ed().input.pointX = 60, ed().input.pointY = 40;
  panStep();
  // 128 world units across; 10 pixels of 96 each way; the scene follows the cursor.
  const double shift = 10.0 / 96.0 * 128.0;
  expectVector(front().eye, Point3(float(-shift), -10, float(-shift)), "eye");
  EXPECT_EQ(front().scale, 2.0f / W);
}

struct OrbitCase {
  const char* what;
  int pointX, pointY;
  int radius;
  Point3 axis;
  int delta;
};

// The two directions do not combine: the larger movement picks one axis, and equal ones count as
// vertical. A point exactly rotateRadius from the circle's centre, as in the last case, still
// orbits.
TEST_F(CameraTest, OrbitTurnsAboutRightForVerticalAndAboutUpForHorizontalDrags) {
  const OrbitCase cases[] = {
      {"tie: vertical counts", 74, 38, 30, {1, 0, 0}, -10},
      {"horizontal", 84, 43, 30, {0, 0, 1}, 20},
      {"on the circle", 64, 78, 30, {1, 0, 0}, 30},
  };
  addBox({0, 0, 0}, {1, 1, 1});
  for (const OrbitCase& c : cases) {
    SCOPED_TRACE(c.what);
    setView(front(), W, H, {0, -10, 0}, {0, 1, 0}, {0, 0, 1}, float(W), 1.0f);
    ed().snapshot.centre = {0, 0, 0};
    ed().input.rotateCenterX = 64, ed().input.rotateCenterY = 48, ed().input.rotateRadius = c.radius;
    ed().input.anchorX = 64, ed().input.anchorY = 48, ed().input.pointX = c.pointX, ed().input.pointY = c.pointY;
    rotateStep();
    // Two full turns across the window width, clockwise seen along the axis.
    const double t = -4 * std::numbers::pi * c.delta / W;
    const Point3 k = c.axis;
    // Rodrigues' rotation of v by t about the unit axis k through the origin. It serves for the
    // eye too, because the scene centre, and with it the pivot, is at the origin here.
    auto turned = [&](Point3 v) {
      const Point3 kv = CrossProd(k, v);
      const double kd = DotProd(k, v);
      return Point3(float(v.x * std::cos(t) + kv.x * std::sin(t) + k.x * kd * (1 - std::cos(t))),
                    float(v.y * std::cos(t) + kv.y * std::sin(t) + k.y * kd * (1 - std::cos(t))),
                    float(v.z * std::cos(t) + kv.z * std::sin(t) + k.z * kd * (1 - std::cos(t))));
    };
    expectVector(front().forward, turned({0, 1, 0}), "forward");
    expectVector(front().up, turned({0, 0, 1}), "up");
    expectVector(front().eye, turned({0, -10, 0}), "eye", 1e-3);
    EXPECT_NEAR(front().scale, 2.0 / W, 1e-7);
  }
}

// The pivot is not the scene centre itself: half a turn about (0, 20, 0) would take the eye to
// (-5, 50, 0), while the second step expects (5, 50, 0).
TEST_F(CameraTest, OrbitPivotsOnTheViewAxisLevelWithTheSceneCentre) {
  addBox({0, 0, 0}, {1, 1, 1});
  ed().input.rotateCenterX = 64, ed().input.rotateCenterY = 48, ed().input.rotateRadius = 100;
  ed().snapshot.centre = {0, 20, 0};
  // Half the width is a full turn, a quarter a half turn, about up through (5, 20, 0).
  struct Step {
    int pointX;
    Point3 eye, forward;
  };
  const Step steps[] = {{64, {5, -10, 0}, {0, 1, 0}}, {32, {5, 50, 0}, {0, -1, 0}}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.pointX);
    setView(front(), W, H, {5, -10, 0}, {0, 1, 0}, {0, 0, 1}, float(W), 1.0f);
    ed().input.anchorX = 0, ed().input.anchorY = 48, ed().input.pointX = st.pointX, ed().input.pointY = 48;
    rotateStep();
    expectVector(front().eye, st.eye, "eye", 1e-3);
    expectVector(front().forward, st.forward, "forward");
    expectVector(front().up, {0, 0, 1}, "up");
  }
}

struct TwistCase {
  const char* what;
  int pointX, pointY;
  Point3 up;
};

// The turn is the angle between the directions from the circle's centre to the anchor and to the
// point. In the second case that is atan(1 / 37) = 0.027 radians, raised to the minimum; the
// radial case has an angle of zero and takes the minimum in the opposite sense.
TEST_F(CameraTest, TwistTurnsAboutForwardByAtLeastTheMinimum) {
  const double m = std::acos(0.999f);  // 0.0447 radians, 2.56 degrees
  const TwistCase cases[] = {
      {"radial: parallel directions", 101, 48, Point3(float(std::sin(m)), 0, float(std::cos(m)))},
      {"a little clockwise on screen", 101, 49, Point3(float(-std::sin(m)), 0, float(std::cos(m)))},
      {"a quarter clockwise on screen", 64, 84, Point3(-1, 0, 0)},
  };
  addBox({0, 0, 0}, {1, 1, 1});
  EXPECT_NEAR(m * 180 / std::numbers::pi, 2.56, 0.005);
  for (const TwistCase& c : cases) {
    SCOPED_TRACE(c.what);
    setView(front(), W, H, {0, -10, 0}, {0, 1, 0}, {0, 0, 1}, float(W), 1.0f);
    // The anchor and the points lie 36 pixels or more from the centre, outside the radius of 10,
    // which makes the drag a twist instead of an orbit.
    ed().input.rotateCenterX = 64, ed().input.rotateCenterY = 48, ed().input.rotateRadius = 10;
    ed().input.anchorX = 100, ed().input.anchorY = 48, ed().input.pointX = c.pointX, ed().input.pointY = c.pointY;
    rotateStep();
    expectVector(front().up, c.up, "up");
    expectVector(front().forward, {0, 1, 0}, "forward");
    // The axis passes through the eye, so a twist leaves it in place.
    expectVector(front().eye, {0, -10, 0}, "eye");
  }
}

struct RegionCase {
  int anchorX, anchorY, pointX, pointY;
  float eyeX, eyeZ;  // the eye's move in world units: one unit per pixel here
  // The region's height relative to its width, compared with the band's, and at least 1: the
  // factor by which the width shown must grow for the height to fit.
  double ratio;
  int bw;
};

TEST_F(CameraTest, ZoomToRegionCentresAndFitsTheRectangle) {
  addBars();  // toolbar 128 wide, 60 rows between the bars
  const RegionCase cases[] = {
      // A click that did not move: a 1 x 1 region, relatively taller than the band.
      {53, 40, 53, 40, -11, 8, 128.0 / 60.0, 1},
      // (103 - 128) / 2 truncates toward zero to -12; 3 x 1 is wide: ratio 1.
      {50, 40, 53, 40, -12, 8, 1.0, 3},
      // 40 x 30, its centre at (74, 63): 30 / (40 / 128) / 60 = 1.6.
      {94, 78, 54, 48, 10, -15, 1.6, 40},
  };
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(c.anchorX);
    setView(front(), W, H, {0, -10, 0}, {0, 1, 0}, {0, 0, 1}, float(W), 1.0f);
    ed().input.anchorX = c.anchorX, ed().input.anchorY = c.anchorY, ed().input.pointX = c.pointX,
    ed().input.pointY = c.pointY;
    zoomToRegion();
    expectVector(front().eye, {c.eyeX, -10, c.eyeZ}, "eye");
    // The new width shown is bw x ratio with a border of 6 percent: 40 x 1.6 x 1.06 = 67.84 units
    // in the last case, a scale of 2 / 67.84 = 0.0295.
    EXPECT_NEAR(front().scale, (2.0 / W) / (1.06 * c.ratio * c.bw / W), 1e-6);
  }
}

struct ExtentsCase {
  const char* what;
  // The last of these tells whether the snapshot holds a mesh at all; drawMesh is only the flag,
  // which has no effect without one.
  bool drawBones, drawMesh, mesh;
  bool changes;
  Point3 eye;
  float w, h;
};

TEST_F(CameraTest, ZoomExtentsFitsWhatIsDrawn) {
  addBars();
  // The eye ends up a thirtieth of the fitted height above the middle, 0.267 for 8 units, which
  // lowers the scene in the picture.
  const float drop = 8 * 0.033333335f;
  const ExtentsCase cases[] = {
      {"nothing drawn", false, false, true, false, {}, 0, 0},
      {"the mesh flag without a mesh", false, true, false, false, {}, 0, 0},
      // The box spans x 8..12, z 1..9.
      {"bones", true, false, true, true, {10, -10, 5 + drop}, 4, 8},
      {"the mesh flag without a mesh, bones", true, true, false, true, {10, -10, 5 + drop}, 4, 8},
      // The mesh adds the point (30, 0, 5): x 8..30.
      {"bones and mesh", true, true, true, true, {19, -10, 5 + drop}, 22, 8},
      // The mesh alone: its points span x 20..30, z 5..5: no height at all.
      {"mesh", false, true, true, true, {25, -10, 5}, 10, 1e-12f},
  };
  for (const ExtentsCase& c : cases) {
    SCOPED_TRACE(c.what);
    ed().snapshot.mesh.reset();
    boxes.clear(), nodes.clear(), selections.clear();
    addBox({10, 0, 5}, {2, 1, 4});
    if (c.mesh) setMesh({{20, 3, 5}, {30, 0, 5}}, {{0, 1, 1}}, {0}, {0, 0});
    ed().frame.drawBones = c.drawBones;
    ed().frame.drawMesh = c.drawMesh;
    setView(front(), W, H, {0, -10, 0}, {0, 1, 0}, {0, 0, 1}, float(W), 1.0f);
    zoomExtents();
    if (!c.changes) {
      expectVector(front().eye, {0, -10, 0}, "eye");
      EXPECT_EQ(front().scale, 2.0f / W);
      continue;
    }
    expectVector(front().eye, c.eye, "eye");
    // For the bones alone 8 / (4 / 128) / 60 = 4.27, so the height decides. With the mesh the
    // width of 22 gives 0.78, raised to 1, and the width decides.
    const double ratio = std::max(c.h / (c.w / 128.0) / 60.0, 1.0);
    EXPECT_NEAR(front().scale, 2 / (ratio * c.w * 1.06), 1e-6);
  }
}

}  // namespace
