// The editor's frames: bone boxes, the mesh's wireframe and vertex marks, the
// overlays, and what each frame invalidates.
#include <gtest/gtest.h>

#include "editor/drawing.h"
#include "editor/view_fixture.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

using platform::rgb;

// The background differs from the drawing colours, so that counting a colour finds only what was
// drawn. Some colours have two uses: grey for mesh edges and dimmed boxes, white for selected
// boxes and the tripod.
constexpr platform::Colour BACKGROUND = rgb(192, 192, 192);
constexpr platform::Colour GREEN = rgb(0, 128, 0);
constexpr platform::Colour WHITE = rgb(255, 255, 255);
constexpr platform::Colour GREY = rgb(128, 128, 128);
constexpr platform::Colour BLACK = rgb(0, 0, 0);
constexpr platform::Colour RED = rgb(255, 0, 0);

using DrawingTest = EditorViewTest;

void expectRect(const EditorRect& got, const EditorRect& want, const char* what) {
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}

// A platform::Rect ends just past its last pixel, while the dirty rectangles of boxes include
// theirs. Only the numbers are compared here, so the caller must allow for the difference in what
// it expects.
void expectRect(const platform::Rect& got, const platform::Rect& want, const char* what) {
  expectRect(EditorRect{got.left, got.top, got.right, got.bottom}, {want.left, want.top, want.right, want.bottom},
             what);
}

struct BoxColourCase {
  const char* what;
  bool selected, dimmed;
  platform::Colour colour;
};

// A box spanning screen x 39..89 and y 23..73; its near face's bottom edge runs along row 73.
TEST_F(DrawingTest, BoneBoxesTakeTheColourOfTheirSelection) {
  const BoxColourCase cases[] = {
      {"unselected", false, false, GREEN},
      {"selected", true, false, WHITE},
      {"unselected, dimmed", false, true, GREY},
      {"selected, dimmed", true, true, GREY},
  };
  for (const BoxColourCase& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear(), nodes.clear(), selections.clear();
    addBox({0, 0, 0}, {25, 5, 25}, c.selected);
    // Removes the previous case's box, which would upset the colour counts.
    clearBackBuffer(false);
    drawScene(c.dimmed);
    EXPECT_EQ(pixel(64, 73), c.colour);
    EXPECT_EQ(pixel(39, 50), c.colour);
    EXPECT_EQ(pixel(64, 50), BACKGROUND) << "inside the box";
    for (platform::Colour other : {GREEN, WHITE, GREY})
      if (other != c.colour) EXPECT_EQ(count(other), 0);
    expectRect(extent(c.colour), {39, 23, 89, 73}, "drawn");
    expectRect(ed().frame.dirty, {39, 23, 89, 73}, "dirty");
  }
}

// The boxes are centred at 64 - 40 = 24 and 64 + 40 = 104 and reach 10 pixels either way. They do
// not overlap, so a colour taken from the other bone's record would show.
TEST_F(DrawingTest, EachBoneIsDrawnInTheColourOfItsOwnRecord) {
  addBox({-40, 0, 0}, {10, 10, 10}, false);
  addBox({40, 0, 0}, {10, 10, 10}, true);
  clearBackBuffer(false);
  drawScene(false);
  expectRect(extent(GREEN), {14, 38, 34, 58}, "unselected");
  expectRect(extent(WHITE), {94, 38, 114, 58}, "selected");
}

TEST_F(DrawingTest, BoxesAreLeftOutWhenOnlyTheMeshIsDrawnButShownInADrag) {
  addBox({0, 0, 0}, {10, 10, 10});
  setMesh({at(20, 20), at(30, 20), at(30, 10)}, {{0, 1, 2}}, {7}, {0, 0, 0});
  ed().frame.drawBones = 0;
  redraw(false);
  EXPECT_EQ(count(GREEN), 0);
  EXPECT_GT(count(GREY), 0) << "the mesh";
  // A camera drag reverses the choice: the boxes appear, in grey, although drawBones is off, and
  // the mesh is left out.
  ed().frame.cameraDrag = true;
  clearBackBuffer(false);
  // Drawing the mesh would set this back to 1, since the vertex at (20, 20) is on screen.
  ed().snapshot.meshOnScreen[0] = 0;
  redraw(false);
  expectRect(extent(GREY), {54, 38, 74, 58}, "grey boxes, no mesh");
  EXPECT_EQ(ed().snapshot.meshOnScreen[0], 0) << "the mesh's screen data stay as they were";
  ed().frame.savedCameraDrag = 3;
  redraw(false);
  EXPECT_EQ(count(GREY), 0) << "only the tripod";
}

