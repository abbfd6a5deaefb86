/*
 * Runs the editor window from opening to destruction and turns its events into calls to the
 * camera, selection and drawing routines. showEditor calls openEditor, which creates the window,
 * toolbar and status bar and then builds the scene; destroying the window leads to the Destroy
 * event, where the callback, snapshot and back buffer are released. One handler receives the
 * events, storing the mouse position or passing a command number to dispatchCommand. The functions
 * share the records behind influenceEditor() and editState(), and the toolbar's state is worked
 * out from the frame flags and the snapshot.
 */
#include "editor/editorwindow.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "editor/influence_dialog.h"
#include "editor/modes.h"
#include "editor/selection.h"
#include "editor/snapshot.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "model/editstate.h"
#include "panel/choosers.h"
#include "panel/labels.h"
#include "platform/resources.h"
#include "ui/cursors.h"
#include "ui/messages.h"
#include "ui/module_instance.h"
#include "resources/string_ids.h"

namespace skelvane {

// --- Opening and closing.

namespace {

constexpr int VIEW_WIDTH = 385;
constexpr int MAX_VIEW_HEIGHT = 425;
// The system's stock dark grey brush.
constexpr uint32_t DARK_GREY = 0x404040;

// The window is created by this same class name, so both uses have to take it from one string.
bool registerEditorClass(const char* className) {
  const platform::WindowClass wc{className,   editorWindowHandler(), moduleInstance(),
                                 EDITOR_ICON, EDITOR_MENU,           DARK_GREY};
  return platform::windowSystem().registerWindowClass(wc);
}

// Needs w.handle, which the Create event has stored by then. The button array belongs to the
// editor record and is rebuilt at each opening.
void createToolbar(EditorWindowParts& w) {
  buildToolbarButtons();
  platform::ToolbarCreate tc{};
  tc.parent = w.handle;
  tc.controlId = TOOLBAR_ID;
  tc.style = platform::TOOLBAR_TOOLTIPS | platform::TOOLBAR_WRAPPABLE | platform::TOOLBAR_BORDER;
  tc.bitmap = platform::findBitmap(moduleInstance(), TOOLBAR_BITMAP);
  // One image for each table slot, separators included, because a button's image number is its
  // index in TOOLBAR.
  tc.imageCount = TOOLBAR_BUTTON_COUNT;
  tc.imageWidth = 16;
  tc.imageHeight = 16;
  tc.buttons = w.toolbarButtons;
  tc.buttonCount = TOOLBAR_BUTTON_COUNT;
  w.toolbar = platform::windowSystem().createToolbar(tc);
}

}  // namespace

// Answers 1 for a new window, 0 when an open one was shown again and -1 when nothing could be
// opened.
int showEditor() {
  InfluenceEditor& ed = influenceEditor();
  if (!editState().editedWarp || editState().editedWarp->boneCount() < 1) return -1;
  if (ed.window.handle && editState().editorOpen) {
    platform::windowSystem().showWindow(ed.window.handle, true);
    return 0;
  }
  if (openEditor() < 0) return -1;
  // Has to follow openEditor, which stores the callback in the record. A failed opening returns
  // before this point.
  if (editState().editInterface) editState().editInterface->RegisterTimeCallback(ed.window.timeCallback);
  return 1;
}

// Answers 1 when the editor is up, 0 without an edited warp and -1 for a warp without bones or a
// failed step. Failures after the window exists destroy it again, so the Destroy event does the
// cleaning up.
int openEditor() {
  InfluenceEditor& ed = influenceEditor();
  EditorWindowParts& w = ed.window;
  platform::WindowSystem& ws = platform::windowSystem();
  if (!editState().editedWarp) return 0;
  if (editState().editedWarp->boneCount() < 1) return -1;
  const platform::Size screen = ws.screenSize();

  // Copied: every string load reuses one buffer.
  char className[64], title[128];
  platform::loadString(moduleInstance(), STRING_EDITOR_CLASS_NAME, className, sizeof className);
  platform::loadString(moduleInstance(), STRING_EDITOR_TITLE, title, sizeof title);
  if (!w.classRegistered) registerEditorClass(className);

  w.width = VIEW_WIDTH;
  // For a screen height of 480 this is 400; from 510 upwards the cap of 425 applies.
  w.height = std::min(screen.height * 5 / 6, MAX_VIEW_HEIGHT);
  ed.input.mode = EditorMode::Idle;
  // A window closed in the middle of a camera drag leaves the drag's frame behind.
  ed.frame.cameraDrag = false;
  ed.frame.savedCameraDrag = false;
  w.timeCallback = editorTimeCallback();

  // Centred across the screen and placed at its top: a screen 1024 wide puts the left edge at
  // (1024 - 385) / 2 = 319.
  const platform::WindowCreate create{
      className, title,       platform::WINDOW_OVERLAPPED_PLAIN, (screen.width - VIEW_WIDTH) / 2, 0, VIEW_WIDTH,
      w.height,  editState().rollupWindow};
  // The Create event is handled during this call. It stores the handle and makes the back buffer,
  // which is why the context can be tested straight afterwards.
  platform::Window window = ws.createWindow(create);
  if (!window) return -1;
  // Without its back buffer the window could show nothing: it closes again.
  if (!w.backBufferContext) {
    ws.destroyWindow(window);
    return -1;
  }

  setArrowCursor();
  createToolbar(w);
  ws.showWindow(window, true);
  ws.updateWindow(window);
  createStatusBar();

  // Set before the scene is built. If rebuildScene fails, destroying the window reaches
  // releaseEditor, which clears the flag again.
  editState().editorOpen = true;
  w.classRegistered = true;
  ed.frame.drawBones = true;
  if (!rebuildScene(false)) {
    ws.destroyWindow(window);
    return -1;
  }

  // viewIndex persists, so a reopened editor returns to the view used last. The copies are taken
  // after this call, so that cancelling a camera tool has this opening's view to put back.
  selectView(viewCommand(ed.camera.viewIndex));
  ed.camera.savedView = activeView();
  ed.camera.savedUserView = ed.camera.views[USER_VIEW];
  // A window of 385 by 425 gives a radius of 106 around the point (192, 212).
  ed.input.rotateRadius = w.height / 4;
  ed.input.rotateCenterX = w.width / 2;
  ed.input.rotateCenterY = w.height / 2;
  return 1;
}

// The window goes first, so its Destroy event has released the snapshot and callback before the
// panel is refreshed and the host's main window is enabled and brought forward. Each step has its
// own guard, so the panel and main window are still updated when no editor window exists.
void closeEditor() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  if (ed.window.handle) ws.destroyWindow(ed.window.handle);
  if (editState().rollupWindow && editState().editedWarp) {
    showSelection(editState().editedWarp, editState().rollupWindow);
    refreshDeformation(nullptr);
  }
  if (platform::Window main = editState().editInterface ? editState().editInterface->GetMainWindow() : nullptr) {
    ws.enableWindow(main, true);
    ws.setForegroundWindow(main);
  }
}

