// Framing: zoom to a dragged rectangle and zoom to everything drawn.
#include <algorithm>
#include <cstdlib>

#include "editor/camera.h"
#include "editor/camera_views.h"
#include "editor/drawing.h"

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

ViewportBand viewportBand(const InfluenceEditor& ed) {
  platform::WindowSystem& ws = platform::windowSystem();
  platform::Rect tb{}, sb{};
  if (ws.getWindowRect(ed.toolbar, tb) && ws.getWindowRect(ed.statusBar, sb) && tb.right > tb.left &&
      sb.top > tb.bottom)
    return {static_cast<float>(tb.right - tb.left), static_cast<float>(sb.top - tb.bottom)};
  return {static_cast<float>(ed.viewWidth), static_cast<float>(ed.viewHeight)};
}

// At least 1: how much a w x h extent is relatively taller than the band.
float tallness(float w, float h, const ViewportBand& band) {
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
  if (!ed.boneBoxes) return;
  EditorView& v = activeView();
  const int W = v.widthPx, H = v.heightPx;
  const int cx = (ed.pointX + ed.anchorX - W) / 2, cy = (ed.pointY + ed.anchorY - H) / 2;
  const float bw = static_cast<float>(std::max(std::abs(ed.pointX - ed.anchorX), 1));
  const float bh = static_cast<float>(std::max(std::abs(ed.pointY - ed.anchorY), 1));
  const float ratio = tallness(bw, bh, viewportBand(ed));
  const float z = kFitMargin * ratio * bw / static_cast<float>(W);
  v.eye = v.eye + v.right * (static_cast<float>(cx) * (2.0f / v.scale) / static_cast<float>(W));
  v.eye = v.eye + v.up * (static_cast<float>(-cy) * (2.0f / v.scale) / static_cast<float>(W));
  v.scale = v.scale / z;
  redraw(true);
}

void zoomExtents() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.boneBoxes) return;
  EditorView& v = activeView();
  float minX = 1e20f, minY = 1e20f, maxX = -1e20f, maxY = -1e20f;
  if (ed.drawBones)
    for (int i = 0; i < ed.boneBoxes->vertexCount; ++i) widen(v, ed.boneBoxes->vertices[i], minX, minY, maxX, maxY);
  if (ed.drawMesh && ed.sceneMesh)
    for (int i = 0; i < ed.sceneMesh->vertexCount; ++i) widen(v, ed.sceneMesh->vertices[i], minX, minY, maxX, maxY);
  if (minX > maxX || minY > maxY) return;
  v.eye = v.eye + v.right * ((minX + maxX) / 2.0f);
  v.eye = v.eye + v.up * ((minY + maxY) / 2.0f);
  const float w = std::max(maxX - minX, 1e-12f), h = std::max(maxY - minY, 1e-12f);
  v.eye = v.eye + v.up * (h * kFitDrop);
  v.scale = 2.0f / (tallness(w, h, viewportBand(ed)) * w * kFitMargin);
  redraw(true);
}
