// Picking a bone by the edges of its box's front-facing triangles.
#include <cstdint>

#include "editor/bone_pick.h"

namespace {

constexpr int PICK_TOLERANCE = 4;
constexpr int TRIANGLES_PER_BONE = 12;

// 64 bits, so that points far out in the guard band cannot overflow the products.
int64_t dot(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * bx + ay * by; }

}  // namespace

bool nearSegment(ScreenPoint p, ScreenPoint a, ScreenPoint b, int r) {
  const int64_t r2 = int64_t(r) * r;
  const int64_t dax = int64_t(p.x) - a.x, day = int64_t(p.y) - a.y;
  if (dot(dax, day, dax, day) <= r2) return true;
  const int64_t dbx = int64_t(p.x) - b.x, dby = int64_t(p.y) - b.y;
  const int64_t db2 = dot(dbx, dby, dbx, dby);
  if (db2 <= r2) return true;
  const int64_t ex = int64_t(b.x) - a.x, ey = int64_t(b.y) - a.y;
  if (dot(dax, day, ex, ey) < 0) return false;
  if (dot(dbx, dby, ex, ey) > 0) return false;
  const int64_t e2 = dot(ex, ey, ex, ey);
  if (db2 > e2) return false;
  int64_t h = dax * ey - day * ex;
  if (h < 0) h = -h;
  if (h == 0) return true;
  return r2 * e2 / h >= h;
}

int pickBone(int x, int y) {
  const InfluenceEditor& ed = influenceEditor();
  if (!ed.boneBoxes || !ed.boneScreen || !ed.boneOnScreen) return -1;
  const ScreenPoint p{x, y};
  for (int f = 0; f < ed.boneBoxes->faceCount; ++f) {
    const int32_t* corner = ed.boneBoxes->faces[f];
    if (!ed.boneOnScreen[corner[0]] || !ed.boneOnScreen[corner[1]] || !ed.boneOnScreen[corner[2]]) continue;
    const ScreenPoint a = ed.boneScreen[corner[0]], b = ed.boneScreen[corner[1]], c = ed.boneScreen[corner[2]];
    const int64_t s = (int64_t(a.y) - b.y) * (int64_t(c.x) - a.x) + (int64_t(c.y) - a.y) * (int64_t(b.x) - a.x);
    // Only the triangles the drawing shows, those facing the viewer, can be picked.
    if (s > 0) continue;
    if (nearSegment(p, a, b, PICK_TOLERANCE) || nearSegment(p, b, c, PICK_TOLERANCE)) return f / TRIANGLES_PER_BONE;
  }
  return -1;
}
