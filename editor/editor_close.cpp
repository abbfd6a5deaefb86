// Closing the editor window and releasing what it held.
#include "model/vertexcache.h"
#include "editor/editorstate.h"
#include "editor/editorwindow.h"
#include "editor/snapshot.h"
#include "model/editstate.h"
#include "panel/labels.h"

void closeEditor() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  if (ed.editorWindow) ws.destroyWindow(ed.editorWindow);
  if (rollupWindow && editedWarp) {
    showSelection(editedWarp, rollupWindow);
    refreshDeformation(nullptr);
  }
  if (platform::Window main = editInterface ? editInterface->GetMainWindow() : nullptr) {
    ws.enableWindow(main, true);
    ws.setForegroundWindow(main);
  }
}

void closeEditorWindow() {
  InfluenceEditor& ed = influenceEditor();
  if (ed.editorWindow && editorOpen) platform::windowSystem().destroyWindow(ed.editorWindow);
}

void releaseEditor() {
  InfluenceEditor& ed = influenceEditor();
  // The rollup's end of editing clears editInterface before it closes the
  // window; the callback must still leave the host's list.
  Interface* ip = editInterface ? editInterface : GetCOREInterface();
  if (ip && ed.timeCallback) ip->UnregisterTimeCallback(ed.timeCallback);
  releaseSnapshot();
  editorOpen = false;
}
