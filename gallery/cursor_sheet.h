#pragma once
// A sheet of the plug-in's cursors as the backend made them: each twice its
// size on grey, its hot spot marked, its name under it.
#include <QWidget>
#include <memory>

#include "platform/qt/qt_windowsystem.h"
#include "platform/resources.h"

namespace gallery {

// None when the module has no cursor images.
std::unique_ptr<QWidget> makeCursorSheetWidget(platform::QtWindowSystem& ws, platform::ModuleHandle module);

}  // namespace gallery
