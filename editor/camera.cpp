/*
 * Keeps the editor's orthographic views and moves them. A view is an eye, three perpendicular axes
 * and a scale, which setView builds and projectToScreen turns into pixels. The drag steps read the
 * anchor and the current point from the shared input state and change the active view in place;
 * they never advance the anchor themselves. Zooming changes only the scale, panning only the eye,
 * while orbit and twist rebuild the whole view through setView.
 */
#include "editor/camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "deform/boneframe.h"
#include "editor/drawing.h"

namespace skelvane {

int viewCommand(int index) { return index >= 0 && index <= 5 ? VIEW_COMMAND_FRONT + index : VIEW_COMMAND_USER; }

int viewIndexOfCommand(int command) {
  return command >= VIEW_COMMAND_FRONT && command < VIEW_COMMAND_USER ? command - VIEW_COMMAND_FRONT : USER_VIEW;
}

EditorView& activeView() {
  EditorCamera& c = influenceEditor().camera;
  return c.views[c.viewIndex];
}

// Forward keeps its direction and up is only a hint: right is taken from the two, then up is
// recomputed perpendicular to both. Up must not be parallel to forward, as their cross product
// would vanish. The sizes are kept in 16 bits.
void setView(EditorView& v, int widthPx, int heightPx, Point3 eye, Point3 forward, Point3 up, float worldWidth,
             float aspect) {
  v.heightPx = static_cast<uint16_t>(heightPx);
  v.widthPx = static_cast<uint16_t>(widthPx);
  v.eye = eye;
  v.forward = normaliseOrZero(forward);
  v.up = normaliseOrZero(up);
  v.right = CrossProd(v.forward, v.up);
  v.up = CrossProd(v.right, v.forward);
  v.right = normaliseOrZero(v.right);
  v.up = normaliseOrZero(v.up);
  v.aspect = aspect;
  // A worldWidth of 4 gives 0.5, so a point 2 units to the right of the eye lands on the right
  // edge.
  v.scale = 2.0f / worldWidth;
}

namespace {

struct NamedView {
  Point3 forward, up;
};

// In view-index order: Front, Back, Right, Left, Top, Bottom, User.
NamedView namedView(int index) {
  // Right is forward x up, so Front, looking along +Y with Z up, has +X on its right.
  static const NamedView views[EDITOR_VIEW_COUNT] = {
      {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}},
      {{1, 0, 0}, {0, 0, 1}},  {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, -1, 0}},
      {normaliseOrZero({-1, -1, -1}), {0, 0, 1}},
  };
  return views[index];
}

}  // namespace

void resetViews() {
  InfluenceEditor& ed = influenceEditor();
  EditorCamera& c = ed.camera;
  if (c.viewsReady) return;
  // Serves as both the eye's distance from the centre and the world width shown: a factor of 1.5
  // and a radius of 10 give 30 for each.
  const float d = c.distanceFactor * ed.snapshot.radius * 2.0f;
  c.viewsReady = true;
  for (int i = 0; i < EDITOR_VIEW_COUNT; ++i) {
    const NamedView n = namedView(i);
    setView(c.views[i], ed.window.width, ed.window.height, ed.snapshot.centre - d * n.forward, n.forward, n.up, d,
            1.0f);
  }
}

void selectView(int command) {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  // Relies on the seven commands being consecutive in view-index order.
  for (int i = 0; i < EDITOR_VIEW_COUNT; ++i) ws.checkMenuItem(ed.window.handle, VIEW_COMMAND_FRONT + i, false);
  ed.camera.viewIndex = viewIndexOfCommand(command);
  ws.checkMenuItem(ed.window.handle, command, true);
  redraw(true);
}

void selectViewByIndex(int index) { selectView(viewCommand(index)); }

void saveCamera() {
  EditorCamera& c = influenceEditor().camera;
  c.savedViewIndex = c.viewIndex;
  c.savedView = activeView();
  c.savedUserView = c.views[USER_VIEW];
}

