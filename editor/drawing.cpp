/*
 * Draws the viewport into an off-screen bitmap and marks on the window only the area that changed.
 * redraw clears the bitmap, draws the bones and mesh or the camera-drag view, then the tool
 * circle, and each drawing step widens frame.dirty by what it touches. presentDirty joins that
 * rectangle with the previous frame's, so old lines are erased as new ones appear. The rubber band
 * bypasses this and inverts pixels in place. createBackBuffer must succeed first, since without a
 * surface the drawing steps leave the pixels alone.
 */
#include "editor/drawing.h"

#include <algorithm>
#include <cstring>

#include "deform/influence.h"
#include "editor/camera.h"
#include "editor/editorids.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

namespace skelvane {

// The back buffer.
namespace {

int backBufferFailed(platform::Window window, int message) {
  showMessage(window, platform::MSGBOX_OK, "%s", loadResourceString(message));
  return 0;
}

}  // namespace

// Acquires the window context, memory context and bitmap in that order; each failure releases what
// the earlier steps took, and the window parts are stored only once all have succeeded.
int createBackBuffer(platform::Window window) {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  EditorWindowParts& w = ed.window;
  ed.frame.full = {0, 0, w.width - 1, w.height - 1};
  // Inverted on purpose, so that the first point added sets all four edges. For a 640 x 480 window
  // it is {641, 481, -1, -1}, and adding (100, 50) gives {100, 50, 100, 50}.
  ed.frame.empty = {w.width + 1, w.height + 1, -1, -1};
  ed.frame.dirty = ed.frame.empty;
  ed.frame.lastDirty = ed.frame.empty;

  platform::WindowContext* dc = ws.getWindowContext(window);
  if (!dc) return backBufferFailed(window, STRING_NO_WINDOW_CONTEXT);
  // A memory context maps one unit to one pixel with y growing downwards, as the drawing expects.
  platform::MemoryContext* mc = ws.createMemoryContext(dc);
  if (!mc) {
    ws.releaseWindowContext(window, dc);
    return backBufferFailed(window, STRING_NO_MEMORY_CONTEXT);
  }
  platform::Bitmap* bitmap = ws.createCompatibleBitmap(dc, w.width, w.height);
  if (!bitmap) {
    ws.deleteMemoryContext(mc);
    ws.releaseWindowContext(window, dc);
    return backBufferFailed(window, STRING_NO_BITMAP);
  }
  if (!ws.selectBitmap(mc, bitmap)) {
    ws.deleteBitmap(bitmap);
    ws.deleteMemoryContext(mc);
    ws.releaseWindowContext(window, dc);
    return backBufferFailed(window, STRING_BITMAP_NOT_SELECTED);
  }
  w.backBufferContext = mc;
  w.backBufferBitmap = bitmap;
  // Needs the context stored above, because the clear finds its surface through it.
  clearBackBuffer(true);
  ws.releaseWindowContext(window, dc);
  return 1;
}

void freeBackBuffer() {
  EditorWindowParts& w = influenceEditor().window;
  platform::WindowSystem& ws = platform::windowSystem();
  // The context goes before the bitmap, which is still selected into it. The pointers are then
  // nulled, so a second call does nothing and backBufferSurface reports no surface.
  if (w.backBufferContext) ws.deleteMemoryContext(w.backBufferContext);
  if (w.backBufferBitmap) ws.deleteBitmap(w.backBufferBitmap);
  w.backBufferContext = nullptr;
  w.backBufferBitmap = nullptr;
}

platform::Surface* backBufferSurface() {
  const EditorWindowParts& w = influenceEditor().window;
  return w.backBufferContext ? platform::windowSystem().memorySurface(w.backBufferContext) : nullptr;
}

void clipToViewport(EditorRect& r) {
  const EditorWindowParts& w = influenceEditor().window;
  platform::WindowSystem& ws = platform::windowSystem();
  platform::Rect bar, status;
  if (!w.toolbar || !w.statusBar || !ws.getWindowRect(w.toolbar, bar) || !ws.getWindowRect(w.statusBar, status)) return;
  // With a toolbar from screen row 100 to 130 and a status bar starting at 500, first is 28 and
  // last is 399. A rectangle wholly outside that band comes out with top below bottom, which
  // callers must test for.
  const int first = bar.bottom - bar.top - 2;
  const int last = status.top - bar.top - 1;
  if (r.top < first) r.top = first;
  if (r.bottom > last) r.bottom = last;
}

// Frames: clearing the back buffer, drawing a whole frame and presenting the
// part of it that changed.
void clearBackBuffer(bool present) {
  InfluenceEditor& ed = influenceEditor();
  if (platform::Surface* s = backBufferSurface())
    s->fillRect({0, 0, ed.window.width, ed.window.height}, BACKGROUND_COLOUR);
  if (!present) return;
  ed.frame.dirty = ed.frame.full;
  presentDirty();
  platform::windowSystem().updateWindow(ed.window.handle);
  // presentDirty has just moved the full rectangle into lastDirty. Emptying it keeps the next
  // frame from invalidating the whole window again.
  ed.frame.lastDirty = ed.frame.empty;
}

void presentDirty() {
  InfluenceEditor& ed = influenceEditor();
  EditorFrame& fr = ed.frame;
  const EditorRect& d = fr.dirty;
  const EditorRect& l = fr.lastDirty;
  // Joins both frames, pads by 2 pixels and clamps to the window. If this frame touched {100, 50,
  // 200, 150} and the last one nothing, the result is {98, 48, 202, 152}. Two empty rectangles
  // stay inverted, so nothing is invalidated.
  EditorRect r{std::max(std::min(d.left, l.left) - 2, 1), std::max(std::min(d.top, l.top) - 2, 1),
               std::min(std::max(d.right, l.right) + 2, ed.window.width - 1),
               std::min(std::max(d.bottom, l.bottom) + 2, ed.window.height - 1)};
  clipToViewport(r);
  // The window's rectangles exclude their right and bottom edges; r includes them.
  if (r.left <= r.right && r.top <= r.bottom) {
    const platform::Rect marked{r.left, r.top, r.right + 1, r.bottom + 1};
    platform::windowSystem().invalidateRect(ed.window.handle, &marked, false);
  }
  // This frame's area becomes the one the next frame has to erase.
  fr.lastDirty = fr.dirty;
  fr.dirty = fr.empty;
}

void redraw(bool present) {
  InfluenceEditor& ed = influenceEditor();
  clearBackBuffer(false);
  // Without a bone snapshot the cleared buffer is the whole frame; presenting it still wipes the
  // previous one through lastDirty.
  if (ed.snapshot.bones) {
    ed.frame.dirty = ed.frame.empty;
    if (ed.frame.cameraDrag) {
      // A camera drag shows only the grey boxes and the axes, to keep it fast.
      if (!ed.frame.savedCameraDrag) drawScene(true);
      drawAxisTripod();
    } else {
      drawScene(false);
    }
    drawToolCircle();
  }
  if (!present) return;
  presentDirty();
  platform::windowSystem().updateWindow(ed.window.handle);
}

void repaintAll() { platform::windowSystem().invalidateRect(influenceEditor().window.handle, nullptr, false); }

// The scene's frame: the bone boxes in two passes by selection, and the bound
// mesh's wireframe with its vertex marks.
namespace {

// Front-facing or degenerate in screen winding, y growing downwards. The
// products are taken in 64 bits: on-screen points may lie four viewport sizes out.
bool facesViewer(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c) {
  // For a (0,0), b (0,10), c (10,10) this is -10 * 10 + 10 * 0 = -100, so the face is kept;
  // swapping b and c gives 100 and drops it.
  const int64_t side = int64_t(a.y - b.y) * (c.x - a.x) + int64_t(c.y - a.y) * (b.x - a.x);
  return side <= 0;
}

// Projects every point into screen and onScreen, widening the dirty rectangle by the on-screen ones.
void projectAll(EditorRect& dirty, const EditorView& v, const EditorMesh& m, ScreenPoint* screen, bool* onScreen) {
  // Both arrays must already hold vertexCount entries. Points outside the guard band keep a zero
  // position and a false flag, and the drawing loops check the flag before using the position.
  std::memset(screen, 0, sizeof(ScreenPoint) * m.vertexCount());
  std::memset(onScreen, 0, sizeof(bool) * m.vertexCount());
  for (int i = 0; i < m.vertexCount(); ++i) {
    Point3 out;
    ScreenPoint p = screen[i];
    if (!isOnScreen(projectToScreen(v, m.vertices[i], out, &p, PROJECTION_MARGIN))) continue;
    onScreen[i] = true;
    screen[i] = p;
    addDirtyPoint(dirty, p.x, p.y);
  }
}

// Whether bone b's box belongs to this pass: the first takes the unselected
// bones, the second the selected ones.
bool inPass(SkelvaneWarp& warp, int b, bool selectedPass) {
  INode* node = warp.boneAt(b);
  if (!node) return false;
  const BoneInfluence* r = lookupInfluence(warp.influenceTable(), node);
  // A bone without an influence record counts as unselected, so each bone that has a node falls in
  // exactly one pass.
  return selectedPass ? r && r->selected : !r || !r->selected;
}

void drawBonePass(const EditorSnapshot& snap, platform::Surface& s, SkelvaneWarp& warp, int bones, bool selectedPass,
                  platform::Colour colour) {
  PenScope pen(s, colour);
  const EditorMesh& boxes = *snap.bones;
  const bool* onScreen = snap.boneOnScreen.data();
  const ScreenPoint* screen = snap.boneScreen.data();
  for (int b = 0; b < bones; ++b) {
    if (!inPass(warp, b, selectedPass)) continue;
    // Each box owns 12 consecutive triangles, so bone 2 has faces 24 to 35. A triangle with even
    // one corner off screen is skipped whole.
    for (int f = 12 * b; f < 12 * b + 12; ++f) {
      const int32_t* t = boxes.faces[f];
      if (!onScreen[t[0]] || !onScreen[t[1]] || !onScreen[t[2]]) continue;
      const ScreenPoint &a = screen[t[0]], &pb = screen[t[1]], &c = screen[t[2]];
      if (!facesViewer(a, pb, c)) continue;
      // The closing edge is left out: it is the diagonal a box face shares with its other triangle.
      s.moveTo(a.x, a.y);
      s.lineTo(pb.x, pb.y);
      s.lineTo(c.x, c.y);
    }
  }
}

void drawBones(InfluenceEditor& ed, platform::Surface& s, SkelvaneWarp& warp, bool dimmed) {
  EditorSnapshot& snap = ed.snapshot;
  const EditorMesh& boxes = *snap.bones;
  projectAll(ed.frame.dirty, activeView(), boxes, snap.boneScreen.data(), snap.boneOnScreen.data());
  // The warp's bone count may differ from the snapshot's boxes, so the smallest count wins: 5
  // bones against 32 vertices and 48 faces draw 4 boxes.
  const int bones = std::min(warp.boneCount(), std::min(boxes.vertexCount() / 8, boxes.faceCount() / 12));
  drawBonePass(snap, s, warp, bones, false, dimmed ? DIMMED_BONE_COLOUR : BONE_COLOUR);
  // Selected bones come second so that their lines lie over the others. When dimmed, both passes
  // use the same grey and selection does not show.
  drawBonePass(snap, s, warp, bones, true, dimmed ? DIMMED_BONE_COLOUR : SELECTED_BONE_COLOUR);
}

void drawMesh(InfluenceEditor& ed, platform::Surface& s) {
  EditorSnapshot& snap = ed.snapshot;
  const EditorMesh& m = *snap.mesh;
  projectAll(ed.frame.dirty, activeView(), m, snap.meshScreen.data(), snap.meshOnScreen.data());
  const bool* onScreen = snap.meshOnScreen.data();
  const ScreenPoint* screen = snap.meshScreen.data();
  const bool* selected = snap.vertexSelected.data();
  const int selectedCount = static_cast<int>(snap.vertexSelected.size());
  // Vertices past the end of the selection array count as unselected.
  auto isSelected = [&](int i) { return i < selectedCount && selected[i]; };
  {
    PenScope pen(s, MESH_EDGE_COLOUR);
    for (int f = 0; f < m.faceCount(); ++f) {
      const int32_t* t = m.faces[f];
      if (!onScreen[t[0]] || !onScreen[t[1]] || !onScreen[t[2]]) continue;
      const ScreenPoint* p[3] = {&screen[t[0]], &screen[t[1]], &screen[t[2]]};
      if (!facesViewer(*p[0], *p[1], *p[2])) continue;
      s.moveTo(p[0]->x, p[0]->y);
      // Bit e stands for the edge from corner e to the next. A value of 5 draws 0 to 1, moves to 2
      // without a line, and draws 2 back to 0.
      const uint32_t edges = snap.faceEdges[f];
      for (int e = 0; e < 3; ++e) {
        const ScreenPoint& to = *p[(e + 1) % 3];
        if (edges & (1u << e))
          s.lineTo(to.x, to.y);
        else
          s.moveTo(to.x, to.y);
      }
    }
  }
  for (int i = 0; i < m.vertexCount(); ++i)
    if (onScreen[i] && !isSelected(i)) s.setPixel(screen[i].x, screen[i].y, VERTEX_COLOUR);
  const int r = static_cast<int>(ed.frame.vertexMarks);
  {
    // Drawn last so that the marks cover edges and plain vertices. Each bounding box is 2r + 1
    // wide, 5 pixels for r = 2, centred on the vertex.
    PenScope pen(s, SELECTED_VERTEX_COLOUR, platform::solidBrush(SELECTED_VERTEX_COLOUR));
    for (int i = 0; i < m.vertexCount(); ++i) {
      if (!onScreen[i] || !isSelected(i)) continue;
      const ScreenPoint& p = screen[i];
      s.ellipse(p.x - r, p.y - r, p.x + r + 1, p.y + r + 1);
    }
  }
  // projectAll counted only the vertex centres, while the marks reach r pixels further.
  growDirty(ed.frame.dirty, r);
}

}  // namespace

void drawScene(bool dimmed) {
  InfluenceEditor& ed = influenceEditor();
  platform::Surface* s = backBufferSurface();
  if (!s || !editState().editedWarp || editState().editedWarp->boneCount() < 1) return;
  const EditorFrame& fr = ed.frame;
  // Bones are drawn even when switched off if the mesh is off too, or if the frame is dimmed; a
  // dimmed frame leaves the mesh out.
  if (ed.snapshot.bones && (dimmed || fr.drawBones || !fr.drawMesh)) drawBones(ed, *s, *editState().editedWarp, dimmed);
  if (!dimmed && fr.drawMesh && ed.snapshot.mesh) drawMesh(ed, *s);
}

// What is drawn over the scene: the axis tripod of a camera drag, the rotate
// tool's circle and the rubber band.
namespace {

void line(platform::Surface& s, int x0, int y0, int x1, int y1) {
  s.moveTo(x0, y0);
  s.lineTo(x1, y1);
}

void drawLetter(platform::Surface& s, int axis, int x, int y) {
  switch (axis) {
    case 0:
      line(s, x - 3, y + 3, x + 3, y - 3);
      line(s, x + 3, y + 3, x - 3, y - 3);
      break;
    case 1:
      line(s, x, y, x + 3, y - 3);
      line(s, x, y, x - 3, y - 3);
      line(s, x, y, x, y + 3);
      break;
    default:
      s.moveTo(x - 3, y - 3);
      s.lineTo(x + 3, y - 3);
      s.lineTo(x - 3, y + 3);
      s.lineTo(x + 3, y + 3);
      break;
  }
}

}  // namespace

void drawAxisTripod() {
  InfluenceEditor& ed = influenceEditor();
  platform::Surface* s = backBufferSurface();
  if (!s) return;
  const EditorView& v = activeView();
  EditorRect& dirty = ed.frame.dirty;
  // An eighth of the view's world width, in front of the eye: it projects to the centre.
  const float k = 0.25f / v.scale;
  const Point3 origin = v.eye + k * v.forward;
  Point3 out;
  ScreenPoint o{0, 0};
  projectToScreen(v, origin, out, &o, PROJECTION_MARGIN);
  addDirtyPoint(dirty, o.x, o.y);
  for (int axis = 0; axis < 3; ++axis) {
    Point3 unit;
    unit[axis] = 1.0f;
    // A positive component means the axis points away from the viewer; an axis lying in the view
    // plane takes the other colour.
    PenScope pen(*s, v.forward[axis] > 0 ? AXIS_INTO_SCREEN_COLOUR : AXIS_OUT_OF_SCREEN_COLOUR);
    ScreenPoint e{0, 0};
    projectToScreen(v, origin + k * unit, out, &e, PROJECTION_MARGIN);
    addDirtyPoint(dirty, e.x, e.y);
    line(*s, o.x, o.y, e.x, e.y);
    drawLetter(*s, axis, e.x, e.y);
  }
  // The letters extend 3 pixels around each axis tip, beyond the points recorded so far.
  growDirty(dirty, 3);
}

bool drawToolCircle() {
  InfluenceEditor& ed = influenceEditor();
  const EditorInteraction& in = ed.input;
  if (in.mode != EditorMode::RotateArmed && in.mode != EditorMode::RotateDrag) return false;
  const int cx = in.rotateCenterX, cy = in.rotateCenterY, r = in.rotateRadius;
  if (platform::Surface* s = backBufferSurface()) {
    // The hollow brush leaves the scene visible inside the circle.
    PenScope pen(*s, TOOL_CIRCLE_COLOUR, platform::hollowBrush());
    s->ellipse(cx - r, cy - r, cx + r, cy + r);
  }
  addDirtyPoint(ed.frame.dirty, cx - r, cy - r);
  addDirtyPoint(ed.frame.dirty, cx + r, cy + r);
  growDirty(ed.frame.dirty, 1);
  return true;
}

void invertBand() {
  InfluenceEditor& ed = influenceEditor();
  const EditorInteraction& in = ed.input;
  platform::WindowSystem& ws = platform::windowSystem();
  // Sorting the corners lets the drag go in any direction. If both points coincide, the four edges
  // are the same square, inverted four times, so nothing shows.
  const int left = std::min(in.pointX, in.anchorX), right = std::max(in.pointX, in.anchorX);
  const int top = std::min(in.pointY, in.anchorY), bottom = std::max(in.pointY, in.anchorY);
  // Two pixels across each edge, right and bottom exclusive: the corner
  // squares belong to two edges each and so show the pixels as they were.
  const platform::Rect edges[4] = {
      {left - 1, top - 1, right + 1, top + 1},
      {right - 1, top - 1, right + 1, bottom + 1},
      {left - 1, bottom - 1, right + 1, bottom + 1},
      {left - 1, top - 1, left + 1, bottom + 1},
  };
  platform::Surface* surface = backBufferSurface();
  for (const platform::Rect& e : edges) {
    // The whole edge is inverted in the buffer, even under the toolbar, so that a second call
    // restores it exactly; only the part marked on the window is clipped.
    if (surface) surface->invertRect(e);
    // The viewport clip works on inclusive edges.
    EditorRect shown{e.left, e.top, e.right - 1, e.bottom - 1};
    clipToViewport(shown);
    if (shown.left > shown.right || shown.top > shown.bottom) continue;
    const platform::Rect marked{shown.left, shown.top, shown.right + 1, shown.bottom + 1};
    ws.invalidateRect(ed.window.handle, &marked, false);
  }
  ws.updateWindow(ed.window.handle);
}

}  // namespace skelvane
