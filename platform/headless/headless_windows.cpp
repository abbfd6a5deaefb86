// Top-level windows of the headless backend: classes, creation and
// destruction, geometry, texts, activation, capture, menus and the user's
// close requests and mouse.
#include <algorithm>

#include "platform/control_layout.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_objects.h"
#include "platform/text_copy.h"

namespace platform {

using headless::MenuEntry;
using headless::Object;
using headless::ObjectKind;

namespace {

// Appends the commands of a menu tree to out, depth first, so they keep the order in which the
// menu reads. A submenu adds its commands but no entry for itself; separators and items with
// command 0 are skipped.
void flattenMenu(const MenuItem* items, int count, std::vector<MenuEntry>& out) {
  for (int i = 0; items && i < count; ++i) {
    const MenuItem& item = items[i];
    if (item.items && item.itemCount > 0)
      flattenMenu(item.items, item.itemCount, out);
    else if (!(item.flags & MENU_SEPARATOR) && item.command != 0)
      out.push_back({item.command, (item.flags & MENU_CHECKED) != 0, (item.flags & MENU_GRAYED) != 0});
  }
}

// Points into the object's own menu list, so the result holds only while that list stays
// unchanged. Of duplicate commands the first wins.
MenuEntry* menuEntry(Object* o, int command) {
  if (!o) return nullptr;
  for (MenuEntry& m : o->menu)
    if (m.command == command) return &m;
  return nullptr;
}

Rect topLevelInsets(unsigned style, bool hasMenu) {
  // The sizing border is tested first, so a window both sizeable and captioned gets that one
  // alone; the two are not added up.
  int border = (style & WINDOW_SIZEABLE)                      ? HEADLESS_SIZING_BORDER
               : (style & (WINDOW_BORDER | WINDOW_CAPTION)) ? HEADLESS_BORDER
                                                              : 0;
  int top = border + ((style & WINDOW_CAPTION) ? HEADLESS_CAPTION_HEIGHT : 0) + (hasMenu ? HEADLESS_MENU_HEIGHT : 0);
  return {border, top, border, border};
}

}  // namespace

Window HeadlessWindowSystem::createWindow(const WindowCreate& create) {
  const WindowClass* cls = findWindowClass(create.className);
  if (!cls || failing(HeadlessFailure::CreateWindow)) return nullptr;
  const WindowClass& wc = *cls;
  auto made = std::make_unique<Object>();
  made->kind = ObjectKind::TopLevel;
  made->handler = wc.handler;
  made->text = create.title ? create.title : "";
  made->style = create.style;
  made->owner = find(create.owner);
  made->background = wc.background;
  made->frame = {create.x, create.y, create.x + std::max(0, create.width), create.y + std::max(0, create.height)};
  if (wc.menuName)
    if (const MenuTemplate* menu = findMenu(wc.module, wc.menuName)) flattenMenu(menu->items, menu->itemCount, made->menu);
  // The insets depend on whether the menu gave any command, so it is flattened first; resized then
  // needs the insets to size the client area.
  made->insets = topLevelInsets(create.style, !made->menu.empty());
  Object* o = addObject(std::move(made));
  resized(*o);
  const Window w = handleOf(o);
  WindowEvent e{EventKind::Create};
  deliver(o, e);
  // The handler may have destroyed the window during Create, which frees the object, so the handle
  // is looked up again and o is not used.
  return find(w) ? w : nullptr;
}

Window HeadlessWindowSystem::createPlainWindow(const Rect& r) {
  auto made = std::make_unique<Object>();
  made->frame = r;
  Object* o = addObject(std::move(made));
  resized(*o);
  return handleOf(o);
}

bool HeadlessWindowSystem::destroyWindow(Window w) {
  Object* o = find(w);
  if (!o) return false;
  if (!o->destroying) destroyObject(o);
  return true;
}

// Takes a window down in a fixed order: owned windows, then the Destroy event while the children
// still exist, then the children, then the object itself, which the final erase frees. The pointer
// is dead on return.
void HeadlessWindowSystem::destroyObject(Object* o) {
  o->destroying = true;
  // By handle: one going may take others of the list with it.
  auto destroyRelated = [&](auto pick) {
    std::vector<Window> related;
    // The handles are gathered first because a nested destroyObject erases from objects_, which
    // would break a loop running over it.
    for (const auto& other : objects_)
      if (pick(*other) && !other->destroying) related.push_back(handleOf(other.get()));
    for (Window h : related)
      if (Object* x = find(h); x && !x->destroying) destroyObject(x);
  };
  destroyRelated([o](const Object& x) { return x.owner == o; });
  WindowEvent e{EventKind::Destroy};
  deliver(o, e);
  destroyRelated([o](const Object& x) { return x.parent == o; });

  Window w = handleOf(o);
  if (capture_ == w) capture_ = nullptr;
  if (foreground_ == w) foreground_ = nullptr;
  objects_.erase(std::find_if(objects_.begin(), objects_.end(), [o](const auto& x) { return x.get() == o; }));
}

bool HeadlessWindowSystem::isWindow(Window w) { return find(w) != nullptr; }

bool HeadlessWindowSystem::showWindow(Window w, bool show) {
  Object* o = find(w);
  if (!o) return false;
  o->visible = show;
  if (show) markAll(*o);
  return true;
}

bool HeadlessWindowSystem::isWindowVisible(Window w) {
  Object* o = find(w);
  return o && o->visible;
}

bool HeadlessWindowSystem::enableWindow(Window w, bool enable) {
  Object* o = find(w);
  if (!o) return false;
  o->enabled = enable;
  return true;
}

bool HeadlessWindowSystem::isWindowEnabled(Window w) {
  Object* o = find(w);
  return o && o->enabled;
}

// A child's frame counts from its parent's client area, so this and clientOnScreen call each other
// up the parent chain. With a parent frame at 100, 50 and insets of 4 left and 24 top, the client
// area starts at 104, 74, and a child at 0, 10 lands at 104, 84.
Rect HeadlessWindowSystem::screenRect(const Object& o) const {
  if (!o.parent) return o.frame;
  Rect parent = clientOnScreen(*o.parent);
  return headless::offsetRect(o.frame, parent.left, parent.top);
}

Rect HeadlessWindowSystem::clientOnScreen(const Object& o) const {
  Rect r = screenRect(o);
  int left = r.left + o.insets.left, top = r.top + o.insets.top;
  // A window smaller than its insets gets an empty client area, not a negative one: 6 wide from 0
  // with 4 on each side gives left 4 and right max(4, 2) = 4. The buffer size in resized relies on
  // this.
  return {left, top, std::max(left, r.right - o.insets.right), std::max(top, r.bottom - o.insets.bottom)};
}

void HeadlessWindowSystem::resized(Object& o) {
  Rect client = clientOnScreen(o);
  int width = client.right - client.left, height = client.bottom - client.top;
  if (width != o.pixelWidth || height != o.pixelHeight) {
    // The new buffer starts in the background colour and keeps the overlap with the old picture:
    // going from 5 by 3 to 3 by 4 copies three pixels in rows 0 to 2 and leaves row 3 plain.
    std::vector<uint32_t> pixels(size_t(width) * height, o.background);
    for (int y = 0; y < std::min(height, o.pixelHeight); ++y)
      std::copy_n(o.pixels.begin() + size_t(y) * o.pixelWidth, std::min(width, o.pixelWidth),
                  pixels.begin() + size_t(y) * width);
    o.pixels = std::move(pixels);
    o.pixelWidth = width;
    o.pixelHeight = height;
    // Cut to the new size so it can't reach past the buffer. Area gained by growing is not added
    // here.
    o.invalid = {std::min(o.invalid.left, width), std::min(o.invalid.top, height), std::min(o.invalid.right, width),
                 std::min(o.invalid.bottom, height)};
  }
  for (const auto& child : objects_) {
    if (child->parent != &o) continue;
    if (child->kind == ObjectKind::Toolbar) {
      ToolbarLayout layout = layoutToolbar(child->toolbar->create, width);
      child->toolbar->rects = layout.buttons;
      child->frame = layout.bounds;
      resized(*child);
    } else if (child->kind == ObjectKind::StatusBar) {
      child->frame = statusBarBounds(width, height);
      resized(*child);
    }
  }
}

bool HeadlessWindowSystem::getWindowRect(Window w, Rect& r) {
  Object* o = find(w);
  if (!o) return false;
  r = screenRect(*o);
  return true;
}

bool HeadlessWindowSystem::moveWindow(Window w, int x, int y, int width, int height) {
  Object* o = find(w);
  if (!o) return false;
  o->frame = {x, y, x + std::max(0, width), y + std::max(0, height)};
  resized(*o);
  if (o->visible) markAll(*o);
  return true;
}

bool HeadlessWindowSystem::getClientRect(Window w, Rect& r) {
  Object* o = find(w);
  if (!o) return false;
  r = {0, 0, o->pixelWidth, o->pixelHeight};
  return true;
}

bool HeadlessWindowSystem::clientOrigin(Window w, int& x, int& y) {
  Object* o = find(w);
  if (!o) return false;
  Rect client = clientOnScreen(*o);
  x = client.left;
  y = client.top;
  return true;
}

bool HeadlessWindowSystem::setWindowText(Window w, const char* text) {
  Object* o = find(w);
  if (!o) return false;
  // A status bar keeps its text in its first part, so its list of texts must not be empty.
  std::string& target = o->kind == ObjectKind::StatusBar ? o->status.texts.front() : o->text;
  target = text ? text : "";
  return true;
}

int HeadlessWindowSystem::getWindowText(Window w, char* buf, int size) {
  Object* o = find(w);
  if (!o) return copyText("", buf, size);
  return copyText(o->kind == ObjectKind::StatusBar ? o->status.texts.front() : o->text, buf, size);
}

void HeadlessWindowSystem::setCapture(Window w) {
  if (find(w)) capture_ = w;
}

void HeadlessWindowSystem::setForegroundWindow(Window w) {
  if ((w && !find(w)) || w == foreground_) return;
  Object* old = find(foreground_);
  // Set before either event, so a handler sees the new state, and a nested call for the same
  // window returns at once.
  foreground_ = w;
  if (old) {
    WindowEvent e{EventKind::Activate};
    e.activating = false;
    deliver(old, e);
  }
  // Looked up only now, since the handler of the deactivated window may have destroyed this one.
  if (Object* o = find(w)) {
    WindowEvent e{EventKind::Activate};
    e.activating = true;
    deliver(o, e);
  }
}

bool* HeadlessWindowSystem::menuItemCheck(Window w, int command) {
  MenuEntry* m = menuEntry(find(w), command);
  return m ? &m->checked : nullptr;
}

void HeadlessWindowSystem::clickMenuItem(Window w, int command) {
  Object* o = find(w);
  MenuEntry* m = menuEntry(o, command);
  if (!m || m->grayed || !o->enabled) return;
  sendCommand(o, command, NOTIFY_CLICKED, nullptr);
}

void HeadlessWindowSystem::requestClose(Window w) {
  Object* o = find(w);
  if (!o) return;
  if (o->kind == ObjectKind::Dialog) {
    pressEscape(w);
    return;
  }
  WindowEvent e{EventKind::Close};
  // Only a result of 0 lets the window go. The second lookup covers a handler that has already
  // destroyed it.
  if (deliver(o, e) == 0 && find(w)) destroyWindow(w);
}

void HeadlessWindowSystem::mouse(Window w, EventKind kind, int x, int y, unsigned keys) {
  Object* o = find(w);
  if (!o) return;
  // The window holding the capture gets the mouse whichever window was named, and the enabled test
  // is then passed over.
  Object* target = find(capture_);
  if (!target) {
    if (!o->enabled) return;
    target = o;
  }
  Rect from = clientOnScreen(*o), to = clientOnScreen(*target);
  WindowEvent e{kind};
  // Moves the point from one client area to the other by way of the screen. With w's area at 104
  // and the target's at 204, x = 10 becomes 10 + 104 - 204 = -90, so a captured window can get
  // negative coordinates.
  e.x = x + from.left - to.left;
  e.y = y + from.top - to.top;
  e.keys = keys;
  deliverWithKeys(target, e, keys);
}

}  // namespace platform