void restoreCamera() {
  EditorCamera& c = influenceEditor().camera;
  c.views[c.savedViewIndex] = c.savedView;
  selectViewByIndex(c.savedViewIndex);
  // Restoring this after the redraw does no harm: the User view is either not the one shown or the
  // same record as savedView.
  c.views[USER_VIEW] = c.savedUserView;
}

namespace {

// Coordinates this large or larger are not written to the screen point.
constexpr float kScreenLimit = 1e8f;

// 1 far left, 2 in the left band, 3 inside, 4 in the right band, 5 far right;
// -0.0 counts as inside.
int classOf(float v, int size, int margin) {
  // For size 800 and margin 1 the limits are -800, 0, 800 and 1600. NaN fails every comparison and
  // ends as 5.
  if (v < static_cast<float>(-margin * size)) return 1;
  if (v < 0.0f) return 2;
  if (v < static_cast<float>(size)) return 3;
  if (v < static_cast<float>((margin + 1) * size)) return 4;
  return 5;
}

}  // namespace

int projectToScreen(const EditorView& view, const Point3& p, Point3& out, ScreenPoint* screen, int margin) {
  const Point3 d = p - view.eye;
  const float halfWidth = static_cast<float>(view.widthPx) / 2.0f;
  out.z = DotProd(d, view.forward);
  out.x = (DotProd(d, view.right) * view.scale + 1.0f) * static_cast<float>(view.widthPx) / 2.0f;
  // Half the width is used here too, so at aspect 1 a world unit covers equally many pixels both
  // ways. The subtraction makes y grow downwards.
  out.y = static_cast<float>(view.heightPx) / 2.0f - DotProd(d, view.up) * view.aspect * view.scale * halfWidth;
  // 19 is the code of a point inside on both axes: 3 + (3 - 1) * 8.
  if (!screen) return 19;
  // The limit keeps the conversion within int32; beyond it the caller's old coordinate stays. The
  // conversion truncates, so -0.5 becomes 0 although its class is 2.
  if (std::fabs(out.x) < kScreenLimit) screen->x = static_cast<int32_t>(out.x);
  if (std::fabs(out.y) < kScreenLimit) screen->y = static_cast<int32_t>(out.y);
  // The x class fills the low three bits and the y class less one the bits above: right band and
  // vertically inside gives 4 + 16 = 20.
  return classOf(out.x, view.widthPx, margin) + (classOf(out.y, view.heightPx, margin) - 1) * 8;
}

