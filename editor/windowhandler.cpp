// The editor window's procedure: every event it handles answers 1.
#include <cstring>

#include "editor/backbuffer.h"
#include "editor/commands.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "editor/editorwindow.h"
#include "editor/modes.h"
#include "editor/snapshot.h"
#include "editor/toolbar.h"

namespace {

using platform::EventKind;

// The tooltip answer must outlive the string loads of later events.
char tooltipText[256];

// The drawing resources go whichever window is destroyed, and releaseEditor runs while the handles
// in the shared state are still set. The handles are cleared only when w is the recorded window,
// so the end of another window does not wipe those of the current one.
void destroyed(platform::Window w) {
  InfluenceEditor& ed = influenceEditor();
  releaseEditor();
  freeBackBuffer();
  if (ed.editorWindow == w) {
    ed.editorWindow = nullptr;
    ed.toolbar = nullptr;
    ed.statusBar = nullptr;
  }
}

class EditorWindowHandler : public platform::WindowHandler {
 public:
  long handle(platform::Window w, platform::WindowEvent& e) override {
    InfluenceEditor& ed = influenceEditor();
    platform::WindowSystem& ws = platform::windowSystem();
    switch (e.kind) {
      case EventKind::Create:
        // Recorded first, because destroyed later compares its window with this handle.
        ed.editorWindow = w;
        createBackBuffer(w);
        return 1;
      case EventKind::Destroy:
        destroyed(w);
        return 1;
      case EventKind::Close:
        // Closing from the window system is the "&Close" command: a window
        // released but kept would be left without its drawing surface.
        closeEditor();
        return 1;
      case EventKind::Activate:
        // Only gaining activation with bone boxes on rebuilds the scene; losing it changes
        // nothing.
        if (e.activating && ed.boneBoxes) rebuildScene(true);
        return 1;
      case EventKind::Paint:
        // Painting only copies the finished back buffer, so a change shows once it has been drawn
        // there.
        ws.copyToWindow(w, 0, 0, ed.viewWidth, ed.viewHeight, ed.backBufferContext, 0, 0);
        return 1;
      case EventKind::TooltipRequest: {
        // A command outside the tool range gives null, which leaves e.tooltip as it came; the
        // event still answers 1.
        const char* text = e.command >= CMD_FIRST_TOOL && e.command <= CMD_LAST_TOOL ? toolbarTooltip(e.command)
                                                                                   : nullptr;
        if (text) {
          // Copies at most 255 characters. The static buffer starts zeroed and its last byte is
          // never written, so longer text is cut but still terminated.
          std::strncpy(tooltipText, text, sizeof tooltipText - 1);
          e.tooltip = tooltipText;
        }
        return 1;
      }
      case EventKind::Command:
        dispatchCommand(e.command);
        return 1;
      case EventKind::MouseMove:
      case EventKind::LeftDown:
      case EventKind::LeftUp:
      case EventKind::RightDown:
      case EventKind::RightUp:
        // The mouse functions take no arguments, so the position must be in the shared state
        // before they run.
        ed.mouseX = e.x;
        ed.mouseY = e.y;
        mouse(e.kind);
        return 1;
      default:
        return 0;
    }
  }

 private:
  // handle passes only the five mouse kinds, so the default case is RightUp.
  static void mouse(EventKind kind) {
    switch (kind) {
      case EventKind::MouseMove: mouseMoved(); break;
      case EventKind::LeftDown: leftPressed(); break;
      case EventKind::LeftUp: leftReleased(); break;
      case EventKind::RightDown: rightPressed(); break;
      default: rightReleased(); break;
    }
  }
};

}  // namespace

platform::WindowHandler* editorWindowHandler() {
  static EditorWindowHandler handler;
  return &handler;
}