TEST_F(DrawingTest, NothingIsDrawnWithoutTheEditedObjectOrItsBones) {
  addBox({0, 0, 0}, {10, 10, 10});
  editState().editedWarp = nullptr;
  redraw(false);
  EXPECT_EQ(count(BACKGROUND), W * H);
  // The object is put back, so that the second empty frame comes from the missing bones alone.
  editState().editedWarp = warp;
  warp->replaceBones(nullptr, 0);
  redraw(false);
  EXPECT_EQ(count(BACKGROUND), W * H);
}

struct TriangleCase {
  const char* what;
  Point3 a, b, c;
  bool drawn;
};

// Corners that run anticlockwise on screen face the viewer, and a triangle of no area is drawn as
// well. One corner beyond the guard band drops the whole triangle: 64 + 5 x 128 = 704 is past the
// limit of 640, 64 + 4 x 128 = 576 is not.
TEST_F(DrawingTest, TrianglesAreCulledByWindingAndByTheGuardBand) {
  const TriangleCase cases[] = {
      {"front-facing", at(40, 70), at(90, 70), at(90, 30), true},
      {"back-facing", at(40, 70), at(90, 30), at(90, 70), false},
      {"degenerate", at(40, 70), at(60, 50), at(80, 30), true},
      {"a corner five widths out", at(40, 70), at(90, 70), at(64 + 5 * 128, 30), false},
      {"a corner just inside the guard band", at(40, 70), at(90, 70), at(64 + 4 * 128, 30), true},
  };
  // redraw shows nothing for an object without bones, so a mesh test needs one even though no box
  // is wanted.
  addHiddenBone();
  ed().frame.drawBones = 0;
  for (const TriangleCase& c : cases) {
    SCOPED_TRACE(c.what);
    setMesh({c.a, c.b, c.c}, {{0, 1, 2}}, {7}, {0, 0, 0});
    // redraw starts from a clean background; otherwise grey from an earlier case would count in
    // the undrawn ones.
    redraw(false);
    EXPECT_EQ(count(GREY) > 0, c.drawn);
    EXPECT_EQ(pixel(40, 70), BLACK) << "the vertex is drawn either way";
  }
}

// Bit 1 stands for the edge from a to b, 2 for b to c and 4 for c to a; 8 selects no edge.
struct EdgeCase {
  uint32_t bits;
  bool ab, bc, ca;
};

TEST_F(DrawingTest, MeshEdgesFollowTheFaceEdgeBits) {
  const EdgeCase cases[] = {
      {0, false, false, false}, {1, true, false, false}, {2, false, true, false},
      {4, false, false, true},  {7, true, true, true},   {8, false, false, false},
  };
  addHiddenBone();
  ed().frame.drawBones = 0;
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.bits);
    setMesh({at(40, 70), at(90, 70), at(90, 30)}, {{0, 1, 2}}, {c.bits}, {0, 0, 0});
    // Puts the pen elsewhere, so that its position afterwards can only come from the frame. It
    // must end at the first vertex even with bits 0, when no edge is drawn.
    surface().moveTo(5, 5);
    redraw(false);
    EXPECT_EQ(pixel(65, 70) == GREY, c.ab);
    EXPECT_EQ(pixel(90, 50) == GREY, c.bc);
    EXPECT_EQ(pixel(65, 50) == GREY, c.ca);
    EXPECT_EQ(surface().position(), (platform::Point{40, 70})) << "the pen ends at the first vertex";
  }
}

// The three vertices coincide and no edge is drawn, so a mark larger than one pixel would raise
// the count.
TEST_F(DrawingTest, AnUnselectedVertexIsOneBlackPixel) {
  addHiddenBone();
  ed().frame.drawBones = 0;
  setMesh({at(64, 48), at(64, 48), at(64, 48)}, {{0, 1, 2}}, {0}, {0, 0, 0});
  redraw(false);
  EXPECT_EQ(count(BLACK), 1);
  EXPECT_EQ(pixel(64, 48), BLACK);
  EXPECT_EQ(ed().snapshot.meshOnScreen[0], 1);
  EXPECT_EQ(ed().snapshot.meshScreen[0].x, 64);
  EXPECT_EQ(ed().snapshot.meshScreen[0].y, 48);
}