// The incremental camera steps of the zoom, pan and rotate drags, each from
// the anchor to the current point.
namespace {

// A drag across the full window width turns by two full turns.
constexpr float kMinusFourPi = static_cast<float>(-4.0 * std::numbers::pi);
// The twist's cosine stops short of +-1, so every twist step turns by at least arccos 0.999.
constexpr float kTwistCosineLimit = 0.999f;

struct AxisRotation {
  float m[3][3];  // applied to column vectors: v'[r] = sum over c of m[r][c] * v[c]
};

// v' = v cos t + (k x v) sin t + k (k . v)(1 - cos t) for the unit axis k, by the right-hand rule.
AxisRotation rotationAbout(const Point3& k, float t) {
  const float c = std::cos(t), s = std::sin(t), C = 1.0f - c;
  return {{{c + k.x * k.x * C, k.x * k.y * C - k.z * s, k.x * k.z * C + k.y * s},
           {k.y * k.x * C + k.z * s, c + k.y * k.y * C, k.y * k.z * C - k.x * s},
           {k.z * k.x * C - k.y * s, k.z * k.y * C + k.x * s, c + k.z * k.z * C}}};
}

Point3 rotate(const AxisRotation& r, const Point3& v) {
  return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z, r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
          r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

void orbit(InfluenceEditor& ed, EditorView& v) {
  const EditorInteraction& in = ed.input;
  // The pivot lies on the line of sight at the depth of the scene's centre, so the middle of the
  // picture stays put even after a pan.
  const float depth = DotProd(v.forward, ed.snapshot.centre) - DotProd(v.forward, v.eye);
  const Point3 pivot = v.eye + v.forward * depth;
  const int dx = in.pointX - in.anchorX, dy = in.pointY - in.anchorY;
  int delta = dx;
  Point3 axis = v.up;
  // Only the longer direction of the drag counts, and a tie goes to the vertical one.
  if (std::abs(dy) >= std::abs(dx)) {
    delta = dy;
    axis = v.right;
  }
  // A drag of 200 pixels in a window 800 wide gives -pi, half a turn.
  const float angle = static_cast<float>(delta) / static_cast<float>(ed.window.width) * kMinusFourPi;
  const AxisRotation r = rotationAbout(axis, angle);
  const Point3 eye = rotate(r, v.eye - pivot) + pivot;
  // 2 / scale recovers the world width, so the zoom survives the rebuild.
  setView(v, ed.window.width, ed.window.height, eye, normaliseOrZero(rotate(r, v.forward)),
          normaliseOrZero(rotate(r, v.up)), 2.0f / v.scale, 1.0f);
}

void twist(InfluenceEditor& ed, EditorView& v) {
  const EditorInteraction& in = ed.input;
  const Point3 a =
      normaliseOrZero(Point3(float(in.anchorX - in.rotateCenterX), float(in.anchorY - in.rotateCenterY), 0));
  const Point3 b = normaliseOrZero(Point3(float(in.pointX - in.rotateCenterX), float(in.pointY - in.rotateCenterY), 0));
  const float k = std::clamp(DotProd(a, b), -kTwistCosineLimit, kTwistCosineLimit);
  float angle = std::acos(k);
  // With y growing downwards a positive cross product means a clockwise drag. The camera then
  // rolls the other way, which turns the picture clockwise with the cursor.
  if (a.x * b.y - a.y * b.x > 0) angle = -angle;
  const Point3 up = normaliseOrZero(rotate(rotationAbout(v.forward, angle), v.up));
  setView(v, ed.window.width, ed.window.height, v.eye, v.forward, up, 2.0f / v.scale, 1.0f);
}

}  // namespace

void zoomStep() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.snapshot.bones) return;
  const EditorInteraction& in = ed.input;
  const int dx = in.pointX - in.anchorX, dy = in.anchorY - in.pointY;
  int delta = std::abs(dy) > std::abs(dx) ? dy : dx;
  const int half = ed.window.width / 2;
  delta = std::clamp(delta, 1 - half, half - 1);
  const float step = 6.0f * static_cast<float>(delta) / static_cast<float>(ed.window.width);
  // Opposite drags cancel: at width 800, +200 gives 2.5 and -200 gives 1 / 2.5 = 0.4. Right or up
  // enlarges.
  const float f = delta > 0 ? 1.0f + step : 1.0f / (1.0f - step);
  activeView().scale *= f;
  redraw(true);
}

void panStep() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.snapshot.bones) return;
  const EditorInteraction& in = ed.input;
  EditorView& v = activeView();
  const float w = 2.0f / v.scale;
  const float height = static_cast<float>(ed.window.height);
  // The eye moves against the drag, so the scene moves with it.
  v.eye = v.eye + v.right * (static_cast<float>(in.anchorX - in.pointX) / height * w);
  v.eye = v.eye + v.up * (static_cast<float>(in.pointY - in.anchorY) / height * w);
}

void rotateStep() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.snapshot.bones) return;
  const EditorInteraction& in = ed.input;
  const int64_t px = in.pointX - in.rotateCenterX, py = in.pointY - in.rotateCenterY;
  const int64_t r = in.rotateRadius;
  // The current point decides, not the anchor, so one drag can switch between the two. A point on
  // the circle orbits.
  if (px * px + py * py > r * r)
    twist(ed, activeView());
  else
    orbit(ed, activeView());
}

