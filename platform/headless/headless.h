#pragma once
// The headless backend: window-system state held as plain values, for tests
// and the command line. Message boxes are recorded and answered from a script
// (or with the default answer, optionally echoed as "caption: text" on
// standard error); the open-file dialog and modal dialogs answer from scripts
// too, and the simulation methods below play the user for the rest.
//
// Geometry. The virtual screen is 1280 x 1024 unless set. A top-level
// window's client area is its outer rectangle less a frame of
//   HEADLESS_SIZING_BORDER on every side with WINDOW_SIZEABLE, else
//   HEADLESS_BORDER with WINDOW_BORDER or WINDOW_CAPTION, else nothing;
//   HEADLESS_CAPTION_HEIGHT more at the top with WINDOW_CAPTION and
//   HEADLESS_MENU_HEIGHT more below that when the class has a menu.
// A popup dialog has HEADLESS_BORDER with DIALOG_CAPTION or DIALOG_MODALFRAME
// and the caption height with DIALOG_CAPTION; a child dialog has no frame.
// A dialog's template size is its client size, its position that of the
// outer top-left corner in the client area of its parent or owner (of the
// screen without one). Fonts measure HEADLESS_LETTERS_WIDTH_PER_POINT pixels
// per point for the 52 letters and HEADLESS_HEIGHT_PER_8_POINTS pixels per 8
// points of height (rounded), so an 8-point font gives base units 6 x 13.
//
// Windows keep the pixels copied into their client area (the class
// background before that), a marked region (the bounding box of every
// invalidateRect since the last Paint) and their Paint count. Paints are
// delivered only by updateWindow and deliverPendingPaints, and only to
// visible windows (a hidden one keeps its marks); showing a window marks its
// whole client area.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/common_window_system.h"
#include "platform/dialog_units.h"

namespace platform {

constexpr int HEADLESS_SCREEN_WIDTH = 1280;
constexpr int HEADLESS_SCREEN_HEIGHT = 1024;
constexpr int HEADLESS_BORDER = 1;
constexpr int HEADLESS_SIZING_BORDER = 4;
constexpr int HEADLESS_CAPTION_HEIGHT = 20;
constexpr int HEADLESS_MENU_HEIGHT = 20;
constexpr int HEADLESS_LETTERS_WIDTH_PER_POINT = 39;
constexpr int HEADLESS_HEIGHT_PER_8_POINTS = 13;

struct RecordedMessage {
  Window owner;
  unsigned type;
  std::string caption;
  std::string text;
};

// One thing the user does in a modal dialog run from the script.
struct ScriptStep {
  enum Kind { SetText, Check, Uncheck, Click, PressEnter, PressEscape, CloseBox } kind;
  int id = 0;        // the control, for SetText, Check, Uncheck, Click
  std::string text;  // SetText
};

// Operations a test can make fail.
enum class HeadlessFailure { WindowContext, MemoryContext, CompatibleBitmap, SelectBitmap, CreateWindow, Count };

namespace headless {
struct Object;
struct CursorRecord;
}  // namespace headless

class HeadlessWindowSystem : public CommonWindowSystem {
 public:
  HeadlessWindowSystem();
  ~HeadlessWindowSystem() override;

  Cursor createCursor(const CursorResource& image) override;
  Cursor standardArrowCursor() override;
  void setForegroundWindow(Window w) override;
  bool getWindowRect(Window w, Rect& r) override;
  bool moveWindow(Window w, int x, int y, int width, int height) override;
  int messageBox(Window owner, const char* caption, const char* text, unsigned type) override;
  bool chooseOpenFile(Window owner, char* path, size_t size, const char* filter, const char* title,
                      unsigned options) override;

  Size screenSize() override { return screen_; }
  bool getKeyboardState(uint8_t keys[256]) override;

  Window createWindow(const WindowCreate& create) override;
  bool destroyWindow(Window w) override;
  bool isWindow(Window w) override;
  bool showWindow(Window w, bool show) override;
  bool isWindowVisible(Window w) override;
  bool enableWindow(Window w, bool enable) override;
  bool isWindowEnabled(Window w) override;
  bool getClientRect(Window w, Rect& r) override;
  bool setWindowText(Window w, const char* text) override;
  int getWindowText(Window w, char* buf, int size) override;
  void setCapture(Window w) override;
  void releaseCapture() override { capture_ = nullptr; }

