/*
 * Gives out one static callback, the same pointer at every call, which rebuilds the scene only
 * while a warp is edited in an open editor.
 */
#include "editor/timehook.h"

#include "model/vertexcache.h"
#include "editor/editorstate.h"
#include "editor/snapshot.h"
#include "model/editstate.h"

namespace {

class EditorTimeCallback : public TimeChangeCallback {
 public:
  void TimeChanged(TimeValue) override {
    if (editedWarp && influenceEditor().editorWindow && editorOpen) rebuildScene(true);
  }
};

}  // namespace

TimeChangeCallback* editorTimeCallback() {
  static EditorTimeCallback callback;
  return &callback;
}
