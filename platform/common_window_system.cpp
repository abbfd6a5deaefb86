// The shared bookkeeping of the cursor, the host's controls, menu check marks
// and the window classes.
#include "platform/common_window_system.h"

namespace platform {

CommonWindowSystem::CommonWindowSystem(DrawingRules rules) : rules_(rules) {}
CommonWindowSystem::~CommonWindowSystem() = default;

// Handles count up in steps that keep them apart from small numbers and
// aligned like addresses.
Window CommonWindowSystem::newHandle() {
  Window h = reinterpret_cast<Window>(nextHandle_);
  nextHandle_ += 0x10;
  return h;
}

Cursor CommonWindowSystem::setCursor(Cursor c) {
  Cursor previous = cursor_;
  cursor_ = c;
  cursorChanged();
  return previous;
}

void CommonWindowSystem::initCustomControls(ModuleHandle module) {
  customControlsReady_ = true;
  customControlsModule_ = module;
}

bool CommonWindowSystem::checkMenuItem(Window w, int command, bool checked) {
  bool* check = menuItemCheck(w, command);
  if (!check) return false;
  *check = checked;
  menuItemChecked(w, command);
  return true;
}

bool CommonWindowSystem::isMenuItemChecked(Window w, int command) {
  const bool* check = menuItemCheck(w, command);
  return check && *check;
}

bool CommonWindowSystem::registerWindowClass(const WindowClass& wc) {
  if (!wc.name || !*wc.name || !wc.handler || isWindowClassRegistered(wc.name)) return false;
  auto [it, added] = classes_.emplace(wc.name, wc);
  it->second.name = it->first.c_str();
  return true;
}

bool CommonWindowSystem::isWindowClassRegistered(const char* name) { return findWindowClass(name) != nullptr; }

const WindowClass* CommonWindowSystem::findWindowClass(const char* name) const {
  if (!name) return nullptr;
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace platform
