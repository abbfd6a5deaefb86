#pragma once
// What the window-system behaviour tests share: a handler that records every
// event (and may react to it), and a fixture with the backend's driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window_events.h"
#include "platform/windowsystem.h"
#include "window_driver.h"

namespace platform_test {

using platform::EventKind;
using platform::WindowEvent;

class Recorder : public platform::WindowHandler {
 public:
  struct Seen {
    Window window;
    EventKind kind;
    int command, notifyCode;
    Window control;
    int x, y;
    unsigned keys;
    bool activating;
  };

  long handle(Window w, WindowEvent& e) override {
    seen.push_back({w, e.kind, e.command, e.notifyCode, e.control, e.x, e.y, e.keys, e.activating});
    return react ? react(w, e) : 0;
  }

  std::vector<Seen> of(EventKind kind) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.kind == kind) out.push_back(s);
    return out;
  }
  std::vector<Seen> commands() const { return of(EventKind::Command); }
  // The windows that got the event, in order.
  std::vector<Window> windowsOf(EventKind kind) const {
    std::vector<Window> out;
    for (const Seen& s : of(kind)) out.push_back(s.window);
    return out;
  }

  std::vector<Seen> seen;
  std::function<long(Window, WindowEvent&)> react;
};

class BehaviourTest : public ::testing::Test {
 protected:
  // The test's reactions may refer to its locals, which are gone by now.
  void TearDown() override {
    handler.react = nullptr;
    for (Window w : made)
      if (ws.isWindow(w)) ws.destroyWindow(w);
  }

  // A class name no earlier test used, so that tests never meet each other's classes.
  static std::string freshClassName() {
    static int next = 0;
    return "BehaviourClass" + std::to_string(++next);
  }

  platform::WindowClass windowClass(const std::string& name, uint32_t background = 0xFFFFFF,
                                    platform::ModuleHandle module = nullptr, const char* menu = nullptr) {
    return {name.c_str(), &handler, module, nullptr, menu, background};
  }

  // A window of a newly registered class.
  Window makeWindow(unsigned style, platform::Rect outer, Window owner = nullptr, uint32_t background = 0xFFFFFF,
                    platform::ModuleHandle module = nullptr, const char* menu = nullptr) {
    std::string name = freshClassName();
    EXPECT_TRUE(ws.registerWindowClass(windowClass(name, background, module, menu)));
    return makeWindowOf(name, style, outer, owner);
  }

  Window makeWindowOf(const std::string& className, unsigned style, platform::Rect outer, Window owner = nullptr,
                      const char* title = "Behaviour") {
    Window w = ws.createWindow({className.c_str(), title, style, outer.left, outer.top, outer.right - outer.left,
                                outer.bottom - outer.top, owner});
    made.push_back(w);
    return w;
  }

  std::string textOf(Window w) {
    char buf[256];
    ws.getWindowText(w, buf, sizeof buf);
    return buf;
  }

  Recorder handler;
  std::unique_ptr<WindowDriver> driver = makeWindowDriver();
  platform::WindowSystem& ws = driver->system();
  std::vector<Window> made;
};

}  // namespace platform_test
