#include <cmath>

#include "editor/drawing.h"

namespace {

// Coordinates this large or larger are not written to the screen point.
constexpr float kScreenLimit = 1e8f;

// 1 far left, 2 in the left band, 3 inside, 4 in the right band, 5 far right;
// -0.0 counts as inside.
int classOf(float v, int size, int margin) {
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
  out.y = static_cast<float>(view.heightPx) / 2.0f - DotProd(d, view.up) * view.aspect * view.scale * halfWidth;
  if (!screen) return 19;
  if (std::fabs(out.x) < kScreenLimit) screen->x = static_cast<int32_t>(out.x);
  if (std::fabs(out.y) < kScreenLimit) screen->y = static_cast<int32_t>(out.y);
  return classOf(out.x, view.widthPx, margin) + (classOf(out.y, view.heightPx, margin) - 1) * 8;
}