struct DotCase {
  int mode;
  EditorRect extent;
  int pixels;  // a 5 x 5 box loses its corners
};

// The mode's number is the radius: 1 gives a full 3 x 3 square of 9 pixels, 2 gives 5 x 5 less the
// corners, 25 - 4 = 21.
TEST_F(DrawingTest, SelectedVerticesAreRedDotsOfTheDisplayModesRadius) {
  const DotCase cases[] = {{1, {63, 47, 65, 49}, 9}, {2, {62, 46, 66, 50}, 21}};
  addHiddenBone();
  ed().frame.drawBones = 0;
  for (const DotCase& c : cases) {
    SCOPED_TRACE(c.mode);
    ed().frame.vertexMarks = static_cast<VertexMarks>(c.mode);
    setMesh({at(64, 48), at(20, 20), at(20, 20)}, {{0, 1, 2}}, {0}, {1, 0, 0});
    redraw(false);
    expectRect(extent(RED), c.extent, "dot");
    EXPECT_EQ(count(RED), c.pixels);
    EXPECT_EQ(pixel(64, 48), RED);
    EXPECT_EQ(count(BLACK), 1) << "the unselected vertex";
    // The two points grown by the mark's radius.
    expectRect(ed().frame.dirty, {20 - c.mode, 20 - c.mode, 64 + c.mode, 48 + c.mode}, "dirty");
  }
}

// With the mesh off, neither its vertices nor the radius of their marks may enter the area,
// although a selected vertex and large marks are set.
TEST_F(DrawingTest, WithoutTheMeshTheDirtyRectangleIsNotGrown) {
  addBox({0, 0, 0}, {10, 10, 10});
  setMesh({at(64, 48), at(20, 20), at(20, 20)}, {{0, 1, 2}}, {0}, {1, 0, 0});
  ed().frame.drawMesh = 0;
  ed().frame.vertexMarks = VertexMarks::Large;
  redraw(false);
  EXPECT_EQ(count(RED), 0);
  expectRect(ed().frame.dirty, {54, 38, 74, 58}, "the box's corners only");
}

// The arms end at (80, 48) and (64, 32), with the letters around the ends. The dirty area is the
// span of these points and the centre, x 64 to 80 and y 32 to 48, grown by 3.
TEST_F(DrawingTest, TheTripodShowsTheWorldAxesAtTheCentre) {
  addBox({0, 0, 0}, {10, 10, 10});
  ed().frame.cameraDrag = true;
  ed().frame.savedCameraDrag = 3;
  redraw(false);
  // An eighth of the width: 16 pixels. Front view: x to the right, z up, y
  // into the screen (black, its letter at the centre).
  EXPECT_EQ(pixel(72, 48), WHITE) << "x arm";
  EXPECT_EQ(pixel(64, 40), WHITE) << "z arm";
  EXPECT_EQ(pixel(66, 46), BLACK) << "the y's arm";
  EXPECT_EQ(pixel(78, 50), WHITE) << "the X";
  EXPECT_EQ(pixel(66, 29), WHITE) << "the Z's top";
  expectRect(ed().frame.dirty, {61, 29, 83, 51}, "dirty");
}

TEST_F(DrawingTest, TheToolCircleIsDrawnOnlyForTheRotateTool) {
  addBox({100, 0, 100}, {1, 1, 1});  // off screen
  ed().input.rotateCenterX = 64, ed().input.rotateCenterY = 48, ed().input.rotateRadius = 20;
  struct ModeCase {
    EditorMode mode;
    bool drawn;
  };
  const ModeCase cases[] = {{EditorMode::Idle, false},
                            {EditorMode::RotateArmed, true},
                            {EditorMode::RotateDrag, true},
                            {EditorMode::PanDrag, false}};
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ed().input.mode = c.mode;
    clearBackBuffer(false);
    // Emptied again, so that the cases without a circle can show that drawToolCircle leaves the
    // area alone.
    ed().frame.dirty = ed().frame.empty;
    EXPECT_EQ(drawToolCircle(), c.drawn);
    if (!c.drawn) {
      EXPECT_EQ(count(BACKGROUND), W * H);
      expectRect(ed().frame.dirty, ed().frame.empty, "untouched");
      continue;
    }
    // The circle's box runs from 44 to 84 and from 28 to 68, but its last pixels are at 83 and 67.
    // The dirty area is that box grown by 1.
    expectRect(extent(rgb(0, 255, 0)), {44, 28, 83, 67}, "circle");
    EXPECT_EQ(pixel(64, 48), BACKGROUND) << "not filled";
    expectRect(ed().frame.dirty, {43, 27, 85, 69}, "dirty");
  }
}

