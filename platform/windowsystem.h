#pragma once
// The window-system interface the plug-in talks to. A backend (Qt for people,
// headless for tests and the command line) is installed once at start-up.
#include <cstddef>
#include <cstdint>

#include "platform/window_events.h"

namespace platform {

// Opaque handles; none is a valid value of each.
using Cursor = const struct CursorShape*;

class Surface;
struct BitmapResource;
struct DialogTemplate;

struct CursorResource;
struct ModuleInstance;
using ModuleHandle = ModuleInstance*;

// A window's outer rectangle in screen coordinates; right and bottom are exclusive.
struct Rect {
  int left, top, right, bottom;
};

// Message-box types (buttons | icon) and results.
constexpr unsigned MSGBOX_OK = 0x0;
constexpr unsigned MSGBOX_OKCANCEL = 0x1;
constexpr unsigned MSGBOX_YESNO = 0x4;
constexpr unsigned MSGBOX_ICONERROR = 0x10;
constexpr unsigned MSGBOX_ICONQUESTION = 0x20;
constexpr unsigned MSGBOX_ICONWARNING = 0x30;
constexpr unsigned MSGBOX_ICONINFORMATION = 0x40;
constexpr unsigned MSGBOX_BUTTONS_MASK = 0xF;
constexpr int ANSWER_NONE = 0;
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

// Top-level window styles.
constexpr unsigned WINDOW_CAPTION = 0x1;   // a title bar
constexpr unsigned WINDOW_BORDER = 0x2;    // a thin, fixed border
constexpr unsigned WINDOW_SYSMENU = 0x4;   // the title bar has the system menu and close box
constexpr unsigned WINDOW_SIZEABLE = 0x8;  // a sizing border
constexpr unsigned WINDOW_OVERLAPPED_PLAIN = WINDOW_CAPTION | WINDOW_BORDER;

// A window class: registered once per process, then named when windows are made.
struct WindowClass {
  const char* name;
  WindowHandler* handler;      // receives every event of the class's windows
  ModuleHandle module;         // where iconName and menuName are looked up
  const char* iconName;        // an icon resource, or none
  const char* menuName;        // a menu resource shown as the window's menu bar, or none
  uint32_t background;         // 0xRRGGBB shown where nothing has been copied
};

struct WindowCreate {
  const char* className;
  const char* title;
  unsigned style;              // WINDOW_*
  int x, y, width, height;     // the outer rectangle, in screen pixels
  Window owner;                // stays above its owner; none for a window of its own
};

// Toolbar buttons, one record per button.
constexpr uint8_t TOOLBUTTON_CHECKED = 0x01;
constexpr uint8_t TOOLBUTTON_ENABLED = 0x04;
constexpr uint8_t TOOLSTYLE_BUTTON = 0x00;
constexpr uint8_t TOOLSTYLE_SEPARATOR = 0x01;
struct ToolbarButton {
  int image;           // index into the toolbar's image strip
  int command;         // sent as a Command event to the toolbar's parent; 0 for a separator
  uint8_t state;       // TOOLBUTTON_*
  uint8_t style;       // TOOLSTYLE_*
  uint8_t reserved[2];
  intptr_t data;
  intptr_t stringIndex;
};

constexpr unsigned TOOLBAR_TOOLTIPS = 0x1;  // asks the parent for tooltips (TooltipRequest)
constexpr unsigned TOOLBAR_WRAPPABLE = 0x2; // buttons wrap onto more rows when the parent is narrow
constexpr unsigned TOOLBAR_BORDER = 0x4;
struct ToolbarCreate {
  Window parent;
  int controlId;
  unsigned style;                 // TOOLBAR_*
  const BitmapResource* bitmap;   // the strip of images, side by side
  int imageCount;
  int imageWidth, imageHeight;
  const ToolbarButton* buttons;
  int buttonCount;
  int buttonWidth, buttonHeight;  // 0: the default size for the images
};

// Dialog units and pixels: a horizontal dialog unit is a quarter of the
// dialog font's average character width, a vertical one an eighth of its
// height (the base units).
struct DialogBaseUnits {
  int x, y;
};

struct Size {
  int width, height;
};

// Drawing contexts: a window's (for compatibility and copying) and a memory
// one with a bitmap selected into it, whose pixels are a Surface. Memory
// contexts map one unit to one pixel, y growing downwards.
struct WindowContext;
struct MemoryContext;
struct Bitmap;

// Open-file dialog options.
constexpr unsigned OPENFILE_MUST_EXIST = 0x1000;
constexpr unsigned OPENFILE_KEEP_DIRECTORY = 0x8;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  virtual Cursor getCursor() = 0;
  // Makes the cursor current and returns the previous one.
  virtual Cursor setCursor(Cursor c) = 0;
  // A cursor made from an image resource; none when the image is unusable.
  virtual Cursor createCursor(const CursorResource& image) = 0;
  // The system's standard arrow; each call gives a distinct handle.
  virtual Cursor standardArrowCursor() = 0;

