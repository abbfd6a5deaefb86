#pragma once
// The skeleton object being edited in the command panel, and what the host
// handed over for it. One set for the whole module: the host shows at most one
// such rollup at a time. Everything runs on the host's user-interface thread.
#include "platform/windowsystem.h"

class Interface;
class IParamMap;

namespace skelvane {

class SkelvaneWarp;

// Non-null exactly while a rollup is open; every rollup, editor and import
// command works on it.
extern SkelvaneWarp* editedWarp;
// The interface given when editing began: node lookup by name, the
// pick-by-name dialog, the main window and redraws.
extern Interface* editInterface;
// The rollup's dialog window, as last passed to its dialog procedure.
extern platform::Window rollupWindow;
// The rollup's parameter map: made when a rollup first opens, kept while the
// host keeps the panel for the next object of this class, destroyed when the
// host removes the rollup.
extern IParamMap* rollupParamMap;

}  // namespace skelvane
