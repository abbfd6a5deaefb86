#pragma once
// The records behind the headless backend's handles. A window's handle is
// given by the shared bookkeeping and never used twice; the other handles
// are the records' addresses cast to the interface's opaque types. So this
// backend gives no definition of its own to WindowObject and the other
// opaque structs, which another backend in the same process defines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common_window_system.h"
#include "platform/dialog_units.h"
#include "platform/resources.h"
#include "platform/windowsystem.h"

namespace platform::headless {

enum class ObjectKind { Plain, TopLevel, Dialog, Control, Toolbar, StatusBar };

struct MenuEntry {
  int command;
  bool checked, grayed;
};

struct ToolbarState {
  ToolbarCreate create;  // its buttons point into buttons
  std::vector<ToolbarButton> buttons;
  std::vector<Rect> rects;  // in client pixels of the parent
};

struct SpinnerState {
  double minimum = 0, maximum = 0, value = 0, scale = 1;
  bool integer = false;
  struct Object* buddy = nullptr;  // the custom edit showing the value
};

struct Object {
  Window handle = nullptr;
  ObjectKind kind = ObjectKind::Plain;
  WindowHandler* handler = nullptr;  // the class's handler or the dialog procedure
  std::string text;                  // the title or a control's text
  unsigned style = 0;                // WINDOW_*, DIALOG_* or CONTROL_* by kind
  Object* owner = nullptr;
  Object* parent = nullptr;  // for controls, toolbars, status bars and child dialogs
  // The outer rectangle, in the parent's client pixels for children and in
  // screen pixels otherwise, and the frame between it and the client area.
  Rect frame = {0, 0, 0, 0};
  Rect insets = {0, 0, 0, 0};
  bool visible = false, enabled = true, destroying = false;

  uint32_t background = 0xFFFFFF;
  int pixelWidth = 0, pixelHeight = 0;
  std::vector<uint32_t> pixels;
  Rect invalid = {0, 0, 0, 0};
  int paints = 0;

  std::vector<MenuEntry> menu;

  // Controls.
  int id = 0;
  ControlKind control = ControlKind::StaticText;
  bool checked = false;
  PixelBox box = {0, 0, 0, 0};
  SpinnerState spinner;

  // Dialogs.
  DialogBaseUnits units = {0, 0};
  bool modal = false, ended = false;
  intptr_t result = 0;
  Object* focus = nullptr;

  std::unique_ptr<ToolbarState> toolbar;
  StatusBarParts status;
};

struct CursorRecord {
  const CursorResource* image;  // none for an arrow
};

inline bool isEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

inline Rect offsetRect(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace platform::headless