  // Readies the host's custom controls for a module, and the toolbar and
  // status-bar controls.
  virtual void initCustomControls(ModuleHandle module) = 0;
  virtual void initCommonControls() = 0;

  // Makes w the active window: Activate (activating false) goes to the one
  // that was active, then Activate (activating true) to w.
  virtual void setForegroundWindow(Window w) = 0;
  // False when the window is unknown.
  virtual bool getWindowRect(Window w, Rect& r) = 0;
  virtual bool moveWindow(Window w, int x, int y, int width, int height) = 0;
  // Shows a modal message box and returns the button that closed it.
  virtual int messageBox(Window owner, const char* caption, const char* text, unsigned type) = 0;
  // Shows the open-file dialog. filter holds pairs of a description and a
  // pattern, each NUL-terminated, ending with an empty string; the first pair
  // is preselected. On true, path (of size bytes) holds the chosen file's full
  // path.
  virtual bool chooseOpenFile(Window owner, char* path, size_t size, const char* filter, const char* title,
                              unsigned options) = 0;

  // --- Screen and keyboard.
  virtual Size screenSize() = 0;
  // Fills 256 entries; false when the state cannot be read.
  virtual bool getKeyboardState(uint8_t keys[256]) = 0;

  // --- Top-level windows.
  // False when the name is taken or the record is unusable.
  virtual bool registerWindowClass(const WindowClass& wc) = 0;
  virtual bool isWindowClassRegistered(const char* name) = 0;
  // Delivers Create before returning; none when the class is unknown.
  virtual Window createWindow(const WindowCreate& create) = 0;
  // Delivers Destroy to the window's owned windows, then to it; its children go with it.
  virtual bool destroyWindow(Window w) = 0;
  virtual bool isWindow(Window w) = 0;
  virtual bool showWindow(Window w, bool show) = 0;
  virtual bool isWindowVisible(Window w) = 0;
  virtual bool enableWindow(Window w, bool enable) = 0;
  virtual bool isWindowEnabled(Window w) = 0;
  // The client area's size, as {0, 0, width, height}.
  virtual bool getClientRect(Window w, Rect& r) = 0;
  // A window's title or a control's text.
  virtual bool setWindowText(Window w, const char* text) = 0;
  // Copies the text into buf (size bytes, always terminated, cut to fit) and
  // returns its length; 0 and "" for an unknown window.
  virtual int getWindowText(Window w, char* buf, int size) = 0;
  // Mouse events go to w until released, wherever the mouse is.
  virtual void setCapture(Window w) = 0;
  virtual void releaseCapture() = 0;
  virtual Window getCapture() = 0;

  // --- Menus (the menu bar of a window made from its class's menu).
  virtual bool checkMenuItem(Window w, int command, bool checked) = 0;
  virtual bool isMenuItemChecked(Window w, int command) = 0;