  Window createToolbar(const ToolbarCreate& create) override;
  Window createStatusBar(Window parent, int controlId, const char* text) override;

  DialogBaseUnits dialogBaseUnits(const char* font, int pointSize) override;
  Window createDialog(ModuleHandle module, const DialogTemplate& dialog, Window parent,
                      WindowHandler* proc) override;
  intptr_t dialogBox(ModuleHandle module, const DialogTemplate& dialog, Window owner, WindowHandler* proc) override;
  bool endDialog(Window dialog, intptr_t result) override;
  Window getDialogItem(Window dialog, int id) override;
  bool checkDialogButton(Window dialog, int id, bool checked) override;
  bool isDialogButtonChecked(Window dialog, int id) override;
  bool setupSpinner(Window spinner, double minimum, double maximum, double value, double scale,
                    bool integer) override;
  bool setSpinnerValue(Window spinner, double value) override;
  double spinnerValue(Window spinner) override;

  bool copyToWindow(Window w, int x, int y, int width, int height, MemoryContext* mc, int srcX,
                    int srcY) override;
  bool invalidateRect(Window w, const Rect* r, bool erase) override;
  bool updateWindow(Window w) override;

  // Plain rectangles standing for windows, with no class and no events.
  Window createPlainWindow(const Rect& r);

  // --- Script and records.
  void queueAnswer(int answer) { answers_.push_back(answer); }
  // The answer to a Yes/No question when the script is empty (No unless set).
  void setDefaultQuestionAnswer(int answer) { defaultQuestion_ = answer; }
  void setEcho(bool on) { echo_ = on; }
  const std::vector<RecordedMessage>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }
  // A path the next open-file dialog chooses; an empty string cancels it.
  void queueOpenFile(const std::string& path) { openFiles_.push_back(path); }
  struct OpenFileRequest {
    Window owner;
    std::string filter;  // the NUL-separated pairs, joined with '|'
    std::string title;
    unsigned options;
  };
  const std::vector<OpenFileRequest>& openFileRequests() const { return openFileRequests_; }
  // What the user does in the next modal dialog, after its InitDialog. When
  // the steps run out (or there is no script) and the dialog is still open,
  // it gets Command COMMAND_CANCEL; if even that leaves it open, it ends with
  // COMMAND_CANCEL, so that a dialog never waits.
  void queueDialogScript(std::vector<ScriptStep> steps) { dialogScripts_.push_back(std::move(steps)); }

  // --- Screen, keyboard and failures.
  void setScreenSize(Size s) { screen_ = s; }
  // Sets or clears KEY_DOWN of one entry of the keyboard state.
  void setKeyDown(int key, bool down);
  // The n-th call from now (1: the next) of the operation fails, or every
  // call with n 0; clearFailures makes them all work again.
  void failNthCall(HeadlessFailure op, int n);
  void clearFailures();

  // --- Simulation: the user. Each does nothing to an unknown window.
  // A menu bar item; nothing for a grayed item or a disabled window.
  void clickMenuItem(Window w, int command);
  // A toolbar button with MOUSE_SHIFT / MOUSE_CONTROL / MOUSE_ALT held.
  void clickToolbarButton(Window toolbar, int command, unsigned keys);
  // The tooltip the toolbar shows for the button; "" when none.
  std::string hoverToolbarButton(Window toolbar, int command);
  // A mouse event at a client position of w, delivered to the capture
  // window (with the position moved into its client area) while there is
  // one; a disabled window gets none.
  void mouse(Window w, EventKind kind, int x, int y, unsigned keys);
  // The close box: Close to a top-level window (destroyed unless handled),
  // Command COMMAND_CANCEL to a dialog.
  void requestClose(Window w);
  // A dialog's control clicked: push buttons send Command(id,
  // NOTIFY_CLICKED); an automatic check box toggles first. Disabled
  // controls do nothing.
  void clickDialogControl(Window dialog, int id);
  // Text typed into an edit box (then NOTIFY_EDIT_CHANGED) or a custom edit,
  // which then has the focus.
  void setDialogControlText(Window dialog, int id, const std::string& text);
  // The same, and Enter when it went into a custom edit: how a user changes a spinner's value.
  void typeIntoDialogControl(Window dialog, int id, const std::string& text);
  // Enter: commits the custom edit with the focus (its spinner takes the
  // number, clamped, and sends NOTIFY_SPINNER_CHANGED; the edit sends
  // NOTIFY_EDIT_ENTER), else presses the default push button (Command
  // COMMAND_OK without one).
  void pressEnter(Window dialog);
  // Escape: Command COMMAND_CANCEL.
  void pressEscape(Window dialog);
  // Delivers Paint to every visible window with a marked region, as a message loop would.
  void deliverPendingPaints();

