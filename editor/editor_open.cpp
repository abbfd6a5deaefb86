// Opening the editor window.
#include <algorithm>

#include "model/vertexcache.h"
#include "editor/camera.h"
#include "editor/camera_views.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "editor/editorwindow.h"
#include "editor/snapshot.h"
#include "editor/statusline.h"
#include "editor/timehook.h"
#include "editor/toolbar.h"
#include "platform/resources.h"
#include "ui/cursors.h"
#include "ui/module_instance.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace {

// The window is always this wide; only the height adapts to the screen.
constexpr int VIEW_WIDTH = 385;
constexpr int MAX_VIEW_HEIGHT = 425;
// The system's stock dark grey brush.
constexpr uint32_t DARK_GREY = 0x404040;

// The caller decides when to register, using windowClassRegistered to avoid doing it at every
// opening.
bool registerEditorClass(const char* className) {
  const platform::WindowClass wc{className, editorWindowHandler(), moduleInstance(), EDITOR_ICON, EDITOR_MENU,
                                 DARK_GREY};
  return platform::windowSystem().registerWindowClass(wc);
}

// Needs ed.editorWindow, which becomes the toolbar's parent. The button array must be filled
// before the create record points at it.
void createToolbar(InfluenceEditor& ed) {
  buildToolbarButtons();
  platform::ToolbarCreate tc{};
  tc.parent = ed.editorWindow;
  tc.controlId = TOOLBAR_ID;
  tc.style = platform::TOOLBAR_TOOLTIPS | platform::TOOLBAR_WRAPPABLE | platform::TOOLBAR_BORDER;
  tc.bitmap = platform::findBitmap(moduleInstance(), TOOLBAR_BITMAP);
  tc.imageCount = TOOLBAR_BUTTON_COUNT;
  tc.imageWidth = 16;
  tc.imageHeight = 16;
  tc.buttons = ed.toolbarButtons;
  tc.buttonCount = TOOLBAR_BUTTON_COUNT;
  ed.toolbar = platform::windowSystem().createToolbar(tc);
}

}  // namespace

// Answers 1 when it opened the window, 0 when it only showed one that was already open, and -1
// when there is no warp, no bone or the opening failed.
int showEditor() {
  InfluenceEditor& ed = influenceEditor();
  if (!editedWarp || editedWarp->boneCount() < 1) return -1;
  if (ed.editorWindow && editorOpen) {
    platform::windowSystem().showWindow(ed.editorWindow, true);
    return 0;
  }
  if (openEditor() < 0) return -1;
  // Reached only after a fresh opening, so showing an already open window does not register the
  // callback again.
  if (editInterface) editInterface->RegisterTimeCallback(ed.timeCallback);
  return 1;
}

// Answers 1 on success, 0 without an edited warp, and -1 when the warp has no bones or a step
// fails. showEditor has already ruled out a missing warp, so testing for a negative answer is
// enough there.
int openEditor() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  if (!editedWarp) return 0;
  if (editedWarp->boneCount() < 1) return -1;
  const platform::Size screen = ws.screenSize();

  // Copied: every string load reuses one buffer.
  char className[64], title[128];
  platform::loadString(moduleInstance(), STRING_EDITOR_CLASS_NAME, className, sizeof className);
  platform::loadString(moduleInstance(), STRING_EDITOR_TITLE, title, sizeof title);
  if (!ed.windowClassRegistered) registerEditorClass(className);

  ed.viewWidth = VIEW_WIDTH;
  // Five sixths of the screen height up to the cap: a height of 480 gives 400, while 768 gives 640
  // and is cut to 425.
  ed.viewHeight = std::min(screen.height * 5 / 6, MAX_VIEW_HEIGHT);
  ed.mode = EditorMode::Idle;
  // A window closed in the middle of a camera drag leaves the drag's level behind.
  ed.dragLevel = 0;
  ed.savedDragLevel = 0;
  ed.timeCallback = editorTimeCallback();

  const platform::WindowCreate create{className,
                                      title,
                                      platform::WINDOW_OVERLAPPED_PLAIN,
                                      (screen.width - VIEW_WIDTH) / 2,
                                      0,
                                      VIEW_WIDTH,
                                      ed.viewHeight,
                                      rollupWindow};
  platform::Window window = ws.createWindow(create);
  if (!window) return -1;
  // Without its back buffer the window could show nothing: it closes again.
  if (!ed.backBufferContext) {
    ws.destroyWindow(window);
    return -1;
  }

  setArrowCursor();
  createToolbar(ed);
  ws.showWindow(window, true);
  ws.updateWindow(window);
  createStatusBar();

  editorOpen = true;
  // Set only once a window exists, so an attempt that failed earlier registers the class again
  // next time.
  ed.windowClassRegistered = true;
  ed.drawBones = 1;
  if (!rebuildScene(false)) {
    ws.destroyWindow(window);
    return -1;
  }

  // The view is selected before it is saved, because savedView copies whichever view is active.
  selectView(viewCommand(ed.viewIndex));
  ed.savedView = activeView();
  ed.savedUserView = ed.views[USER_VIEW];
  ed.rotateRadius = ed.viewHeight / 4;
  ed.rotateCenterX = ed.viewWidth / 2;
  ed.rotateCenterY = ed.viewHeight / 2;
  return 1;
}
