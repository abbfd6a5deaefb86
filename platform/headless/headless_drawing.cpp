// Drawing in the headless backend: window and memory contexts, bitmaps whose
// pixels are Surfaces, copies into a window's client pixels, and the marked
// region that Paint events answer.
#include <algorithm>

#include "platform/headless/headless.h"
#include "platform/headless/headless_objects.h"

namespace platform {

using headless::BitmapRecord;
using headless::MemoryContextRecord;
using headless::Object;
using headless::WindowContextRecord;

namespace {

template <class Record, class Handle>
Record* findRecord(const std::vector<std::unique_ptr<Record>>& records, Handle* h) {
  if (!h) return nullptr;
  // The handle is compared by address and never dereferenced, so one whose record is gone simply
  // finds nothing.
  for (const auto& r : records)
    if (reinterpret_cast<Handle*>(r.get()) == h) return r.get();
  return nullptr;
}

template <class Record>
void eraseRecord(std::vector<std::unique_ptr<Record>>& records, Record* r) {
  // The record must be in the list, as erasing the end iterator is undefined. Callers pass only
  // what findRecord has just returned.
  records.erase(std::find_if(records.begin(), records.end(), [r](const auto& x) { return x.get() == r; }));
}

}  // namespace

WindowContext* HeadlessWindowSystem::getWindowContext(Window w) {
  if (failing(HeadlessFailure::WindowContext)) return nullptr;
  Object* o = find(w);
  if (!o) return nullptr;
  // Each call adds a record of its own, to be given back through releaseWindowContext. Records are
  // held by pointer, so the handle stays valid while the list grows.
  windowContexts_.push_back(std::make_unique<WindowContextRecord>(WindowContextRecord{o}));
  return reinterpret_cast<WindowContext*>(windowContexts_.back().get());
}

void HeadlessWindowSystem::releaseWindowContext(Window w, WindowContext* dc) {
  // The context alone selects the record. It can therefore be released after its window is
  // destroyed, when destroyObject has already cleared its window pointer.
  if (WindowContextRecord* r = findRecord(windowContexts_, dc)) eraseRecord(windowContexts_, r);
}

MemoryContext* HeadlessWindowSystem::createMemoryContext(WindowContext* compatible) {
  if (failing(HeadlessFailure::MemoryContext)) return nullptr;
  memoryContexts_.push_back(std::make_unique<MemoryContextRecord>());
  return reinterpret_cast<MemoryContext*>(memoryContexts_.back().get());
}

void HeadlessWindowSystem::deleteMemoryContext(MemoryContext* mc) {
  MemoryContextRecord* m = findRecord(memoryContexts_, mc);
  if (!m) return;
  // Context and bitmap point at each other, so the bitmap's side is cleared before the context
  // goes. The bitmap itself survives and can be selected into another context.
  if (m->bitmap) m->bitmap->selectedInto = nullptr;
  eraseRecord(memoryContexts_, m);
}

Bitmap* HeadlessWindowSystem::createCompatibleBitmap(WindowContext* compatible, int width, int height) {
  if (failing(HeadlessFailure::CompatibleBitmap) || width <= 0 || height <= 0) return nullptr;
  bitmaps_.push_back(std::make_unique<BitmapRecord>(BitmapRecord{Surface(width, height)}));
  return reinterpret_cast<Bitmap*>(bitmaps_.back().get());
}

void HeadlessWindowSystem::deleteBitmap(Bitmap* b) {
  BitmapRecord* r = findRecord(bitmaps_, b);
  if (!r) return;
  // The context stays usable but is left without a bitmap; memorySurface then gives null and
  // copyToWindow fails.
  if (r->selectedInto) r->selectedInto->bitmap = nullptr;
  eraseRecord(bitmaps_, r);
}

bool HeadlessWindowSystem::selectBitmap(MemoryContext* mc, Bitmap* b) {
  if (failing(HeadlessFailure::SelectBitmap)) return false;
  MemoryContextRecord* m = findRecord(memoryContexts_, mc);
  BitmapRecord* r = findRecord(bitmaps_, b);
  // A bitmap is selected into one memory context at a time.
  if (!m || !r || (r->selectedInto && r->selectedInto != m)) return false;
  // The old link is cleared before the new one is set. When the same bitmap is selected again, the
  // reverse order would leave it marked as free while still in use.
  if (m->bitmap) m->bitmap->selectedInto = nullptr;
  m->bitmap = r;
  r->selectedInto = m;
  return true;
}

Surface* HeadlessWindowSystem::memorySurface(MemoryContext* mc) {
  MemoryContextRecord* m = findRecord(memoryContexts_, mc);
  return m && m->bitmap ? &m->bitmap->surface : nullptr;
}

bool HeadlessWindowSystem::copyToWindow(Window w, int x, int y, int width, int height, MemoryContext* mc,
                                        int srcX, int srcY) {
  Object* o = find(w);
  MemoryContextRecord* m = findRecord(memoryContexts_, mc);
  if (!o || !m || !m->bitmap) return false;
  const Surface& s = m->bitmap->surface;
  // The offsets (i, j) that lie inside the source, the destination and the asked size.
  int i0 = std::max({0, -srcX, -x}), i1 = std::min({width, s.width() - srcX, o->pixelWidth - x});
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
  // An empty rectangle must not reach the union below, where its coordinates could still stretch
  // the marked region.
  if (headless::isEmpty(clipped)) return true;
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
  // A hidden window keeps its mark, and this still counts as success.
  if (!o->visible || headless::isEmpty(o->invalid)) return true;
  // The mark is cleared before the event, so whatever the handler invalidates while painting stays
  // marked for a later update. It also means that invalidRegion is empty when the handler starts.
  o->invalid = {0, 0, 0, 0};
  ++o->paints;
  WindowEvent e{EventKind::Paint};
  deliver(o, e);
  return true;
}

void HeadlessWindowSystem::deliverPendingPaints() {
  // Handles are gathered first because Paint handlers may create or destroy windows, which would
  // disturb a walk over the object list. updateWindow checks each one again.
  std::vector<Window> pending;
  for (const auto& o : objects_)
    if (o->visible && !headless::isEmpty(o->invalid)) pending.push_back(handleOf(o.get()));
  for (Window w : pending) updateWindow(w);
}

uint32_t HeadlessWindowSystem::clientPixel(Window w, int x, int y) {
  Object* o = find(w);
  // Positions outside the client area read as 0, which a pixel of that value gives as well.
  if (!o || x < 0 || y < 0 || x >= o->pixelWidth || y >= o->pixelHeight) return 0;
  return o->pixels[size_t(y) * o->pixelWidth + x];
}

int HeadlessWindowSystem::paintCount(Window w) {
  Object* o = find(w);
  return o ? o->paints : 0;
}

Rect HeadlessWindowSystem::invalidRegion(Window w) {
  Object* o = find(w);
  // Shrinking a window can leave a mark with no area but nonzero coordinates; it is reported as
  // all zeros.
  return o && !headless::isEmpty(o->invalid) ? o->invalid : Rect{0, 0, 0, 0};
}

}  // namespace platform