  // --- Inspection.
  Window foreground() const { return foreground_; }
  int cursorChanges() const { return cursorChanges_; }
  // The image a cursor handle was made from, or none (arrows, none).
  const CursorResource* cursorImage(Cursor c) const;
  bool isArrow(Cursor c) const;
  // A control of a dialog in the dialog's client pixels; all -1 when missing.
  PixelBox controlBox(Window dialog, int id);
  // A toolbar button in client pixels of the toolbar's parent; all 0 when missing.
  Rect toolbarButtonRect(Window toolbar, int command);
  // What the client area shows at (x, y); 0 outside it or for an unknown window.
  uint32_t clientPixel(Window w, int x, int y);
  int paintCount(Window w);
  // The marked region of the client area; empty (all 0) when nothing is marked.
  Rect invalidRegion(Window w);
  // Where the client area's top-left corner is on the screen.
  bool clientOrigin(Window w, int& x, int& y);

 private:
  void cursorChanged() override { ++cursorChanges_; }
  bool* menuItemCheck(Window w, int command) override;
  std::vector<ToolbarButton>* toolbarButtons(Window toolbar) override;
  StatusBarParts* statusBarParts(Window statusBar) override;
  bool refuses(DrawingStep step) override;

  headless::Object* find(Window w) const;
  Window handleOf(headless::Object* o) const;
  bool failing(HeadlessFailure op);
  long deliver(headless::Object* o, WindowEvent& e);
  // Delivers e to o with the held mouse keys shown in the keyboard state meanwhile.
  long deliverWithKeys(headless::Object* o, WindowEvent& e, unsigned keys);
  long sendCommand(headless::Object* to, int command, int notifyCode, headless::Object* control);
  headless::Object* addObject(std::unique_ptr<headless::Object> o);
  Rect screenRect(const headless::Object& o) const;
  Rect clientOnScreen(const headless::Object& o) const;
  // Fits the client pixels to the client size and lays out the toolbars and status bars in it.
  void resized(headless::Object& o);
  void destroyObject(headless::Object* o);
  headless::Object* makeDialog(ModuleHandle module, const DialogTemplate& dialog, headless::Object* parent,
                               WindowHandler* proc, bool modal);
  headless::Object* control(Window dialog, int id) const;
  void runStep(headless::Object* dialog, const ScriptStep& step);
  void commitCustomEdit(headless::Object* dialog, headless::Object* edit);
  void showSpinnerValue(headless::Object& spinner);
  void markAll(headless::Object& o);

  int cursorChanges_ = 0;
  Window foreground_ = nullptr;
  std::deque<int> answers_;
  int defaultQuestion_ = ANSWER_NO;
  bool echo_ = false;
  std::vector<RecordedMessage> messages_;
  std::deque<std::string> openFiles_;
  std::vector<OpenFileRequest> openFileRequests_;
  std::deque<std::vector<ScriptStep>> dialogScripts_;
  Size screen_ = {HEADLESS_SCREEN_WIDTH, HEADLESS_SCREEN_HEIGHT};
  uint8_t keys_[256] = {};
  struct FailurePlan {
    int countdown = -1;  // calls left until the failing one; -1 none
    bool every = false;
  };
  FailurePlan failures_[static_cast<int>(HeadlessFailure::Count)];
  std::vector<std::unique_ptr<headless::CursorRecord>> cursors_;
  std::vector<std::unique_ptr<headless::Object>> objects_;
};

}  // namespace platform
