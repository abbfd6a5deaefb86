// Drawing in the headless backend: copies from a memory context's bitmap into
// a window's client pixels, and the marked region that Paint events answer.
#include <algorithm>

#include "platform/headless/headless.h"
#include "platform/headless/headless_objects.h"

namespace platform {

using headless::Object;

// The result is false only for an unknown window or a context without a surface; a copy that is
// clipped away entirely still succeeds.
bool HeadlessWindowSystem::copyToWindow(Window w, int x, int y, int width, int height, MemoryContext* mc,
                                        int srcX, int srcY) {
  Object* o = find(w);
  const Surface* source = memorySurface(mc);
  if (!o || !source) return false;
  const Surface& s = *source;
  // The offsets (i, j) that lie inside the source, the destination and the asked size.
  int i0 = std::max({0, -srcX, -x}), i1 = std::min({width, s.width() - srcX, o->pixelWidth - x});
  // With y -3, height 10, srcY 0, a source 8 high and a window 100 high, j runs from 3 to 7 and
  // fills window rows 0 to 4. When nothing overlaps, the range is empty and the loops do nothing.
  int j0 = std::max({0, -srcY, -y}), j1 = std::min({height, s.height() - srcY, o->pixelHeight - y});
  for (int j = j0; j < j1; ++j)
    for (int i = i0; i < i1; ++i) o->pixels[size_t(y + j) * o->pixelWidth + (x + i)] = s.pixel(srcX + i, srcY + j);
  return true;
}

void HeadlessWindowSystem::markAll(Object& o) {
  if (o.pixelWidth > 0 && o.pixelHeight > 0) o.invalid = {0, 0, o.pixelWidth, o.pixelHeight};
}

bool HeadlessWindowSystem::invalidateRect(Window w, const Rect* r, bool erase) {
  Object* o = find(w);
  if (!o) return false;
  Rect want = r ? *r : Rect{0, 0, o->pixelWidth, o->pixelHeight};
  Rect clipped = {std::max(want.left, 0), std::max(want.top, 0), std::min(want.right, o->pixelWidth),
                  std::min(want.bottom, o->pixelHeight)};
  // A rectangle wholly outside the client area must stop here, since merging it would stretch the
  // marked region.
  if (headless::isEmpty(clipped)) return true;
  // An empty region is replaced, not merged, because its zeros would pull the box to the origin.
  // Marking {10, 10, 20, 20} and then {50, 50, 60, 60} gives {10, 10, 60, 60}, including the space
  // between.
  if (headless::isEmpty(o->invalid))
    o->invalid = clipped;
  else
    o->invalid = {std::min(o->invalid.left, clipped.left), std::min(o->invalid.top, clipped.top),
                  std::max(o->invalid.right, clipped.right), std::max(o->invalid.bottom, clipped.bottom)};
  return true;
}

bool HeadlessWindowSystem::updateWindow(Window w) {
  Object* o = find(w);
  if (!o) return false;
  if (!o->visible || headless::isEmpty(o->invalid)) return true;
  // The mark is cleared before the handler runs, so anything the handler invalidates while
  // painting stays marked for the next update.
  o->invalid = {0, 0, 0, 0};
  ++o->paints;
  WindowEvent e{EventKind::Paint};
  deliver(o, e);
  return true;
}

void HeadlessWindowSystem::deliverPendingPaints() {
  // Handles are gathered first because a handler may create or destroy windows and so change
  // objects_ during the loop. As handles are never reused, updateWindow simply finds nothing for a
  // window that has gone.
  std::vector<Window> pending;
  for (const auto& o : objects_)
    if (o->visible && !headless::isEmpty(o->invalid)) pending.push_back(handleOf(o.get()));
  for (Window w : pending) updateWindow(w);
}

uint32_t HeadlessWindowSystem::clientPixel(Window w, int x, int y) {
  Object* o = find(w);
  if (!o || x < 0 || y < 0 || x >= o->pixelWidth || y >= o->pixelHeight) return 0;
  return o->pixels[size_t(y) * o->pixelWidth + x];
}

int HeadlessWindowSystem::paintCount(Window w) {
  Object* o = find(w);
  return o ? o->paints : 0;
}

Rect HeadlessWindowSystem::invalidRegion(Window w) {
  Object* o = find(w);
  return o && !headless::isEmpty(o->invalid) ? o->invalid : Rect{0, 0, 0, 0};
}

}  // namespace platform
