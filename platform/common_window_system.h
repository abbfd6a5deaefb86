#pragma once
// What every backend keeps the same way: the registered window classes, the
// current cursor and mouse capture, the readiness of the host's controls, the
// state of toolbar buttons and status-bar parts, and the drawing records
// (window and memory contexts, bitmaps whose pixels are Surfaces). A backend
// derives from it and answers the hooks for what is its own: where it keeps a
// toolbar's buttons or a status bar's parts, and what its widgets show when
// they change.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/windowsystem.h"

namespace platform {

// A status bar's parts: their right edges (-1 reaches the right edge) and
// texts, one part of each when made.
struct StatusBarParts {
  std::vector<int> rightEdges;
  std::vector<std::string> texts;
};

// The drawing steps a backend may refuse, e.g. when a test asks it to fail.
enum class DrawingStep { WindowContext, MemoryContext, CompatibleBitmap, SelectBitmap };

// Where the backends' drawing rules differ.
struct DrawingRules {
  bool bitmapNeedsKnownContext;  // createCompatibleBitmap wants a window context of this backend
  bool exclusiveSelection;       // a bitmap is selected into one memory context at a time
};

class CommonWindowSystem : public WindowSystem {
 public:
  explicit CommonWindowSystem(DrawingRules rules);
  ~CommonWindowSystem() override;

  Cursor getCursor() override { return cursor_; }
  Cursor setCursor(Cursor c) override;
  void initCustomControls(ModuleHandle module) override;
  void initCommonControls() override { commonControlsReady_ = true; }
  bool registerWindowClass(const WindowClass& wc) override;
  bool isWindowClassRegistered(const char* name) override;
  Window getCapture() override { return capture_; }
  bool checkMenuItem(Window w, int command, bool checked) override;
  bool isMenuItemChecked(Window w, int command) override;

  bool checkToolbarButton(Window toolbar, int command, bool checked) override;
  bool enableToolbarButton(Window toolbar, int command, bool enabled) override;
  bool isToolbarButtonChecked(Window toolbar, int command) override;
  bool isToolbarButtonEnabled(Window toolbar, int command) override;
  bool setStatusParts(Window statusBar, const int* rightEdges, int count) override;
  bool setStatusText(Window statusBar, int part, const char* text) override;
  int getStatusText(Window statusBar, int part, char* buf, int size) override;

  WindowContext* getWindowContext(Window w) override;
  void releaseWindowContext(Window w, WindowContext* dc) override;
  MemoryContext* createMemoryContext(WindowContext* compatible) override;
  void deleteMemoryContext(MemoryContext* mc) override;
  Bitmap* createCompatibleBitmap(WindowContext* compatible, int width, int height) override;
  void deleteBitmap(Bitmap* b) override;
  bool selectBitmap(MemoryContext* mc, Bitmap* b) override;
  Surface* memorySurface(MemoryContext* mc) override;

  // --- Inspection.
  bool customControlsReady() const { return customControlsReady_; }
  bool commonControlsReady() const { return commonControlsReady_; }
  ModuleHandle customControlsModule() const { return customControlsModule_; }

 protected:
  // A window handle never given before, so that a stale one is simply unknown.
  Window newHandle();
  // The registered class of that name; none when there is none.
  const WindowClass* findWindowClass(const char* name) const;
  // The index of the button of a command; -1 when there is none (separators
  // and command 0 never match).
  static int findToolbarButton(const std::vector<ToolbarButton>& buttons, int command);

  // --- Hooks.
  // The new current cursor is to be shown.
  virtual void cursorChanged() {}
  // The check mark of a menu-bar item of w; none when w has no item of that command.
  virtual bool* menuItemCheck(Window w, int command) = 0;
  // The item's check mark was set.
  virtual void menuItemChecked(Window w, int command) {}
  // A toolbar's button records; none when toolbar is not one of this backend's toolbars.
  virtual std::vector<ToolbarButton>* toolbarButtons(Window toolbar) = 0;
  // The state of the button at index changed.
  virtual void toolbarButtonChanged(Window toolbar, int index) {}
  // A status bar's parts; none when statusBar is not one of this backend's status bars.
  virtual StatusBarParts* statusBarParts(Window statusBar) = 0;
  // The parts were set anew, texts and all.
  virtual void statusPartsChanged(Window statusBar) {}
  virtual void statusTextChanged(Window statusBar, int part) {}
  // True when the backend makes the step fail this time.
  virtual bool refuses(DrawingStep step) { return false; }

  Cursor cursor_ = nullptr;
  Window capture_ = nullptr;

 private:
  struct WindowContextRecord {
    Window window;
  };
  struct MemoryContextRecord;
  struct BitmapRecord {
    Surface surface;
    MemoryContextRecord* selectedInto = nullptr;  // with exclusive selection
  };
  struct MemoryContextRecord {
    BitmapRecord* bitmap = nullptr;
  };

  bool setButtonFlag(Window toolbar, int command, uint8_t flag, bool on);
  bool buttonHasFlag(Window toolbar, int command, uint8_t flag);

  DrawingRules rules_;
  uintptr_t nextHandle_ = 0x10000;
  bool customControlsReady_ = false, commonControlsReady_ = false;
  ModuleHandle customControlsModule_ = nullptr;
  // Keyed by name; each record's name points at its key.
  std::map<std::string, WindowClass> classes_;
  std::vector<std::unique_ptr<WindowContextRecord>> windowContexts_;
  std::vector<std::unique_ptr<MemoryContextRecord>> memoryContexts_;
  std::vector<std::unique_ptr<BitmapRecord>> bitmaps_;
};

}  // namespace platform
