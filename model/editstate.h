#pragma once
// What the module's user interface shares while an object is edited: the
// skeleton object in the command panel and what the host handed over for it,
// the binding's interface, and the Influence Editor's copy of the deformed
// vertices. One record for the whole module, owned here: the host shows at
// most one such rollup at a time, and everything runs on the host's
// user-interface thread.
#include <span>

#include "base/buffer.h"
#include "host/point3.h"
#include "platform/windowsystem.h"

class Interface;
class IParamMap;

namespace skelvane {

class SkelvaneWarp;

struct EditState {
  // Non-null exactly while a rollup is open; every rollup, editor and import
  // command works on it.
  SkelvaneWarp* editedWarp = nullptr;
  // The interface given when editing began: node lookup by name, the
  // pick-by-name dialog, the main window and redraws.
  Interface* editInterface = nullptr;
  // The rollup's dialog window, as last passed to its dialog procedure.
  platform::Window rollupWindow = nullptr;
  // The rollup's parameter map: made when a rollup first opens, kept while
  // the host keeps the panel for the next object of this class, destroyed
  // when the host removes the rollup.
  IParamMap* rollupParamMap = nullptr;
  // The interface given while a binding is edited in the command panel.
  Interface* modEditInterface = nullptr;
  // While the Influence Editor is open, every evaluation of the bound mesh
  // leaves its results in editorVertexCache; empty when none could be had.
  bool editorOpen = false;
  Buffer<Point3> editorVertexCache;
};

EditState& editState();

// The editor's cache sized to n vertices, its points kept when it has that
// size already; empty when n is 0 or the memory was not had.
std::span<Point3> sizeEditorVertexCache(int n);
// Frees the points (the editor's close).
void releaseEditorVertexCache();

}  // namespace skelvane