// Framing: zoom to a dragged rectangle and zoom to everything drawn.
namespace {

// The margin left around what is framed.
constexpr float kFitMargin = 1.06f;
// One thirtieth: the framed drawing sits this much of its height below the centre.
constexpr float kFitDrop = 0.033333335f;

// The toolbar's width and the height of the band between toolbar and status
// bar; the whole view when the controls cannot be measured.
struct ViewportBand {
  float toolbarWidth, height;
};

ViewportBand viewportBand(const EditorWindowParts& w) {
  platform::WindowSystem& ws = platform::windowSystem();
  platform::Rect tb{}, sb{};
  // Requiring positive extents keeps tallness from dividing by a zero width or height.
  if (ws.getWindowRect(w.toolbar, tb) && ws.getWindowRect(w.statusBar, sb) && tb.right > tb.left && sb.top > tb.bottom)
    return {static_cast<float>(tb.right - tb.left), static_cast<float>(sb.top - tb.bottom)};
  return {static_cast<float>(w.width), static_cast<float>(w.height)};
}

// At least 1: how much a w x h extent is relatively taller than the band.
float tallness(float w, float h, const ViewportBand& band) {
  // In a band of 800 x 400, a 100 x 100 extent scaled to the full width is 800 high and gives 2; a
  // 200 x 50 one gives 0.5, raised to 1.
  return std::max((h / (w / band.toolbarWidth)) / band.height, 1.0f);
}

void widen(const EditorView& v, const Point3& p, float& minX, float& minY, float& maxX, float& maxY) {
  const Point3 d = p - v.eye;
  const float x = DotProd(d, v.right), y = DotProd(d, v.up);
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

}  // namespace

void zoomToRegion() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.snapshot.bones) return;
  const EditorInteraction& in = ed.input;
  EditorView& v = activeView();
  const int W = v.widthPx, H = v.heightPx;
  // Offset of the rectangle's centre from the view's centre in pixels: x from 500 to 700 in a
  // width of 800 gives 200.
  const int cx = (in.pointX + in.anchorX - W) / 2, cy = (in.pointY + in.anchorY - H) / 2;
  // At least one pixel, so a click without a drag cannot divide by zero.
  const float bw = static_cast<float>(std::max(std::abs(in.pointX - in.anchorX), 1));
  const float bh = static_cast<float>(std::max(std::abs(in.pointY - in.anchorY), 1));
  const float ratio = tallness(bw, bh, viewportBand(ed.window));
  // The share of the present width to show: 200 of 800 pixels at ratio 1 gives 0.265, about 3.8
  // times closer.
  const float z = kFitMargin * ratio * bw / static_cast<float>(W);
  // The eye moves before the scale changes, because the pixel offsets were measured at the old
  // scale.
  v.eye = v.eye + v.right * (static_cast<float>(cx) * (2.0f / v.scale) / static_cast<float>(W));
  v.eye = v.eye + v.up * (static_cast<float>(-cy) * (2.0f / v.scale) / static_cast<float>(W));
  v.scale = v.scale / z;
  redraw(true);
}

void zoomExtents() {
  InfluenceEditor& ed = influenceEditor();
  const EditorSnapshot& snap = ed.snapshot;
  if (!snap.bones) return;
  EditorView& v = activeView();
  float minX = 1e20f, minY = 1e20f, maxX = -1e20f, maxY = -1e20f;
  if (ed.frame.drawBones)
    for (const Point3& p : snap.bones->vertices) widen(v, p, minX, minY, maxX, maxY);
  if (ed.frame.drawMesh && snap.mesh)
    for (const Point3& p : snap.mesh->vertices) widen(v, p, minX, minY, maxX, maxY);
  // With nothing drawn the bounds are still inverted, and the view stays as it is.
  if (minX > maxX || minY > maxY) return;
  v.eye = v.eye + v.right * ((minX + maxX) / 2.0f);
  v.eye = v.eye + v.up * ((minY + maxY) / 2.0f);
  // The floor keeps a single point or a flat extent from dividing by zero.
  const float w = std::max(maxX - minX, 1e-12f), h = std::max(maxY - minY, 1e-12f);
  // Raising the eye lowers the drawing on the screen.
  v.eye = v.eye + v.up * (h * kFitDrop);
  v.scale = 2.0f / (tallness(w, h, viewportBand(ed.window)) * w * kFitMargin);
  redraw(true);
}

}  // namespace skelvane
