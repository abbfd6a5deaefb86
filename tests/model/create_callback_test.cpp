// Placing a new skeleton object with the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "recording_viewport.h"
#include "scene/view/scene_drawing.h"
#include "model/createcallback.h"
#include "model/svwarp.h"
#include "support/near.h"

using namespace skelvane;

namespace {

// unique_ptr calls this in place of delete, so a warp is released through its own DeleteThis.
struct WarpDeleter {
  void operator()(SkelvaneWarp* w) const { w->DeleteThis(); }
};

// A matrix the host might hand over: turned, scaled three times and moved.
Matrix3 startMatrix() {
  // Each call adds its step after the ones before. Because the move comes last, the translation
  // stays exactly (-7, 8, 9) and is neither scaled nor turned.
  Matrix3 m = ScaleMatrix(Point3(3, 3, 3));
  m.RotateZ(std::numbers::pi_v<float> / 6);
  m.Translate(Point3(-7, 8, 9));
  return m;
}

TEST(CreateCallback, AnswersEveryMessageAndClickAsTheTableSays) {
  struct Case {
    int msg, point, answer;
    bool placed;
  };
  // Only MOUSE_POINT and MOUSE_MOVE with point 0 or 1 place the object. Of these, only the click
  // with point 1 ends creation; an abort answers CREATE_ABORT whatever the point.
  const Case cases[] = {
      {MOUSE_ABORT, 0, CREATE_ABORT, false},     {MOUSE_ABORT, 1, CREATE_ABORT, false},
      {MOUSE_ABORT, 5, CREATE_ABORT, false},     {MOUSE_POINT, 0, CREATE_CONTINUE, true},
      {MOUSE_MOVE, 0, CREATE_CONTINUE, true},    {MOUSE_POINT, 1, CREATE_STOP, true},
      {MOUSE_MOVE, 1, CREATE_CONTINUE, true},    {MOUSE_POINT, 2, CREATE_CONTINUE, false},
      {MOUSE_MOVE, 3, CREATE_CONTINUE, false},   {MOUSE_DBLCLICK, 0, CREATE_CONTINUE, false},
      {MOUSE_INIT, 1, CREATE_CONTINUE, false},   {MOUSE_FREEMOVE, 0, CREATE_CONTINUE, false},
  };
  for (const Case& c : cases) {
    RecordingViewport vp;
    Matrix3 mat = startMatrix();
    // The recording viewport maps pixel (40, 25) to (40, -25, 0), far from the start translation,
    // so a placement can't be mistaken for an untouched matrix.
    EXPECT_EQ(warpCreateCallback.proc(&vp, c.msg, c.point, 0, IPoint2{40, 25}, mat), c.answer)
        << "message " << c.msg << " click " << c.point;
    if (c.placed)
      EXPECT_EQ(mat.GetTrans(), Point3(40, -25, 0)) << "message " << c.msg << " click " << c.point;
    else
      EXPECT_EQ(mat, startMatrix()) << "message " << c.msg << " click " << c.point;
  }
}

TEST(CreateCallback, PlacingSizesTheMatrixByTheScreenScaleOnItsOwnAxes) {
  RecordingViewport vp;
  vp.screenScale = 0.5f;
  vp.objectSize = 24.0f;
  Matrix3 mat = startMatrix();
  warpCreateCallback.proc(&vp, MOUSE_POINT, 0, 0, IPoint2{40, 25}, mat);

  // The scale is asked where the object goes.
  ASSERT_EQ(vp.scaleAskedAt.size(), 1u);
  EXPECT_EQ(vp.scaleAskedAt[0], Point3(40, -25, 0));
  // s = 0.5 * 24 / 12 = 1: the old scale of 3 is gone, the turn stays, and
  // the translation is not scaled.
  const float a = std::numbers::pi_v<float> / 6;
  Matrix3 expected(Point3(std::cos(a), std::sin(a), 0), Point3(-std::sin(a), std::cos(a), 0), Point3(0, 0, 1),
                   Point3(40, -25, 0));
  expectMatrixNear(mat, expected, 1e-5f);

  // Now s = 2 * 24 / 12 = 4. The rows of expected still have length 1, so multiplying them by 4
  // gives the new axes, while the translation is replaced outright.
  vp.screenScale = 2.0f;
  warpCreateCallback.proc(&vp, MOUSE_MOVE, 1, 0, IPoint2{-10, 4}, mat);
  expected.SetRow(0, expected.GetRow(0) * 4.0f);
  expected.SetRow(1, expected.GetRow(1) * 4.0f);
  expected.SetRow(2, expected.GetRow(2) * 4.0f);
  expected.SetTrans(Point3(-10, -4, 0));
  expectMatrixNear(mat, expected, 1e-5f);
}

// The callback is one shared object that points at whichever warp asked for it last. Deleting that
// warp must clear the pointer, even though the first warp is still alive here.
TEST(CreateCallback, TheObjectBeingCreatedIsHeldByTheOneCallback) {
  std::unique_ptr<SkelvaneWarp, WarpDeleter> first(new SkelvaneWarp), second(new SkelvaneWarp);
  EXPECT_EQ(first->GetCreateMouseCallBack(), &warpCreateCallback);
  EXPECT_EQ(warpCreateCallback.warp, first.get());
  EXPECT_EQ(second->GetCreateMouseCallBack(), &warpCreateCallback);
  EXPECT_EQ(warpCreateCallback.warp, second.get());
  EXPECT_EQ(warpCreateCallback.override(7), 7);
  second.reset();
  EXPECT_EQ(warpCreateCallback.warp, nullptr) << "no pointer to an object that is gone";
}

// Through the scene viewport: a new icon is a comfortable size on screen in
// every view, whatever the zoom.
TEST(CreateCallback, ANewIconShowsAtAFewDozenPixels) {
  for (scene::ViewType type : {scene::ViewType::Top, scene::ViewType::Front, scene::ViewType::User}) {
    for (float zoom : {0.01f, 1.0f, 50.0f}) {
      scene::Scene scene;
      auto* warp = new SkelvaneWarp;
      scene::Node* node = scene.createNode("Skeleton", nullptr, warp);
      scene::Viewport vp(400, 300, type);
      vp.camera().zoom(zoom);
      Matrix3 mat(true);
      ASSERT_EQ(warp->GetCreateMouseCallBack()->proc(&vp, MOUSE_POINT, 0, 0, IPoint2{200, 150}, mat),
                CREATE_CONTINUE);
      ASSERT_EQ(warp->GetCreateMouseCallBack()->proc(&vp, MOUSE_POINT, 1, 0, IPoint2{220, 160}, mat), CREATE_STOP);
      // The callback changes only the matrix passed to it, so the result has to reach the node
      // before the scene is drawn.
      node->setLocalTM(mat);
      scene::drawScene(scene, vp, 0);
      const platform::Colour red = scene::surfaceColour(Point3(0.7f, 0, 0));
      // Both start outside the window. If no red pixel is found the width is -1 - 400 = -401,
      // which fails the lower bound instead of passing unnoticed.
      int minX = 400, maxX = -1;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
          if (vp.surface().pixel(x, y) == red) minX = std::min(minX, x), maxX = std::max(maxX, x);
      const int width = maxX - minX;
      EXPECT_GE(width, 30) << int(type) << " zoom " << zoom;
      EXPECT_LE(width, 80) << int(type) << " zoom " << zoom;
      // The clicks are 20 columns apart, so with a tolerance of 8 an icon left at the first click,
      // column 200, would fail.
      EXPECT_NEAR((minX + maxX) / 2.0, 220, 8) << "placed at the second click";
    }
  }
}

}  // namespace
