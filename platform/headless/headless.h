#pragma once
// The headless backend: window-system state held as plain values, for tests
// and the command line. Message boxes are recorded and answered from a script
// (or with the default answer, optionally echoed as "caption: text" on
// standard error); the open-file dialog answers from a script too.
#include <deque>
#include <string>
#include <vector>

#include "platform/windowsystem.h"

namespace platform {

struct RecordedMessage {
  Window owner;
  unsigned type;
  std::string caption;
  std::string text;
};

class HeadlessWindowSystem : public WindowSystem {
 public:
  HeadlessWindowSystem();
  ~HeadlessWindowSystem() override;

  Cursor getCursor() override { return cursor_; }
  Cursor setCursor(Cursor c) override;
  Cursor createCursor(const CursorResource& image) override;
  Cursor standardArrowCursor() override;
  void initCustomControls(ModuleHandle module) override {
    customControlsReady_ = true;
    customControlsModule_ = module;
  }
  void initCommonControls() override { commonControlsReady_ = true; }
  void setForegroundWindow(Window w) override { foreground_ = w; }
  bool getWindowRect(Window w, Rect& r) override;
  bool moveWindow(Window w, int x, int y, int width, int height) override;
  int messageBox(Window owner, const char* caption, const char* text, unsigned type) override;
  bool chooseOpenFile(Window owner, char* path, size_t size, const char* filter, const char* title,
                      unsigned options) override;

  // Plain rectangles standing for windows; destroyed ones become unknown.
  Window createWindow(const Rect& r);
  void destroyWindow(Window w);

  // Script and records.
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

  Window foreground() const { return foreground_; }
  int cursorChanges() const { return cursorChanges_; }
  bool customControlsReady() const { return customControlsReady_; }
  bool commonControlsReady() const { return commonControlsReady_; }
  ModuleHandle customControlsModule() const { return customControlsModule_; }
  // The image a cursor handle was made from, or none (arrows, none).
  const CursorResource* cursorImage(Cursor c) const;
  bool isArrow(Cursor c) const;

  struct Shape;

 private:
  Cursor cursor_ = nullptr;
  int cursorChanges_ = 0;
  bool customControlsReady_ = false, commonControlsReady_ = false;
  ModuleHandle customControlsModule_ = nullptr;
  Window foreground_ = nullptr;
  std::deque<int> answers_;
  int defaultQuestion_ = ANSWER_NO;
  bool echo_ = false;
  std::vector<RecordedMessage> messages_;
  std::deque<std::string> openFiles_;
  std::vector<OpenFileRequest> openFileRequests_;
  std::vector<Shape*> shapes_;
  std::vector<Window> windows_;
};

}  // namespace platform