// Destroys the window and nothing more: unlike closeEditor, it leaves the panel and the host's
// main window alone.
void closeEditorWindow() {
  const InfluenceEditor& ed = influenceEditor();
  if (ed.window.handle && editState().editorOpen) platform::windowSystem().destroyWindow(ed.window.handle);
}

// Runs from the Destroy event, so it also follows an opening that failed after the window was
// made. It leaves the window handles and the back buffer to destroyed().
void releaseEditor() {
  InfluenceEditor& ed = influenceEditor();
  // The rollup's end of editing clears editInterface before it closes the
  // window; the callback must still leave the host's list.
  Interface* ip = editState().editInterface ? editState().editInterface : GetCOREInterface();
  if (ip && ed.window.timeCallback) ip->UnregisterTimeCallback(ed.window.timeCallback);
  releaseSnapshot();
  editState().editorOpen = false;
}

// --- The window's procedure: every event it handles answers 1.

namespace {

using platform::EventKind;

// The tooltip answer must outlive the string loads of later events.
char tooltipText[256];

// The handles are cleared only when w is the recorded window, so the end of another window cannot
// wipe the current one's. The toolbar and status bar are dropped with their parent, as their
// handles mean nothing without it.
void destroyed(platform::Window w) {
  EditorWindowParts& parts = influenceEditor().window;
  releaseEditor();
  freeBackBuffer();
  if (parts.handle == w) {
    parts.handle = nullptr;
    parts.toolbar = nullptr;
    parts.statusBar = nullptr;
  }
}

void mouse(EventKind kind) {
  switch (kind) {
    case EventKind::MouseMove:
      mouseMoved();
      break;
    case EventKind::LeftDown:
      leftPressed();
      break;
    case EventKind::LeftUp:
      leftReleased();
      break;
    case EventKind::RightDown:
      rightPressed();
      break;
    // Only the five mouse kinds listed in handle() arrive here, so this case is RightUp.
    default:
      rightReleased();
      break;
  }
}

class EditorWindowHandler : public platform::WindowHandler {
 public:
  long handle(platform::Window w, platform::WindowEvent& e) override {
    InfluenceEditor& ed = influenceEditor();
    platform::WindowSystem& ws = platform::windowSystem();
    switch (e.kind) {
      case EventKind::Create:
        // createToolbar and createStatusBar later read the handle from the record, not from
        // createWindow's result.
        ed.window.handle = w;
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
        // Showing the window can activate it before openEditor has built the scene. Without bones
        // in the snapshot there is nothing to refresh yet.
        if (e.activating && ed.snapshot.bones) rebuildScene(true);
        return 1;
      case EventKind::Paint:
        // Painting only copies finished pixels. A change becomes visible only if it was drawn into
        // the back buffer beforehand.
        ws.copyToWindow(w, 0, 0, ed.window.width, ed.window.height, ed.window.backBufferContext, 0, 0);
        return 1;
      case EventKind::TooltipRequest: {
        // The range has gaps: 1049 passes this test but has no button, so toolbarTooltip answers
        // nullptr and e.tooltip stays as it came.
        const char* text =
            e.command >= CMD_FIRST_TOOL && e.command <= CMD_LAST_TOOL ? toolbarTooltip(e.command) : nullptr;
        if (text) {
          // Copies at most 255 characters. The last byte of the static array is never written and
          // stays zero, so a longer text is cut but still terminated.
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
        // The mouse routines take no arguments, so the position must be in the record before they
        // are called.
        ed.input.mouseX = e.x;
        ed.input.mouseY = e.y;
        mouse(e.kind);
        return 1;
      default:
        return 0;
    }
  }
};

class EditorTimeCallback : public TimeChangeCallback {
 public:
  // The handle alone is not enough of a test, because it is set while the window is still being
  // opened; editorOpen follows only when the window's parts are in place.
  void TimeChanged(TimeValue) override {
    if (editState().editedWarp && influenceEditor().window.handle && editState().editorOpen) rebuildScene(true);
  }
};

}  // namespace

// The handler is static because the window class keeps being used after registerEditorClass
// returns.
platform::WindowHandler* editorWindowHandler() {
  static EditorWindowHandler handler;
  return &handler;
}

// One object for the module, so the pointer that releaseEditor unregisters is the one showEditor
// registered.
TimeChangeCallback* editorTimeCallback() {
  static EditorTimeCallback callback;
  return &callback;
}

// --- Commands.

namespace {

// Keeps at least one of bones and mesh on display. With bones on and mesh off, the first call
// swaps them; the next brings the bones back and leaves the mesh on.
void toggleDrawBones(InfluenceEditor& ed) {
  EditorFrame& fr = ed.frame;
  if (fr.drawBones) {
    // Hiding the bones with nothing else to draw would leave an empty view.
    if (!ed.snapshot.mesh) return;
    fr.drawMesh = true;
    fr.drawBones = false;
  } else {
    fr.drawBones = true;
  }
  updateToolbar();
  redraw(true);
}

}  // namespace

// A tool in progress is cancelled before any command, even an unknown one, so one tool is not
// armed on top of another. The two flags below tell what the snapshot holds, not what is being
// drawn.
void dispatchCommand(int command) {
  InfluenceEditor& ed = influenceEditor();
  if (ed.input.mode != EditorMode::Idle) cancelMode();
  const bool scene = ed.snapshot.bones.has_value();
  const bool mesh = ed.snapshot.mesh.has_value();
  switch (command) {
    case CMD_ZOOM:
      if (scene) armMode(EditorMode::ZoomArmed);
      break;
    case CMD_ZOOM_EXTENT:
      zoomExtents();
      break;
    case CMD_ROTATE:
      if (scene) armMode(EditorMode::RotateArmed);
      break;
    case CMD_PAN:
      if (scene) armMode(EditorMode::PanArmed);
      break;
    case CMD_ZOOM_REGION:
      if (scene) armMode(EditorMode::ZoomRegionArmed);
      break;
    case CMD_EDIT_INTERACTIVELY:
      if (scene) armMode(EditorMode::PickEditBone);
      break;
    case CMD_VISUALISE:
      if (scene) armMode(EditorMode::PickVisualiseBone);
      break;
    case CMD_SELECT_BY_REGION:
      armMode(EditorMode::RegionArmed);
      break;
    case CMD_SELECT_UNLINKED:
      if (scene) armMode(EditorMode::PickSelectUnlinked);
      break;
    case CMD_DESELECT_UNLINKED:
      if (scene) armMode(EditorMode::PickDeselectUnlinked);
      break;

    case CMD_SELECT_ALL_BONES:
      selectAllBones();
      redraw(true);
      break;
    case CMD_DESELECT_ALL_BONES:
      deselectAllBones();
      redraw(true);
      break;
    case CMD_INVERT_BONES:
      invertBones();
      redraw(true);
      break;
    case CMD_SELECT_BONES_FROM_LIST:
      if (chooseGroupBones()) redraw(true);
      break;
    case CMD_EDIT_INFLUENCE:
      // Only an answer of 1 counts as a change; any other leaves the scene untouched.
      if (editInfluence(-1, ed.window.handle) == 1) influenceChanged();
      break;

    case CMD_EXCLUDE:
      // Exclusion relates bones to mesh vertices, so both must be in the snapshot. Commands that
      // alter it end in influenceChanged, while selecting the excluded vertices only needs a
      // redraw.
      if (scene && mesh) {
        applyExclusion(ExclusionOp::Exclude);
        influenceChanged();
      }
      break;
    case CMD_INCLUDE:
      if (scene && mesh) {
        applyExclusion(ExclusionOp::Include);
        influenceChanged();
      }
      break;
    case CMD_SELECT_EXCLUDED:
      if (scene && mesh) {
        snapshotKeys();
        applyExclusion(ExclusionOp::SelectExcluded);
        redraw(true);
      }
      break;
    case CMD_EXCLUDE_UNLINKED:
      if (scene && mesh) {
        excludeUnlinked();
        influenceChanged();
      }
      break;
    case CMD_RESET_EXCLUSION:
      if (scene && resetExclusion() == 1) influenceChanged();
      break;
    case CMD_ZONE_SELECT:
    case CMD_ZONE_DESELECT:
      snapshotKeys();
      selectByZone(command == CMD_ZONE_SELECT);
      break;

    case CMD_SELECT_ALL_VERTICES:
      vertexCommand(VertexOp::SelectAll);
      break;
    case CMD_DESELECT_ALL_VERTICES:
      vertexCommand(VertexOp::DeselectAll);
      break;
    case CMD_INVERT_VERTICES:
      vertexCommand(VertexOp::Invert);
      break;
    case CMD_DRAW_MESH:
      vertexCommand(VertexOp::ToggleMesh);
      // The counterpart of the rule in toggleDrawBones: hiding the mesh turns the bones on, so the
      // two are never both hidden. The toolbar is updated afterwards because its buttons depend on
      // both flags.
      if (!ed.frame.drawMesh) ed.frame.drawBones = true;
      updateToolbar();
      break;
    case CMD_DRAW_BONES:
      toggleDrawBones(ed);
      break;
    case CMD_VERTEX_DISPLAY_MODE:
      ed.frame.vertexMarks = ed.frame.vertexMarks == VertexMarks::Small ? VertexMarks::Large : VertexMarks::Small;
      redraw(true);
      break;

    case CMD_CLOSE:
      closeEditor();
      break;
    default:
      // The view commands are treated as one unbroken range from front to user, so a new view's
      // number has to fall inside it.
      if (command >= VIEW_COMMAND_FRONT && command <= VIEW_COMMAND_USER) selectView(command);
      break;
  }
}

// --- The toolbar.

namespace {

struct ToolbarEntry {
  int command;  // 0: a separator
  int tooltip;  // string id
};

// The order here is the order on the bar and must also match the images in the bitmap. A missing
// entry would be zero-filled and so turn into a separator at the end.
constexpr ToolbarEntry TOOLBAR[TOOLBAR_BUTTON_COUNT] = {
    {CMD_ZOOM, STRING_TIP_ZOOM},
    {CMD_ZOOM_REGION, STRING_TIP_ZOOM_REGION},
    {CMD_ZOOM_EXTENT, STRING_TIP_ZOOM_EXTENT},
    {CMD_ROTATE, STRING_TIP_ROTATE},
    {CMD_PAN, STRING_TIP_PAN},
    {0, 0},
    {CMD_SELECT_ALL_BONES, STRING_TIP_SELECT_ALL_BONES},
    {CMD_DESELECT_ALL_BONES, STRING_TIP_DESELECT_ALL_BONES},
    {CMD_INVERT_BONES, STRING_TIP_INVERT_BONES},
    {CMD_SELECT_UNLINKED, STRING_TIP_SELECT_UNLINKED},
    {CMD_DESELECT_UNLINKED, STRING_TIP_DESELECT_UNLINKED},
    {CMD_SELECT_BONES_FROM_LIST, STRING_TIP_SELECT_BONES_FROM_LIST},
    {0, 0},
    {CMD_EDIT_INTERACTIVELY, STRING_TIP_EDIT_INTERACTIVELY},
    {CMD_EDIT_INFLUENCE, STRING_TIP_EDIT_INFLUENCE},
    {CMD_VISUALISE, STRING_TIP_VISUALISE},
    {0, 0},
    {CMD_SELECT_ALL_VERTICES, STRING_TIP_SELECT_ALL_VERTICES},
    {CMD_DESELECT_ALL_VERTICES, STRING_TIP_DESELECT_ALL_VERTICES},
    {CMD_INVERT_VERTICES, STRING_TIP_INVERT_VERTICES},
    {CMD_SELECT_BY_REGION, STRING_TIP_SELECT_BY_REGION},
    {CMD_ZONE_SELECT, STRING_TIP_ZONE_SELECT},
    {CMD_ZONE_DESELECT, STRING_TIP_ZONE_DESELECT},
    {0, 0},
    {CMD_EXCLUDE, STRING_TIP_EXCLUDE},
    {CMD_INCLUDE, STRING_TIP_INCLUDE},
    {CMD_SELECT_EXCLUDED, STRING_TIP_SELECT_EXCLUDED},
    {CMD_EXCLUDE_UNLINKED, STRING_TIP_EXCLUDE_UNLINKED},
    {CMD_RESET_EXCLUSION, STRING_TIP_RESET_EXCLUSION},
    {0, 0},
    {CMD_DRAW_BONES, STRING_TIP_DRAW_BONES},
    {CMD_DRAW_MESH, STRING_TIP_DRAW_MESH},
    {CMD_VERTEX_DISPLAY_MODE, STRING_TIP_VERTEX_DISPLAY_MODE},
};

}  // namespace

void buildToolbarButtons() {
  platform::ToolbarButton* buttons = influenceEditor().window.toolbarButtons;
  for (int i = 0; i < TOOLBAR_BUTTON_COUNT; ++i) {
    const bool separator = TOOLBAR[i].command == 0;
    buttons[i] = {};
    // Separators use up an index too: pan is image 4, the separator after it is entry 5, and
    // selecting all bones is image 6. Adding or moving an entry shifts the images of those behind
    // it.
    buttons[i].image = separator ? 0 : i;
    buttons[i].command = TOOLBAR[i].command;
    buttons[i].state = platform::TOOLBUTTON_ENABLED;
    buttons[i].style = separator ? platform::TOOLSTYLE_SEPARATOR : platform::TOOLSTYLE_BUTTON;
  }
}

// Call this after changing drawBones, drawMesh or the snapshot's mesh. For example, with bones
// shown and an existing mesh hidden, the bone commands and the mesh toggle are enabled, while the
// vertex commands and the exclude and include buttons are disabled.
void updateToolbar() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  const platform::Window toolbar = ed.window.toolbar;
  const bool bones = ed.frame.drawBones;
  const bool meshExists = ed.snapshot.mesh.has_value();
  // A drawMesh flag left on from an earlier opening counts for nothing while the snapshot has no
  // mesh.
  const bool mesh = meshExists && ed.frame.drawMesh;
  auto enable = [&](std::initializer_list<int> commands, bool on) {
    for (int c : commands) ws.enableToolbarButton(toolbar, c, on);
  };
  ws.checkToolbarButton(toolbar, CMD_DRAW_BONES, bones);
  ws.checkToolbarButton(toolbar, CMD_DRAW_MESH, mesh);
  enable({CMD_DRAW_MESH}, meshExists);
  enable({CMD_SELECT_ALL_VERTICES, CMD_DESELECT_ALL_VERTICES, CMD_INVERT_VERTICES, CMD_SELECT_BY_REGION,
          CMD_VERTEX_DISPLAY_MODE},
         mesh);
  enable({CMD_EXCLUDE, CMD_INCLUDE, CMD_SELECT_EXCLUDED, CMD_ZONE_SELECT, CMD_ZONE_DESELECT, CMD_VISUALISE},
         bones && mesh);
  enable({CMD_SELECT_ALL_BONES, CMD_DESELECT_ALL_BONES, CMD_INVERT_BONES, CMD_SELECT_BONES_FROM_LIST,
          CMD_EDIT_INTERACTIVELY, CMD_EDIT_INFLUENCE, CMD_SELECT_UNLINKED, CMD_DESELECT_UNLINKED},
         bones);
  // Needs the mesh to exist but not to be shown, unlike the other exclusion commands above.
  enable({CMD_EXCLUDE_UNLINKED}, bones && meshExists);
  enable({CMD_ZOOM, CMD_ZOOM_EXTENT, CMD_ROTATE, CMD_PAN, CMD_ZOOM_REGION, CMD_RESET_EXCLUSION}, true);
}

// Command 0 is refused because the separators carry it. The text should be copied before another
// string is loaded, as the tooltip handler does.
const char* toolbarTooltip(int command) {
  for (const ToolbarEntry& e : TOOLBAR)
    if (command != 0 && e.command == command) return loadResourceString(e.tooltip);
  return nullptr;
}

// --- The status line.

namespace {
constexpr size_t STATUS_BUFFER_SIZE = 1024;
}  // namespace

// Needs the window's handle. The single part ends at the client area's right edge, so it takes up
// the whole bar.
void createStatusBar() {
  EditorWindowParts& w = influenceEditor().window;
  platform::WindowSystem& ws = platform::windowSystem();
  w.statusBar = ws.createStatusBar(w.handle, STATUS_BAR_ID, "");
  platform::Rect client{};
  ws.getClientRect(w.handle, client);
  const int rightEdge = client.right;
  ws.setStatusParts(w.statusBar, &rightEdge, 1);
  ws.setStatusText(w.statusBar, 0, "");
}

// Takes a printf format, so a literal percent sign has to be doubled and the arguments must match.
// Without memory for the buffer it returns and the previous text stays.
void showStatus(const char* format, ...) {
  Buffer<char> buf;
  if (!buf.tryAllocate(STATUS_BUFFER_SIZE)) return;
  va_list args;
  va_start(args, format);
  // Longer text is cut to 1023 characters plus the terminating zero.
  std::vsnprintf(buf.data(), STATUS_BUFFER_SIZE, format, args);
  va_end(args);
  const EditorWindowParts& w = influenceEditor().window;
  platform::WindowSystem& ws = platform::windowSystem();
  ws.setStatusText(w.statusBar, 0, buf.data());
  // Asks for the repaint now instead of leaving it to a later paint event.
  ws.updateWindow(w.statusBar);
}

}  // namespace skelvane
