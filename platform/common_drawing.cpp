// The shared drawing records: window and memory contexts, and bitmaps whose
// pixels are Surfaces, selected into memory contexts by the backend's rules.
#include "platform/common_window_system.h"
#include "platform/records.h"

namespace platform {

// The handle given out is the record's own address. Records are held through unique_ptr, so that
// address stays the same when the vector grows.
WindowContext* CommonWindowSystem::getWindowContext(Window w) {
  if (refuses(DrawingStep::WindowContext) || !isWindow(w)) return nullptr;
  windowContexts_.push_back(std::make_unique<WindowContextRecord>(WindowContextRecord{w}));
  return reinterpret_cast<WindowContext*>(windowContexts_.back().get());
}

// The record is found by the context alone; the window is not compared, and an unknown context is
// ignored.
void CommonWindowSystem::releaseWindowContext(Window w, WindowContext* dc) {
  if (WindowContextRecord* r = findRecord(windowContexts_, dc)) eraseRecord(windowContexts_, r);
}

MemoryContext* CommonWindowSystem::createMemoryContext(WindowContext* compatible) {
  if (refuses(DrawingStep::MemoryContext)) return nullptr;
  memoryContexts_.push_back(std::make_unique<MemoryContextRecord>());
  return reinterpret_cast<MemoryContext*>(memoryContexts_.back().get());
}

void CommonWindowSystem::deleteMemoryContext(MemoryContext* mc) {
  MemoryContextRecord* m = findRecord(memoryContexts_, mc);
  if (!m) return;
  // Frees the bitmap for selection elsewhere and leaves it no pointer to the erased record.
  // Without exclusive selection selectedInto is null and this does nothing.
  if (m->bitmap && m->bitmap->selectedInto == m) m->bitmap->selectedInto = nullptr;
  eraseRecord(memoryContexts_, m);
}

Bitmap* CommonWindowSystem::createCompatibleBitmap(WindowContext* compatible, int width, int height) {
  if (refuses(DrawingStep::CompatibleBitmap)) return nullptr;
  // The context matters only under the backend's rule; a width or height of 0 is refused under
  // either rule.
  if ((rules_.bitmapNeedsKnownContext && !findRecord(windowContexts_, compatible)) || width <= 0 || height <= 0)
    return nullptr;
  bitmaps_.push_back(std::make_unique<BitmapRecord>(BitmapRecord{Surface(width, height)}));
  return reinterpret_cast<Bitmap*>(bitmaps_.back().get());
}

void CommonWindowSystem::deleteBitmap(Bitmap* b) {
  BitmapRecord* r = findRecord(bitmaps_, b);
  if (!r) return;
  // Without exclusive selection several contexts may hold the bitmap, so all are searched before
  // the record goes; otherwise they would keep a dangling pointer.
  for (const auto& m : memoryContexts_)
    if (m->bitmap == r) m->bitmap = nullptr;
  eraseRecord(bitmaps_, r);
}

bool CommonWindowSystem::selectBitmap(MemoryContext* mc, Bitmap* b) {
  if (refuses(DrawingStep::SelectBitmap)) return false;
  MemoryContextRecord* m = findRecord(memoryContexts_, mc);
  BitmapRecord* r = findRecord(bitmaps_, b);
  if (!m || !r) return false;
  if (rules_.exclusiveSelection) {
    // A bitmap held by another context is refused before anything changes, so this context keeps
    // its earlier one.
    if (r->selectedInto && r->selectedInto != m) return false;
    // Must come before the next assignment: when the same bitmap is selected again, the reverse
    // order would wipe the link just set.
    if (m->bitmap) m->bitmap->selectedInto = nullptr;
    r->selectedInto = m;
  }
  m->bitmap = r;
  return true;
}

// The surface belongs to the bitmap's record, so the pointer is good only until that bitmap is
// deleted. Null means an unknown context or one without a bitmap.
Surface* CommonWindowSystem::memorySurface(MemoryContext* mc) {
  MemoryContextRecord* m = findRecord(memoryContexts_, mc);
  return m && m->bitmap ? &m->bitmap->surface : nullptr;
}

}  // namespace platform
