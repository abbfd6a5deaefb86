#pragma once
// A top-level window's menu bar, built from its class's menu template.
#include "platform/qt/qt_objects.h"

namespace platform {

class QtWindowSystem;

// The menu bar for window, recording each command item in window.menuItems.
QMenuBar* buildMenuBar(QtWindowSystem& ws, QtTopLevel& window, const MenuTemplate& menu);

}  // namespace platform
