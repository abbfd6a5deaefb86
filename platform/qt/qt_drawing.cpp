// Drawing: memory contexts whose bitmaps are drawing surfaces, copied into a
// window's client image, and the marking and delivery of Paint events.
#include <QMetaObject>
#include <QPainter>
#include <algorithm>

#include "platform/qt/qt_images.h"
#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/qt_windowsystem.h"

namespace platform {
namespace {

// Handles are object addresses in disguise. The address is only compared with those of the live
// objects and not followed, so a handle to a deleted object gives null.
template <class T, class Handle>
T* known(const std::vector<std::unique_ptr<T>>& all, Handle* handle) {
  auto* p = reinterpret_cast<T*>(handle);
  for (const auto& o : all)
    if (o.get() == p) return p;
  return nullptr;
}

// Erasing the unique_ptr also destroys the object, so the pointer must not be used afterwards.
template <class T>
void forget(std::vector<std::unique_ptr<T>>& all, T* p) {
  all.erase(std::remove_if(all.begin(), all.end(), [p](const auto& o) { return o.get() == p; }), all.end());
}

}  // namespace

WindowContext* QtWindowSystem::getWindowContext(Window w) {
  if (!find(w)) return nullptr;
  windowContexts_.push_back(std::make_unique<QtWindowContext>(QtWindowContext{w}));
  return reinterpret_cast<WindowContext*>(windowContexts_.back().get());
}

void QtWindowSystem::releaseWindowContext(Window w, WindowContext* dc) {
  if (QtWindowContext* c = known(windowContexts_, dc)) forget(windowContexts_, c);
}

MemoryContext* QtWindowSystem::createMemoryContext(WindowContext* compatible) {
  memoryContexts_.push_back(std::make_unique<QtMemoryContext>());
  return reinterpret_cast<MemoryContext*>(memoryContexts_.back().get());
}

void QtWindowSystem::deleteMemoryContext(MemoryContext* mc) {
  if (QtMemoryContext* c = known(memoryContexts_, mc)) forget(memoryContexts_, c);
}

// The context serves only as proof of a live window context; the size comes from the arguments and
// must be positive.
Bitmap* QtWindowSystem::createCompatibleBitmap(WindowContext* compatible, int width, int height) {
  if (!known(windowContexts_, compatible) || width <= 0 || height <= 0) return nullptr;
  bitmaps_.push_back(std::make_unique<QtBitmap>(QtBitmap{Surface(width, height)}));
  return reinterpret_cast<Bitmap*>(bitmaps_.back().get());
}

void QtWindowSystem::deleteBitmap(Bitmap* b) {
  QtBitmap* bitmap = known(bitmaps_, b);
  if (!bitmap) return;
  // Memory contexts hold plain pointers to their bitmap, so each one must let go before the bitmap
  // is destroyed. memorySurface then gives null for them.
  for (auto& c : memoryContexts_)
    if (c->selected == bitmap) c->selected = nullptr;
  forget(bitmaps_, bitmap);
}

bool QtWindowSystem::selectBitmap(MemoryContext* mc, Bitmap* b) {
  QtMemoryContext* c = known(memoryContexts_, mc);
  QtBitmap* bitmap = known(bitmaps_, b);
  if (!c || !bitmap) return false;
  c->selected = bitmap;
  return true;
}

Surface* QtWindowSystem::memorySurface(MemoryContext* mc) {
  QtMemoryContext* c = known(memoryContexts_, mc);
  return c && c->selected ? &c->selected->surface : nullptr;
}

bool QtWindowSystem::copyToWindow(Window w, int x, int y, int width, int height, MemoryContext* mc, int srcX,
                                  int srcY) {
  auto* top = dynamic_cast<QtTopLevel*>(find(w));
  Surface* surface = memorySurface(mc);
  if (!top || !surface) return false;
  QImage& target = top->client->image();
  // The part that lies on both the source surface and the client image.
  QRect source = QRect(srcX, srcY, width, height) & QRect(0, 0, surface->width(), surface->height());
  // Clips in client coordinates, then carries the cut back to the source. Copying 100 by 50 from
  // (0, 0) to x = -10 leaves a target of 90 by 50 at (0, 0) and a source starting at x = 10.
  QRect dest = source.translated(x - srcX, y - srcY) & target.rect();
  source = dest.translated(srcX - x, srcY - y);
  // Nothing to copy counts as success.
  if (dest.isEmpty()) return true;
  QPainter p(&target);
  // Replaces the target pixels outright instead of blending over them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(dest.topLeft(), surfaceImage(*surface), source);
  p.end();
  top->client->update(dest);
  return true;
}

bool QtWindowSystem::invalidateRect(Window w, const Rect* r, bool erase) {
  QtObject* o = find(w);
  if (!o) return false;
  auto* top = dynamic_cast<QtTopLevel*>(o);
  if (!top) {
    if (o->widget) o->widget->update();
    return true;
  }
  const QRect all = top->client->rect();
  // Rect excludes its right and bottom edges, while a QRect made from two points includes them,
  // hence the -1: 10 to 20 covers 10 pixels. A null rectangle marks everything.
  const QRect marked = r ? QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1)) & all : all;
  if (marked.isEmpty()) return true;
  top->invalid += marked;
  // Queued, so the handler runs from the event loop and not inside the caller. Several marks
  // before then lead to one Paint: the first delivery clears the region and the later ones find it
  // empty.
  QMetaObject::invokeMethod(top->client, [this, w] { deliverPendingPaint(w); }, Qt::QueuedConnection);
  return true;
}

void QtWindowSystem::clientExposed(Window w) { invalidateRect(w, nullptr, false); }

// The marked part is valid again from the moment its Paint is delivered. A
// hidden window keeps its marks until it is shown.
void QtWindowSystem::deliverPendingPaint(Window w) {
  auto* top = dynamic_cast<QtTopLevel*>(find(w));
  if (!top || top->invalid.isEmpty() || !top->client->isVisible()) return;
  // Cleared before delivery, so that whatever the handler marks while painting is kept for the
  // next Paint.
  top->invalid = QRegion();
  WindowEvent e{EventKind::Paint};
  deliver(w, e);
}

// Delivers a waiting Paint now instead of from the queue, then redraws the widget at once.
bool QtWindowSystem::updateWindow(Window w) {
  QtObject* o = find(w);
  if (!o) return false;
  if (auto* top = dynamic_cast<QtTopLevel*>(o)) {
    deliverPendingPaint(w);
    // The Paint handler may have destroyed the window, so it is looked up again.
    if ((top = dynamic_cast<QtTopLevel*>(find(w)))) top->client->repaint();
  } else if (o->widget) {
    o->widget->repaint();
  }
  return true;
}

}  // namespace platform