TEST_F(DrawingTest, ClearingPresentsTheWholeBufferAndForgetsThePreviousFrame) {
  // Once the whole buffer is invalidated, the old area has no more use; if kept, it would be
  // repainted needlessly with the next frame.
  ed().frame.lastDirty = {10, 10, 20, 20};
  surface().fillRect({0, 0, W, H}, 0);
  clearBackBuffer(true);
  EXPECT_EQ(count(BACKGROUND), W * H);
  expectRect(ws.invalidRegion(ed().window.handle), {1, 1, W, H}, "all but the first row and column");
  expectRect(ed().frame.lastDirty, ed().frame.empty, "last");
  expectRect(ed().frame.dirty, ed().frame.empty, "dirty");
}

// The order of the frames matters, since presentDirty joins this frame's area with the previous
// one's. In the last frame the box moves to 64 to 84; with the old 54 to 74 and the growth of 2
// that makes 52 to 87, the right edge excluded.
TEST_F(DrawingTest, PresentingInvalidatesThisFrameAndThePreviousOneOnly) {
  addBox({0, 0, 0}, {10, 10, 10});
  ws.showWindow(ed().window.handle, true);
  ws.updateWindow(ed().window.handle);
  // The box's corners span 54..74 x 38..58; grown by 2.
  const platform::Rect boxArea{52, 36, 77, 61};
  struct Frame {
    const char* what;
    Point3 eye;
    platform::Rect invalid;
  };
  const Frame frames[] = {
      {"the box", {0, -10, 0}, boxArea},
      {"nothing: the box's old place is repainted", {1000, -10, 0}, boxArea},
      {"nothing twice", {1000, -10, 0}, {0, 0, 0, 0}},
      {"the box again", {0, -10, 0}, boxArea},
      {"the box moved", {-10, -10, 0}, {52, 36, 87, 61}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    front().eye = f.eye;
    redraw(false);
    presentDirty();
    expectRect(ws.invalidRegion(ed().window.handle), f.invalid, "invalid");
    // Painting empties the invalid region; without it the areas of successive frames would add up.
    ws.updateWindow(ed().window.handle);
  }
}

TEST_F(DrawingTest, PresentingStaysInsideTheViewportBand) {
  addBars();  // the band's rows are 18..79
  addBox({0, 0, 0}, {100, 10, 100});
  // The box reaches 100 x 2 = 200 pixels from the centre each way, so the invalid area is cut to
  // the band, rows 18 to 79 with 80 excluded.
  front().scale = 2.0f / 64.0f;  // two pixels per unit: the box covers the buffer
  redraw(false);
  presentDirty();
  expectRect(ws.invalidRegion(ed().window.handle), {1, 18, W, 80}, "invalid");
}

TEST_F(DrawingTest, RedrawPresentsWhenAsked) {
  addBox({0, 0, 0}, {10, 10, 10});
  redraw(false);
  expectRect(ws.invalidRegion(ed().window.handle), {0, 0, 0, 0}, "not presented");
  ws.showWindow(ed().window.handle, true);
  ws.updateWindow(ed().window.handle);
  // Read after the pending paint is done, so that the one further paint belongs to redraw(true),
  // which paints before it returns instead of only invalidating.
  const int paints = ws.paintCount(ed().window.handle);
  redraw(true);
  EXPECT_EQ(ws.paintCount(ed().window.handle), paints + 1);
  expectRect(ed().frame.lastDirty, {54, 38, 74, 58}, "the frame's area is kept for the next one");
}

}  // namespace
