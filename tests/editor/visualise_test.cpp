// One bone's influence shown in the open editor: the painted frame, the
// legend, what it leaves as it found it, and every way it does nothing.
#include "editor/visualise.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/drawing.h"
#include "editor_fixture.h"
#include "platform/surface.h"
#include "support/allocation_watch.h"

using namespace skelvane;

namespace {

// Opens the editor on a square bound to bones 0 and 1 with mesh drawing on. A failed assertion in
// SetUp keeps the test body from running, so the tests may rely on the snapshot and on h.
class Visualise : public EditorTest {
 protected:
  void SetUp() override {
    makeBones(2);
    square = bindSquare();
    ed().frame.drawMesh = 1;
    ASSERT_EQ(showEditor(), 1);
    ASSERT_TRUE(ed().snapshot.mesh);
    platform::Rect toolbar{}, status{};
    ws.getWindowRect(ed().window.toolbar, toolbar);
    ws.getWindowRect(ed().window.statusBar, status);
    // The height between the toolbar's top and the status bar's top; the legend's rows are counted
    // up from it.
    h = status.top - toolbar.top;
    // The legend begins at row h - 68, so this keeps it well inside the picture.
    ASSERT_GT(h, 100);
  }
  const platform::Surface& buffer() { return *ws.memorySurface(ed().window.backBufferContext); }
  platform::Colour pixel(int x, int y) { return buffer().pixel(x, y); }
  // Copies the whole back buffer, stride included, so two frames can be compared after the surface
  // has been drawn over.
  std::vector<platform::Colour> pixels() {
    const platform::Surface& s = buffer();
    return {s.pixels(), s.pixels() + size_t(s.stride()) * s.height()};
  }
  static platform::Colour colourOf(float v) {
    const InfluenceRgb c = influenceColour(v);
    return platform::rgb(c.r, c.g, c.b);
  }
  // Pixels of a colour no ordinary frame has: the painted mesh.
  int paintedPixels() {
    int n = 0;
    for (platform::Colour c : pixels())
      n += c != BACKGROUND_COLOUR && c != BONE_COLOUR && c != SELECTED_BONE_COLOUR && c != VERTEX_COLOUR &&
           c != MESH_EDGE_COLOUR && c != SELECTED_VERTEX_COLOUR;
    return n;
  }