  // --- Toolbar and status bar: child controls along the top and bottom of the client area.
  virtual Window createToolbar(const ToolbarCreate& create) = 0;
  virtual bool checkToolbarButton(Window toolbar, int command, bool checked) = 0;
  virtual bool enableToolbarButton(Window toolbar, int command, bool enabled) = 0;
  virtual bool isToolbarButtonChecked(Window toolbar, int command) = 0;
  virtual bool isToolbarButtonEnabled(Window toolbar, int command) = 0;
  // A status bar with one part across the whole width and the given text.
  virtual Window createStatusBar(Window parent, int controlId, const char* text) = 0;
  // The parts' right edges in client pixels; -1 reaches the right edge.
  virtual bool setStatusParts(Window statusBar, const int* rightEdges, int count) = 0;
  virtual bool setStatusText(Window statusBar, int part, const char* text) = 0;
  virtual int getStatusText(Window statusBar, int part, char* buf, int size) = 0;

  // --- Dialogs from templates. Controls sit at their template positions
  // converted with the dialog's base units; a control is found by its id.
  virtual DialogBaseUnits dialogBaseUnits(const char* font, int pointSize) = 0;
  // A modeless dialog (a child inside parent for DIALOG_CHILD templates, e.g.
  // a rollup, or a popup owned by it). InitDialog is delivered before it
  // returns; none when it cannot be made.
  virtual Window createDialog(ModuleHandle module, const DialogTemplate& dialog, Window parent,
                              WindowHandler* proc) = 0;
  // A modal dialog: delivers InitDialog, then commands, until proc calls
  // endDialog; returns the value given there, or -1 when it cannot be made.
  // The owner is disabled meanwhile.
  virtual intptr_t dialogBox(ModuleHandle module, const DialogTemplate& dialog, Window owner,
                             WindowHandler* proc) = 0;
  virtual bool endDialog(Window dialog, intptr_t result) = 0;
  virtual Window getDialogItem(Window dialog, int id) = 0;
  virtual bool checkDialogButton(Window dialog, int id, bool checked) = 0;
  virtual bool isDialogButtonChecked(Window dialog, int id) = 0;
  // The host's spinner control: a value within limits, stepped by scale per
  // click, shown in its buddy edit (the custom edit before it in the
  // template) as an integer or with the float's digits.
  virtual bool setupSpinner(Window spinner, double minimum, double maximum, double value, double scale,
                            bool integer) = 0;
  virtual bool setSpinnerValue(Window spinner, double value) = 0;
  virtual double spinnerValue(Window spinner) = 0;

  // --- Drawing.
  virtual WindowContext* getWindowContext(Window w) = 0;
  virtual void releaseWindowContext(Window w, WindowContext* dc) = 0;
  virtual MemoryContext* createMemoryContext(WindowContext* compatible) = 0;
  virtual void deleteMemoryContext(MemoryContext* mc) = 0;
  virtual Bitmap* createCompatibleBitmap(WindowContext* compatible, int width, int height) = 0;
  virtual void deleteBitmap(Bitmap* b) = 0;
  virtual bool selectBitmap(MemoryContext* mc, Bitmap* b) = 0;
  // The pixels of the bitmap selected into mc; none before one is selected.
  virtual Surface* memorySurface(MemoryContext* mc) = 0;
  // Copies width × height pixels from (srcX, srcY) of mc's bitmap to (x, y) of w's client area.
  virtual bool copyToWindow(Window w, int x, int y, int width, int height, MemoryContext* mc, int srcX,
                            int srcY) = 0;
  // Marks a client rectangle (exclusive right and bottom; none = all) as
  // needing a Paint; erase is accepted for form and never clears anything.
  virtual bool invalidateRect(Window w, const Rect* r, bool erase) = 0;
  // Delivers a pending Paint at once, if any part of w is marked.
  virtual bool updateWindow(Window w) = 0;
};

// The installed backend. Whoever starts the process installs one before
// anything asks; asking with none installed ends the process with a message.
WindowSystem& windowSystem();
// Installs ws (none uninstalls) and returns the backend installed before, so
// that a caller that installs one for a while can put the other back.
WindowSystem* installWindowSystem(WindowSystem* ws);

}  // namespace platform
