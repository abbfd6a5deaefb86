/*
 * Holds the backend's shared state and brings events to window handlers. Windows are looked up by
 * handle in objects_, and events sent from here reach a handler through deliver, which the command
 * and held-key variants build on. A test queues answers and file choices and plans failures
 * beforehand; the calls that need them use them up in order, while message boxes and file requests
 * are recorded for later inspection. The keyboard array serves both the simulation and
 * getKeyboardState, so a handler can see the held keys while it runs.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless_objects.h"
#include "platform/records.h"

namespace platform {

using headless::CursorRecord;
using headless::Object;

// Like the platform's own, a bitmap is selected into one memory context at a
// time, and any context will do to make one.
HeadlessWindowSystem::HeadlessWindowSystem()
    : CommonWindowSystem({.bitmapNeedsKnownContext = false, .exclusiveSelection = true}) {}
HeadlessWindowSystem::~HeadlessWindowSystem() = default;

Object* HeadlessWindowSystem::find(Window w) const {
  if (!w) return nullptr;
  for (const auto& o : objects_)
    if (o->handle == w) return o.get();
  return nullptr;
}

Window HeadlessWindowSystem::handleOf(Object* o) const { return o->handle; }

// The vector holds pointers, so the returned address stays good when objects_ grows; parent, owner
// and focus links rely on that.
Object* HeadlessWindowSystem::addObject(std::unique_ptr<Object> o) {
  o->handle = newHandle();
  objects_.push_back(std::move(o));
  return objects_.back().get();
}

bool HeadlessWindowSystem::refuses(DrawingStep step) {
  switch (step) {
    case DrawingStep::WindowContext: return failing(HeadlessFailure::WindowContext);
    case DrawingStep::MemoryContext: return failing(HeadlessFailure::MemoryContext);
    case DrawingStep::CompatibleBitmap: return failing(HeadlessFailure::CompatibleBitmap);
    case DrawingStep::SelectBitmap: return failing(HeadlessFailure::SelectBitmap);
  }
  return false;
}

// A planned failure happens once: after failNthCall(op, 2) the first call takes countdown from 2
// to 1 and works, the second reaches 0 and fails, the third goes to -1, and from then on the count
// is left alone.
bool HeadlessWindowSystem::failing(HeadlessFailure op) {
  FailurePlan& plan = failures_[static_cast<int>(op)];
  if (plan.every) return true;
  if (plan.countdown < 0) return false;
  return --plan.countdown == 0;
}

void HeadlessWindowSystem::failNthCall(HeadlessFailure op, int n) {
  FailurePlan& plan = failures_[static_cast<int>(op)];
  plan.every = n == 0;
  // A negative n sets neither kind of failure, so it cancels the plan for this operation alone.
  plan.countdown = n > 0 ? n : -1;
}

void HeadlessWindowSystem::clearFailures() {
  for (FailurePlan& plan : failures_) plan = FailurePlan{};
}

// The event is passed by reference, so a caller can read back what the handler stored in it, as
// hoverToolbarButton does with the tooltip.
long HeadlessWindowSystem::deliver(Object* o, WindowEvent& e) {
  if (!o || !o->handler) return 0;
  return o->handler->handle(handleOf(o), e);
}

long HeadlessWindowSystem::deliverWithKeys(Object* o, WindowEvent& e, unsigned keys) {
  uint8_t saved[256];
  std::memcpy(saved, keys_, sizeof keys_);
  const struct {
    int key;
    unsigned flag;
  } held[] = {{KEY_SHIFT, MOUSE_SHIFT},
              {KEY_CONTROL, MOUSE_CONTROL},
              {KEY_ALT, MOUSE_ALT},
              {KEY_LEFT_BUTTON, MOUSE_LEFT},
              {KEY_RIGHT_BUTTON, MOUSE_RIGHT}};
  // Keys missing from the flags are released too, so a Shift set earlier with setKeyDown reads as
  // up during this delivery.
  for (const auto& h : held) setKeyDown(h.key, (keys & h.flag) != 0);
  long answer = deliver(o, e);
  // Restoring the whole array also undoes any key changes made while the handler ran.
  std::memcpy(keys_, saved, sizeof keys_);
  return answer;
}

long HeadlessWindowSystem::sendCommand(Object* to, int command, int notifyCode, Object* control) {
  WindowEvent e{EventKind::Command};
  e.command = command;
  e.notifyCode = notifyCode;
  e.control = control ? handleOf(control) : nullptr;
  return deliver(to, e);
}

bool HeadlessWindowSystem::getKeyboardState(uint8_t keys[256]) {
  if (!keys) return false;
  std::memcpy(keys, keys_, sizeof keys_);
  return true;
}

void HeadlessWindowSystem::setKeyDown(int key, bool down) {
  if (key < 0 || key > 255) return;
  // Only the KEY_DOWN bit changes; the entry's other bits are kept.
  keys_[key] = down ? uint8_t(keys_[key] | KEY_DOWN) : uint8_t(keys_[key] & ~KEY_DOWN);
}

Cursor HeadlessWindowSystem::createCursor(const CursorResource& image) {
  if (image.width <= 0 || image.height <= 0 || !image.pixels) return nullptr;
  // The record keeps the address of the caller's image, not a copy, so the image must outlive the
  // use of cursorImage.
  cursors_.push_back(std::make_unique<CursorRecord>(CursorRecord{&image}));
  return reinterpret_cast<Cursor>(cursors_.back().get());
}

Cursor HeadlessWindowSystem::standardArrowCursor() {
  // A null image is what marks an arrow, and isArrow tests for it. Each call adds a record, so two
  // arrows have different handles.
  cursors_.push_back(std::make_unique<CursorRecord>(CursorRecord{nullptr}));
  return reinterpret_cast<Cursor>(cursors_.back().get());
}

const CursorResource* HeadlessWindowSystem::cursorImage(Cursor c) const {
  const CursorRecord* r = findRecord(cursors_, c);
  return r ? r->image : nullptr;
}

bool HeadlessWindowSystem::isArrow(Cursor c) const {
  const CursorRecord* r = findRecord(cursors_, c);
  return r && !r->image;
}

int HeadlessWindowSystem::messageBox(Window owner, const char* caption, const char* text, unsigned type) {
  messages_.push_back({owner, type, caption ? caption : "", text ? text : ""});
  if (echo_) std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  // A queued answer is returned as it stands, without comparing it with the buttons that type asks
  // for.
  if (!answers_.empty()) {
    int a = answers_.front();
    answers_.pop_front();
    return a;
  }
  return (type & MSGBOX_BUTTONS_MASK) == MSGBOX_YESNO ? defaultQuestion_ : ANSWER_OK;
}

bool HeadlessWindowSystem::chooseOpenFile(Window owner, char* path, size_t size, const char* filter,
                                          const char* title, unsigned options) {
  std::string joined;
  // The filter is a run of strings ended by an empty one: "A", "*.a" and then an empty string are
  // recorded as "A|*.a".
  for (const char* p = filter; p && *p; p += std::strlen(p) + 1) {
    if (!joined.empty()) joined += '|';
    joined += p;
  }
  openFileRequests_.push_back({owner, joined, title ? title : "", options});
  if (!path || size == 0 || openFiles_.empty()) return false;
  std::string chosen = openFiles_.front();
  // The entry is used up before it is checked, so a path too long for the buffer counts as a
  // cancelled dialog and leaves the buffer untouched. With size 4, the longest path that fits has
  // three characters.
  openFiles_.pop_front();
  if (chosen.empty() || chosen.size() + 1 > size) return false;
  std::memcpy(path, chosen.c_str(), chosen.size() + 1);
  return true;
}

}  // namespace platform