 public:
  // Read by the table of cases below.
  TriObject* square = nullptr;
  int h = 0;
};

TEST_F(Visualise, PaintsTheMeshUnderTheBoneBoxesWithoutItsWireframe) {
  EXPECT_EQ(visualiseInfluence(0), 1);
  const std::vector<platform::Colour> p = pixels();
  // The legend's wedge is coloured too, but has only 1 + 2 + ... + 49 = 1225 pixels, so a count
  // above 2000 needs the mesh itself.
  EXPECT_GT(paintedPixels(), 2000);
  EXPECT_GT(std::count(p.begin(), p.end(), BONE_COLOUR), 0) << "the boxes";
  EXPECT_EQ(std::count(p.begin(), p.end(), MESH_EDGE_COLOUR), 0) << "no wireframe";
}

TEST_F(Visualise, DrawsTheLegendNearTheLowerLeftCorner) {
  ASSERT_EQ(visualiseInfluence(1), 1);
  // Both rows belong to the frame: from h - 68 to h - 9 is 60 rows, as columns 8 to 67 are 60
  // columns.
  const int top = h - 68, bottom = h - 9;
  for (int x = 8; x <= 67; ++x) {
    EXPECT_EQ(pixel(x, top), VERTEX_COLOUR) << x;
    EXPECT_EQ(pixel(x, bottom), VERTEX_COLOUR) << x;
  }
  for (int y = top; y <= bottom; ++y) {
    EXPECT_EQ(pixel(8, y), VERTEX_COLOUR) << y;
    EXPECT_EQ(pixel(67, y), VERTEX_COLOUR) << y;
  }
  EXPECT_NE(pixel(68, bottom), VERTEX_COLOUR) << "60 pixels wide";
  EXPECT_NE(pixel(8, bottom + 1), VERTEX_COLOUR) << "60 pixels tall";
  // Inside: the background, and the wedge in columns 13-62, rows up from h - 14.
  for (int y = top + 1; y < bottom; ++y)
    for (int x = 9; x < 67; ++x) {
      // The wedge grows leftwards: column 62 has i = 0 and no pixels, column 13 has i = 49. Column
      // i is i pixels tall and has the colour of i / 50.
      const int i = 62 - x;
      const bool wedge = i >= 0 && i < 50 && y <= h - 14 && y > h - 14 - i;
      EXPECT_EQ(pixel(x, y), wedge ? colourOf(i / 50.0f) : BACKGROUND_COLOUR) << x << "," << y;
    }
  EXPECT_EQ(pixel(37, h - 14), platform::rgb(0, 255, 0)) << "i = 25: v = 0.5";
  // i = 49 gives v = 0.98, so green is (0.02 * 4) squared * 255 = 1.6, cut to 1.
  EXPECT_EQ(pixel(13, h - 62), platform::rgb(255, 1, 0)) << "the tallest column, 49 pixels";
  EXPECT_EQ(pixel(13, h - 63), BACKGROUND_COLOUR);
  EXPECT_EQ(pixel(61, h - 14), platform::rgb(0, 1, 255)) << "i = 1: one pixel, nearly blue";
  // Presented: the frame's area became the last dirty rectangle.
  EXPECT_LE(ed().frame.lastDirty.left, 8);
  EXPECT_LE(ed().frame.lastDirty.top, top);
  EXPECT_GE(ed().frame.lastDirty.bottom, bottom);
}

TEST_F(Visualise, LeavesTheFlagsAndTheCursorAsItFoundThem) {
  // Turned off so that the test can tell a restored flag from one simply left at 1.
  ed().frame.drawBones = 0;
  const platform::Cursor cursor = ws.getCursor();
  const int changes = ws.cursorChanges();
  ASSERT_EQ(visualiseInfluence(0), 1);
  EXPECT_EQ(ed().frame.drawBones, 0);
  EXPECT_EQ(ed().frame.drawMesh, 1);
  EXPECT_EQ(ws.getCursor(), cursor);
  // At least two changes: one to the wait cursor and one back.
  EXPECT_GE(ws.cursorChanges(), changes + 2) << "the wait cursor meanwhile";
  // The boxes were drawn all the same.
  const std::vector<platform::Colour> p = pixels();
  EXPECT_GT(std::count(p.begin(), p.end(), BONE_COLOUR), 0);
}

TEST_F(Visualise, TheNextRedrawReplacesThePicture) {
  redraw(true);
  const std::vector<platform::Colour> ordinary = pixels();
  ASSERT_EQ(visualiseInfluence(0), 1);
  // Without this, the last comparison would also pass if nothing had ever been painted.
  EXPECT_NE(pixels(), ordinary);
  redraw(true);
  EXPECT_EQ(pixels(), ordinary);
}

TEST_F(Visualise, DoesNothingWhenItCannotRun) {
  struct Case {
    const char* why;
    int bone;
    // The lambdas reach members through a Visualise reference, which protected access would refuse
    // inside the derived test class; that is why square and h are public.
    void (*prepare)(Visualise&);
  };
  const Case cases[] = {
      {"a negative bone", -1, [](Visualise&) {}},
      {"the mesh not drawn", 0, [](Visualise&) { ed().frame.drawMesh = 0; }},
      {"no bone 2", 2, [](Visualise&) {}},
      {"the bound mesh's points do not match the snapshot", 0,
       [](Visualise& t) {
         // Gives the bound mesh three points while the snapshot keeps what it took earlier.
         // Nothing undoes this between cases, so it has to stay the last one.
         EditorTest::setMesh(t.square, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}, {{0, 1, 2}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    redraw(true);
    // Taken before prepare(), so the check also shows that the refused call did not redraw with
    // the changed state.
    const std::vector<platform::Colour> before = pixels();
    c.prepare(*this);
    EXPECT_EQ(visualiseInfluence(c.bone), 0);
    EXPECT_EQ(pixels(), before);
    // Undoes the second case, whose cleared flag would otherwise make the later ones return 0 for
    // the wrong reason.
    ed().frame.drawMesh = 1;
  }
}

TEST_F(Visualise, WithoutRoomForTheValuesNothingHappens) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  redraw(true);
  const std::vector<platform::Colour> before = pixels();
  // Neither of the two outcomes, so a call that never ran cannot look like a refusal.
  int result = -1;
  {
    AllocationWatch watch;
    // The size of one float per mesh vertex, the array of influence values.
    watch.refuseFrom(sizeof(float) * ed().snapshot.mesh->vertexCount());
    result = visualiseInfluence(0);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(pixels(), before);
}

TEST_F(Visualise, WithoutRoomForThePaintTheOrdinaryFrameComesBack) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  redraw(true);
  const std::vector<platform::Colour> ordinary = pixels();
  const platform::Cursor cursor = ws.getCursor();
  int result = -1;
  {
    AllocationWatch watch;
    // One float per window pixel, the size of the depth buffer. It is far above the few values a
    // small mesh needs, so the failure comes later than in the test before, once painting is under
    // way.
    watch.refuseFrom(sizeof(float) * ed().window.width * ed().window.height);
    result = visualiseInfluence(0);
  }
  EXPECT_EQ(result, 0);
  // Here the frame has to be drawn again without the influence picture, not merely left alone.
  EXPECT_EQ(pixels(), ordinary);
  EXPECT_EQ(ed().frame.drawMesh, 1);
  EXPECT_EQ(ed().frame.drawBones, 1);
  // The failing path must also give back the cursor and both drawing flags.
  EXPECT_EQ(ws.getCursor(), cursor);
}

}  // namespace
