#pragma once
// The window-system backend for people, on Qt 6 Widgets. Top-level windows
// are plain QWidgets with a menu bar and a client widget that shows what was
// copied to it; toolbars, status bars, dialogs and controls are real widgets
// at the positions the shared layout rules give them. A QApplication must
// exist before the backend is used.
#include <QPointer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common_window_system.h"

class QAction;
class QCursor;
class QImage;
class QToolButton;
class QWidget;

namespace platform {

struct QtObject;
struct QtCursor;

class QtWindowSystem : public CommonWindowSystem {
 public:
  QtWindowSystem();
  ~QtWindowSystem() override;

  Cursor createCursor(const CursorResource& image) override;
  Cursor standardArrowCursor() override;
  void setForegroundWindow(Window w) override;
  bool getWindowRect(Window w, Rect& r) override;
  bool moveWindow(Window w, int x, int y, int width, int height) override;
  int messageBox(Window owner, const char* caption, const char* text, unsigned type) override;
  bool chooseOpenFile(Window owner, char* path, size_t size, const char* filter, const char* title,
                      unsigned options) override;

  Size screenSize() override;
  bool getKeyboardState(uint8_t keys[256]) override;

  Window createWindow(const WindowCreate& create) override;
  bool destroyWindow(Window w) override;
  bool isWindow(Window w) override { return find(w) != nullptr; }
  bool showWindow(Window w, bool show) override;
  bool isWindowVisible(Window w) override;
  bool enableWindow(Window w, bool enable) override;
  bool isWindowEnabled(Window w) override;
  bool getClientRect(Window w, Rect& r) override;
  bool setWindowText(Window w, const char* text) override;
  int getWindowText(Window w, char* buf, int size) override;
  void setCapture(Window w) override;
  void releaseCapture() override;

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

  // --- The widgets behind the handles, for the programs and tests that look
  // at or operate the real interface. None for an unknown handle.
  // The widget of a window, control, toolbar, status bar or dialog.
  QWidget* widget(Window w);
  // A top-level window's client widget, which shows the copied pixels.
  QWidget* clientWidget(Window w);
  // The image the client widget paints.
  const QImage* clientImage(Window w);
  QToolButton* toolbarButton(Window toolbar, int command);
  QAction* menuAction(Window w, int command);
  // An existing widget as a window that dialogs can be made in (a host's
  // panel); destroyWindow forgets the handle and leaves the widget alone.
  Window adoptWidget(QWidget* widget);
  // The shape behind a cursor handle of this backend.
  const QCursor* cursorShape(Cursor c) const;
  // The handle of a widget made by this backend.
  Window windowOf(const QWidget* widget);
  // True once endDialog was called for the dialog (or it is gone).
  bool dialogEnded(Window dialog) const;
  // The innermost modal dialog running, or none.
  Window runningModalDialog() const { return modalStack_.empty() ? nullptr : modalStack_.back(); }

  // --- Called by the backend's widgets.
  // Sends e to the handler that answers for w (its class's, or its dialog's
  // procedure); 0 when w is unknown or has none.
  long deliver(Window w, WindowEvent& e);
  // A Command from w (a menu item, toolbar button or control) to the handler of
  // the top-level window or dialog that owns it.
  void sendCommand(Window from, int command, int notifyCode, Window control);
  // A mouse event arrived at w's client widget at a global position.
  void mouseEvent(Window w, EventKind kind, int globalX, int globalY, unsigned keys);
  void closeRequested(Window w);
  void activationChanged(Window w, bool active);
  // The client area was shown, resized or uncovered: all of it needs a Paint.
  void clientExposed(Window w);
  // A pending Paint, posted when the client area was marked.
  void deliverPendingPaint(Window w);
  void clientResized(Window w);
  // Enter in a dialog: the default button's command.
  void dialogEnter(Window dialog);
  // The user changed an edit box's text; Enter in a custom edit, or leaving it after a change.
  void editChanged(Window edit);
  void editEntered(Window edit);
  // A click on a spinner's arrows (+1 up, -1 down), and letting go of them.
  void spinnerStepped(Window spinner, int direction);
  void spinnerReleased(Window spinner);

  // The record behind a handle; none when the handle is unknown.
  QtObject* find(Window w) const;

 private:
  void cursorChanged() override { applyCursor(); }
  bool* menuItemCheck(Window w, int command) override;
  void menuItemChecked(Window w, int command) override;
  std::vector<ToolbarButton>* toolbarButtons(Window toolbar) override;
  void toolbarButtonChanged(Window toolbar, int index) override;
  StatusBarParts* statusBarParts(Window statusBar) override;
  void statusPartsChanged(Window statusBar) override;
  void statusTextChanged(Window statusBar, int part) override;

  Window add(std::unique_ptr<QtObject> object);
  void destroyTree(Window w);
  Window makeDialog(ModuleHandle module, const DialogTemplate& dialog, Window parent, WindowHandler* proc,
                    bool modal);
  void applyCursor();
  QtObject* topLevelOf(Window w) const;

  std::map<Window, std::unique_ptr<QtObject>> objects_;
  std::vector<std::unique_ptr<QtCursor>> cursors_;
  std::vector<Window> modalStack_;
  // Widgets of destroyed windows, waiting for the event loop to delete them.
  std::vector<QPointer<QWidget>> dying_;
  Window active_ = nullptr;
};

}  // namespace platform
