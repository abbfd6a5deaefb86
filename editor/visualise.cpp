// Showing one bone's influence: the painted mesh, the bone boxes over it and
// the colour legend, presented as one frame; the colour scale; and the
// picture's software rasterizer: per-vertex normals, shade and depth, then
// every front-facing face inside the guard band scanned into the back buffer
// through a depth buffer.
#include "editor/visualise.h"

#include "deform/boneframe.h"
#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/passes.h"
#include "ui/cursors.h"

namespace skelvane {

namespace {

constexpr platform::Colour LEGEND_OUTLINE = platform::rgb(0, 0, 0);

// A 60 x 60 box near the lower left corner of the viewport, and in it, five
// pixels in from every side, a wedge of 50 columns from blue (right, empty)
// to red (left, 49 pixels tall).
void drawLegend(InfluenceEditor& ed, platform::Surface& s) {
  platform::WindowSystem& ws = platform::windowSystem();
  platform::Rect toolbar{}, status{};
  ws.getWindowRect(ed.window.toolbar, toolbar);
  ws.getWindowRect(ed.window.statusBar, status);
  const int h = status.top - toolbar.top;
  // Inclusive edges, as every rectangle of the editor's own; the surface's
  // bounds exclude the right and bottom ones.
  const ScreenRect box = ScreenRect::fromSize(8, h - 68, 60, 60);
  addDirtyPoint(ed.frame.dirty, box.left, box.top);
  addDirtyPoint(ed.frame.dirty, box.right, box.bottom);
  {
    PenScope pen(s, LEGEND_OUTLINE, platform::solidBrush(BACKGROUND_COLOUR));
    s.rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
  }
  const int right = box.right - 5, bottom = box.bottom - 5;
  for (int i = 0; i < 50; ++i) {
    const InfluenceRgb c = influenceColour(static_cast<float>(i) / 50.0f);
    PenScope pen(s, platform::rgb(c.r, c.g, c.b));
    s.moveTo(right - i, bottom);
    s.lineTo(right - i, bottom - i);
  }
}

// The picture's scratch arrays ask for one element at least, so that an empty
// mesh is met as any other.
template <class T>
bool tryScratch(Buffer<T>& b, size_t n) {
  return b.tryAllocate(n > 0 ? n : 1);
}

}  // namespace

int visualiseInfluence(int bone) {
  InfluenceEditor& ed = influenceEditor();
  EditorFrame& fr = ed.frame;
  if (bone < 0 || !ed.snapshot.bones || !ed.snapshot.mesh || !fr.drawMesh) return 0;
  const int n = ed.snapshot.mesh->vertexCount();
  Buffer<float> values;
  if (!tryScratch(values, static_cast<size_t>(n))) return 0;
  if (!influenceShares(bone, n, values.data())) return 0;

  clearBackBuffer(false);
  fr.dirty = fr.empty;
  const bool drawBones = fr.drawBones, drawMesh = fr.drawMesh;
  // The boxes in their normal colours over the painting, and no wireframe.
  fr.drawBones = true;
  fr.drawMesh = false;
  bool painted;
  {
    WaitCursorScope wait;
    painted = paintInfluence(values.data());
  }
  if (painted) {
    drawScene(false);
    if (platform::Surface* s = backBufferSurface()) drawLegend(ed, *s);
    presentDirty();
    platform::windowSystem().updateWindow(ed.window.handle);
  }
  fr.drawBones = drawBones;
  fr.drawMesh = drawMesh;
  if (!painted) redraw(true);
  return painted ? 1 : 0;
}

namespace {

// e^2 / 255 for e = trunc(1020 t), t taken in double from the float value.
int square(double t) {
  const int e = static_cast<int>(1020.0 * t);
  const int c = e * e / 255;
  return c < 0 ? 0 : c > 255 ? 255 : c;
}

}  // namespace

InfluenceRgb influenceColour(float v) {
  const double t = v;
  if (v <= 0.0f) return {0, 0, 255};
  if (v <= 0.25f) return {0, square(t), 255};
  if (v <= 0.5f) return {0, 255, square(0.5 - t)};
  if (v <= 0.75f) return {square(t - 0.5), 255, 0};
  if (v < 1.0f) return {255, square(1.0 - t), 0};
  return {255, 0, 0};
}

namespace {

constexpr float FAR_DEPTH = 1e20f;

// The four per-paint arrays.
struct PaintArrays {
  Buffer<float> depthBuffer;
  Buffer<int16_t> shade;
  Buffer<float> depth;
  Buffer<Point3> normal;
};

// Lit from the viewer: a face seen head-on gets 255, one seen edge-on 0.
void shadeVertices(const EditorMesh& m, const EditorView& v, PaintArrays& a) {
  for (int i = 0; i < m.vertexCount(); ++i) a.normal[i] = Point3(0, 0, 0);
  for (int f = 0; f < m.faceCount(); ++f) {
    const int32_t* t = m.faces[f];
    const Point3& pa = m.vertices[t[0]];
    const Point3 n = normaliseOrZero((m.vertices[t[1]] - pa) ^ (m.vertices[t[2]] - pa));
    for (int k = 0; k < 3; ++k) a.normal[t[k]] += n;
  }
  for (int i = 0; i < m.vertexCount(); ++i) {
    float s = -DotProd(normaliseOrZero(a.normal[i]), v.forward);
    if (s < 0.0f) s = 0.0f;
    int shade = static_cast<int>(s * 255.0f + 0.5f);
    if (shade > 255) shade = 255;
    a.shade[i] = static_cast<int16_t>(shade);
    a.depth[i] = DotProd(m.vertices[i] - v.eye, v.forward);
  }
}

}  // namespace

void InfluencePainter::shadePixel(int x, int y) {
  const InfluenceCorner &c0 = corner[0], &c1 = corner[1], &c2 = corner[2];
  const int32_t w0 = (c1.x - x) * (y - c2.y) + (c2.x - x) * (c1.y - y);
  const int32_t w1 = (c0.y - c2.y) * (x - c0.x) + (c2.x - c0.x) * (y - c0.y);
  const int32_t w2 = (c1.y - c0.y) * (x - c0.x) + (c0.x - c1.x) * (y - c0.y);
  const float fd = static_cast<float>(d);
  const float z =
      (static_cast<float>(w0) * c0.depth + static_cast<float>(w1) * c1.depth + static_cast<float>(w2) * c2.depth) / fd;
  float& nearest = depth[static_cast<size_t>(y) * width + x];
  // Equal depths keep the pixel painted first.
  if (!(z < nearest)) return;
  // Triangles may reach far into the guard band, so the shade sum needs 64 bits.
  int64_t s = (int64_t(c0.shade) * w0 + int64_t(c1.shade) * w1 + int64_t(c2.shade) * w2) / d;
  // Pixels on the rounded edges may lie a little outside the exact triangle.
  if (s < 0) s = 0;
  if (s > 255) s = 255;
  const float v =
      (static_cast<float>(w0) * c0.value + static_cast<float>(w1) * c1.value + static_cast<float>(w2) * c2.value) / fd;
  const InfluenceRgb c = influenceColour(v);
  const int shade = static_cast<int>(s);
  surface->setPixel(x, y, platform::rgb(c.r * shade / 255, c.g * shade / 255, c.b * shade / 255));
  nearest = z;
}

bool paintInfluence(const float* values) {
  InfluenceEditor& ed = influenceEditor();
  platform::Surface* surface = backBufferSurface();
  if (!ed.snapshot.mesh || !surface) return false;
  const EditorMesh& m = *ed.snapshot.mesh;
  const EditorView& view = activeView();
  const size_t pixels = static_cast<size_t>(ed.window.width) * ed.window.height;

  PaintArrays a;
  const size_t n = static_cast<size_t>(m.vertexCount());
  // Each array is asked for even when an earlier one was refused, so the requests are the same whichever fails.
  const bool haveDepthBuffer = tryScratch(a.depthBuffer, pixels);
  const bool haveShade = tryScratch(a.shade, n);
  const bool haveDepth = tryScratch(a.depth, n);
  const bool haveNormal = tryScratch(a.normal, n);
  if (!haveDepthBuffer || !haveShade || !haveDepth || !haveNormal) return false;

  shadeVertices(m, view, a);
  for (size_t i = 0; i < pixels; ++i) a.depthBuffer[i] = FAR_DEPTH;

  InfluencePainter painter{surface, a.depthBuffer.data(), ed.window.width, {}, 0};
  auto shade = [&painter](int x, int y) { painter.shadePixel(x, y); };
  for (int f = 0; f < m.faceCount(); ++f) {
    const int32_t* t = m.faces[f];
    ScreenPoint p[3] = {};
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      Point3 out;
      inside = isOnScreen(projectToScreen(view, m.vertices[t[k]], out, &p[k], PROJECTION_MARGIN));
      if (!inside) break;
      painter.corner[k] = {p[k].x, p[k].y, a.shade[t[k]], a.depth[t[k]], values[t[k]]};
      addDirtyPoint(ed.frame.dirty, p[k].x, p[k].y);
    }
    // A face reaching beyond the guard band is dropped whole rather than clipped.
    if (!inside) continue;
    painter.d = (p[0].y - p[2].y) * (p[1].x - p[0].x) + (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // The winding drawScene draws as front-facing, less the degenerate faces.
    if (painter.d > 0) scanTriangle(p[0], p[1], p[2], shade);
  }
  return true;
}

}  // namespace skelvane
