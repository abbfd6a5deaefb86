#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/resources.h"

namespace platform {

// A cursor shape of the headless backend: the image it was made from, or an arrow.
struct HeadlessWindowSystem::Shape {
  const CursorResource* image;
};

}  // namespace platform

// Cursor handles point at shapes of this backend.
struct platform::CursorShape : platform::HeadlessWindowSystem::Shape {};

// A headless window is its rectangle.
struct platform::WindowObject {
  platform::Rect rect;
};

namespace platform {

HeadlessWindowSystem::HeadlessWindowSystem() = default;

HeadlessWindowSystem::~HeadlessWindowSystem() {
  for (Shape* s : shapes_) delete static_cast<CursorShape*>(s);
  for (Window w : windows_) delete w;
}

Window HeadlessWindowSystem::createWindow(const Rect& r) {
  Window w = new WindowObject{r};
  windows_.push_back(w);
  return w;
}

void HeadlessWindowSystem::destroyWindow(Window w) {
  auto it = std::find(windows_.begin(), windows_.end(), w);
  if (it == windows_.end()) return;
  delete w;
  windows_.erase(it);
}

bool HeadlessWindowSystem::getWindowRect(Window w, Rect& r) {
  if (std::find(windows_.begin(), windows_.end(), w) == windows_.end()) return false;
  r = w->rect;
  return true;
}

bool HeadlessWindowSystem::moveWindow(Window w, int x, int y, int width, int height) {
  if (std::find(windows_.begin(), windows_.end(), w) == windows_.end()) return false;
  w->rect = {x, y, x + width, y + height};
  return true;
}

Cursor HeadlessWindowSystem::setCursor(Cursor c) {
  Cursor old = cursor_;
  cursor_ = c;
  ++cursorChanges_;
  return old;
}

Cursor HeadlessWindowSystem::createCursor(const CursorResource& image) {
  if (image.width <= 0 || image.height <= 0 || !image.pixels) return nullptr;
  CursorShape* s = new CursorShape;
  s->image = &image;
  shapes_.push_back(s);
  return s;
}

Cursor HeadlessWindowSystem::standardArrowCursor() {
  CursorShape* s = new CursorShape;
  s->image = nullptr;
  shapes_.push_back(s);
  return s;
}

const CursorResource* HeadlessWindowSystem::cursorImage(Cursor c) const { return c ? c->image : nullptr; }

bool HeadlessWindowSystem::isArrow(Cursor c) const { return c && !c->image; }

int HeadlessWindowSystem::messageBox(Window owner, const char* caption, const char* text, unsigned type) {
  messages_.push_back({owner, type, caption ? caption : "", text ? text : ""});
  if (echo_) std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  if (!answers_.empty()) {
    int a = answers_.front();
    answers_.pop_front();
    return a;
  }
  switch (type & MSGBOX_BUTTONS_MASK) {
    case MSGBOX_YESNO: return defaultQuestion_;
    case MSGBOX_OKCANCEL: return ANSWER_OK;
    default: return ANSWER_OK;
  }
}

bool HeadlessWindowSystem::chooseOpenFile(Window owner, char* path, size_t size, const char* filter,
                                          const char* title, unsigned options) {
  std::string joined;
  for (const char* p = filter; p && *p; p += std::strlen(p) + 1) {
    if (!joined.empty()) joined += '|';
    joined += p;
  }
  openFileRequests_.push_back({owner, joined, title ? title : "", options});
  if (!path || size == 0 || openFiles_.empty()) return false;
  std::string chosen = openFiles_.front();
  openFiles_.pop_front();
  if (chosen.empty() || chosen.size() + 1 > size) return false;
  std::memcpy(path, chosen.c_str(), chosen.size() + 1);
  return true;
}

}  // namespace platform
