// The influence picture's software rasterizer: per-vertex normals, shade and
// depth, then every front-facing face inside the guard band scanned into the
// back buffer through a depth buffer.
#include <cstdlib>

#include "deform/boneframe.h"
#include "editor/drawing.h"
#include "editor/drawing_support.h"
#include "editor/editorstate.h"
#include "editor/visualise.h"
#include "editor/visualise_raster.h"

namespace {

constexpr float FAR_DEPTH = 1e20f;

// The four per-paint arrays, released together.
struct PaintArrays {
  float* depthBuffer = nullptr;
  int16_t* shade = nullptr;
  float* depth = nullptr;
  Point3* normal = nullptr;

  ~PaintArrays() {
    std::free(depthBuffer);
    std::free(shade);
    std::free(depth);
    std::free(normal);
  }
  bool complete() const { return depthBuffer && shade && depth && normal; }
};

template <class T>
T* room(size_t n) {
  return static_cast<T*>(std::malloc((n > 0 ? n : 1) * sizeof(T)));
}

// Lit from the viewer: a face seen head-on gets 255, one seen edge-on 0.
void shadeVertices(const EditorMesh& m, const EditorView& v, PaintArrays& a) {
  for (int i = 0; i < m.vertexCount; ++i) a.normal[i] = Point3(0, 0, 0);
  for (int f = 0; f < m.faceCount; ++f) {
    const int32_t* t = m.faces[f];
    const Point3& pa = m.vertices[t[0]];
    const Point3 n = normaliseOrZero((m.vertices[t[1]] - pa) ^ (m.vertices[t[2]] - pa));
    for (int k = 0; k < 3; ++k) a.normal[t[k]] += n;
  }
  for (int i = 0; i < m.vertexCount; ++i) {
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
  const float z = (static_cast<float>(w0) * c0.depth + static_cast<float>(w1) * c1.depth +
                   static_cast<float>(w2) * c2.depth) /
                  fd;
  float& nearest = depth[static_cast<size_t>(y) * width + x];
  // Equal depths keep the pixel painted first.
  if (!(z < nearest)) return;
  // Triangles may reach far into the guard band, so the shade sum needs 64 bits.
  int64_t s = (int64_t(c0.shade) * w0 + int64_t(c1.shade) * w1 + int64_t(c2.shade) * w2) / d;
  // Pixels on the rounded edges may lie a little outside the exact triangle.
  if (s < 0) s = 0;
  if (s > 255) s = 255;
  const float v = (static_cast<float>(w0) * c0.value + static_cast<float>(w1) * c1.value +
                   static_cast<float>(w2) * c2.value) /
                  fd;
  const InfluenceRgb c = influenceColour(v);
  const int shade = static_cast<int>(s);
  surface->setPixel(x, y, platform::rgb(c.r * shade / 255, c.g * shade / 255, c.b * shade / 255));
  nearest = z;
}

bool paintInfluence(const float* values) {
  InfluenceEditor& ed = influenceEditor();
  platform::Surface* surface = backBufferSurface();
  if (!ed.sceneMesh || !surface) return false;
  const EditorMesh& m = *ed.sceneMesh;
  const EditorView& view = ed.views[ed.viewIndex];
  const size_t pixels = static_cast<size_t>(ed.viewWidth) * ed.viewHeight;

  PaintArrays a;
  a.depthBuffer = room<float>(pixels);
  a.shade = room<int16_t>(m.vertexCount);
  a.depth = room<float>(m.vertexCount);
  a.normal = room<Point3>(m.vertexCount);
  if (!a.complete()) return false;

  shadeVertices(m, view, a);
  for (size_t i = 0; i < pixels; ++i) a.depthBuffer[i] = FAR_DEPTH;

  InfluencePainter painter{surface, a.depthBuffer, ed.viewWidth, {}, 0};
  auto shade = [&painter](int x, int y) { painter.shadePixel(x, y); };
  for (int f = 0; f < m.faceCount; ++f) {
    const int32_t* t = m.faces[f];
    ScreenPoint p[3] = {};
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      Point3 out;
      inside = isOnScreen(projectToScreen(view, m.vertices[t[k]], out, &p[k], PROJECTION_MARGIN));
      if (!inside) break;
      painter.corner[k] = {p[k].x, p[k].y, a.shade[t[k]], a.depth[t[k]], values[t[k]]};
      addDirtyPoint(ed.dirtyRect, p[k].x, p[k].y);
    }
    // A face reaching beyond the guard band is dropped whole rather than clipped.
    if (!inside) continue;
    painter.d = (p[0].y - p[2].y) * (p[1].x - p[0].x) + (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // The winding drawScene draws as front-facing, less the degenerate faces.
    if (painter.d > 0) scanTriangle(p[0], p[1], p[2], shade);
  }
  return true;
}
