// What the headless backend adds for tests: dialog scripts that can never
// leave a dialog waiting, failure injection, the settable keyboard, and
// Paint only for visible windows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/resources.h"

namespace {

using namespace platform;

// Records the commands and paints a headless window system delivers, and lets each test plug in
// its own reaction. An event is recorded before the reaction runs, so it is kept even when the
// reaction ends the dialog or opens another inside it. The dialog tests queue scripts, run
// dialogBox to its end and then compare its result with the recorded commands. The others drive
// failures, keys and paints directly on a window made for the test.
class Proc : public WindowHandler {
 public:
  long handle(Window w, WindowEvent& e) override {
    if (e.kind == EventKind::Command) commands.push_back(e.command);
    if (e.kind == EventKind::Paint) ++paints;
    // Without a reaction the answer is 0, so a test that just counts events needs no setup.
    return react ? react(w, e) : 0;
  }
  std::vector<int> commands;
  int paints = 0;
  std::function<long(Window, WindowEvent&)> react;
};

const DialogControl CONTROLS[] = {{COMMAND_OK, ControlKind::DefaultPushButton, "OK", 5, 5, 40, 14, 0},
                                  {1001, ControlKind::PushButton, "Nested", 50, 5, 40, 14, 0}};
const DialogTemplate DIALOG{0, "D", DIALOG_POPUP | DIALOG_CAPTION, 0, 0, 100, 40, "MS Sans Serif", 8, "D",
                            CONTROLS, 2};

TEST(HeadlessDialogScript, WithoutStepsTheDialogGetsCancelAndEndsWithCancelIfItIgnoresThat) {
  const struct {
    bool endsOnCancel;
    intptr_t result;
  } cases[] = {{true, 77}, {false, COMMAND_CANCEL}};
  // The first case ends the dialog itself with 77. The second ignores Cancel, and the backend then
  // ends it with COMMAND_CANCEL. Both see exactly one command, so Cancel is not repeated.
  for (auto c : cases) {
    HeadlessWindowSystem ws;
    Proc proc;
    proc.react = [&](Window w, WindowEvent& e) -> long {
      if (c.endsOnCancel && e.kind == EventKind::Command && e.command == COMMAND_CANCEL) ws.endDialog(w, 77);
      return 1;
    };
    EXPECT_EQ(ws.dialogBox(nullptr, DIALOG, nullptr, &proc), c.result);
    EXPECT_EQ(proc.commands, std::vector<int>{COMMAND_CANCEL});
  }
}

TEST(HeadlessDialogScript, StepsAfterTheEndAreDroppedAndNestedDialogsTakeTheNextScript) {
  HeadlessWindowSystem ws;
  Proc outer, inner;
  std::vector<intptr_t> innerResults;
  outer.react = [&](Window w, WindowEvent& e) -> long {
    if (e.kind != EventKind::Command) return 0;
    // This runs inside the outer dialog's first step, so the nested dialog must finish before the
    // outer script goes on.
    if (e.command == 1001) innerResults.push_back(ws.dialogBox(nullptr, DIALOG, w, &inner));
    if (e.command == COMMAND_OK) ws.endDialog(w, 5);
    return 1;
  };
  inner.react = [&](Window w, WindowEvent& e) -> long {
    if (e.kind == EventKind::Command && e.command == COMMAND_OK) ws.endDialog(w, 9);
    return 1;
  };
  // The outer dialog takes this script on opening, which leaves the next one for the nested
  // dialog. Enter presses the default button, OK, and ends the outer dialog with 5, so the last
  // click never reaches its handler.
  ws.queueDialogScript({{ScriptStep::Click, 1001, ""}, {ScriptStep::PressEnter, 0, ""}, {ScriptStep::Click, 1001, ""}});
  ws.queueDialogScript({{ScriptStep::Click, COMMAND_OK, ""}});
  EXPECT_EQ(ws.dialogBox(nullptr, DIALOG, nullptr, &outer), 5);
  EXPECT_EQ(innerResults, std::vector<intptr_t>{9});
  EXPECT_EQ(outer.commands, (std::vector<int>{1001, COMMAND_OK}));
  // The next dialog has no script left.
  EXPECT_EQ(ws.dialogBox(nullptr, DIALOG, nullptr, &inner), COMMAND_CANCEL);
}

TEST(HeadlessFailures, TheNthCallFailsAndTheOthersWork) {
  HeadlessWindowSystem ws;
  Proc proc;
  ASSERT_TRUE(ws.registerWindowClass({"C", &proc, nullptr, nullptr, nullptr, 0}));
  Window w = ws.createWindow({"C", "", 0, 0, 0, 50, 50, nullptr});
  WindowContext* dc = ws.getWindowContext(w);
  MemoryContext* mc = ws.createMemoryContext(dc);
  // The window and both contexts are made before any failure is set, because the operations below
  // depend on them.
  ASSERT_TRUE(w && dc && mc);
  const std::vector<std::pair<HeadlessFailure, std::function<bool()>>> ops = {
      {HeadlessFailure::WindowContext, [&] { return ws.getWindowContext(w) != nullptr; }},
      {HeadlessFailure::MemoryContext, [&] { return ws.createMemoryContext(dc) != nullptr; }},
      {HeadlessFailure::CompatibleBitmap, [&] { return ws.createCompatibleBitmap(dc, 4, 4) != nullptr; }},
      {HeadlessFailure::SelectBitmap, [&] { return ws.selectBitmap(mc, ws.createCompatibleBitmap(dc, 4, 4)); }},
      {HeadlessFailure::CreateWindow, [&] { return ws.createWindow({"C", "", 0, 0, 0, 9, 9, nullptr}) != nullptr; }},
  };
  for (const auto& [op, call] : ops) {
    // Counting starts here, not at the first call ever made: the setup has already made a window
    // and a context, yet it is the third call from now that fails.
    ws.failNthCall(op, 3);
    std::vector<bool> worked;
    for (int i = 0; i < 5; ++i) worked.push_back(call());
    EXPECT_EQ(worked, (std::vector<bool>{true, true, false, true, true})) << int(op);
    // A count of 0 makes the calls fail one after another until the failures are cleared.
    ws.failNthCall(op, 0);
    EXPECT_FALSE(call()) << int(op);
    EXPECT_FALSE(call()) << int(op);
    // Clearing also keeps one operation's failure out of the next round; the SelectBitmap call,
    // for one, needs a working CompatibleBitmap.
    ws.clearFailures();
    EXPECT_TRUE(call()) << int(op);
  }
}

TEST(HeadlessKeyboard, SetKeysShowUntilClearedAndAClickOnlyLendsItsKeys) {
  HeadlessWindowSystem ws;
  Proc proc;
  ASSERT_TRUE(ws.registerWindowClass({"C", &proc, nullptr, nullptr, nullptr, 0}));
  Window w = ws.createWindow({"C", "", 0, 0, 0, 200, 100, nullptr});
  const ToolbarButton button{0, 1042, TOOLBUTTON_ENABLED, TOOLSTYLE_BUTTON, {0, 0}, 0, 0};
  Window toolbar = ws.createToolbar({w, 103, 0, nullptr, 1, 16, 16, &button, 1, 0, 0});
  ws.setKeyDown(KEY_ALT, true);
  uint8_t during[256] = {}, after[256] = {};
  proc.react = [&](Window, WindowEvent& e) -> long {
    // The state is copied while the command is being handled, the one moment when the click's keys
    // are in force.
    if (e.kind == EventKind::Command) ws.getKeyboardState(during);
    return 1;
  };
  ws.clickToolbarButton(toolbar, 1042, MOUSE_SHIFT);
  ASSERT_TRUE(ws.getKeyboardState(after));
  EXPECT_EQ(during[KEY_SHIFT], KEY_DOWN);
  // The click's keys replace the set ones instead of joining them: Alt was down before and is down
  // again afterwards, but not during the click.
  EXPECT_EQ(during[KEY_ALT], 0);
  EXPECT_EQ(after[KEY_SHIFT], 0);
  EXPECT_EQ(after[KEY_ALT], KEY_DOWN);
  ws.setKeyDown(KEY_ALT, false);
  ASSERT_TRUE(ws.getKeyboardState(after));
  EXPECT_EQ(after[KEY_ALT], 0);
}

TEST(HeadlessPaint, HiddenWindowsKeepTheirMarksUntilShownAndMarksJoinIntoOneBox) {
  HeadlessWindowSystem ws;
  Proc proc;
  ASSERT_TRUE(ws.registerWindowClass({"C", &proc, nullptr, nullptr, nullptr, 0}));
  Window w = ws.createWindow({"C", "", 0, 0, 0, 200, 100, nullptr});
  const Rect a{10, 10, 20, 20}, b{50, 5, 300, 15};
  ws.invalidateRect(w, &a, false);
  ws.invalidateRect(w, &b, false);
  Rect marked = ws.invalidRegion(w);
  EXPECT_EQ(marked.left, 10);
  EXPECT_EQ(marked.top, 5);
  // The joined box would reach 300, but it is cut at the client width of 200. Its top of 5 comes
  // from b and its bottom of 20 from a.
  EXPECT_EQ(marked.right, 200);
  EXPECT_EQ(marked.bottom, 20);
  // Both ways of asking for a paint are tried while the window is still hidden; neither may
  // deliver one or lose the mark.
  ws.updateWindow(w);
  ws.deliverPendingPaints();
  EXPECT_EQ(proc.paints, 0);

  ws.showWindow(w, true);
  ws.deliverPendingPaints();
  // Two marks give one paint, since they were joined into one box.
  EXPECT_EQ(proc.paints, 1);
  EXPECT_EQ(ws.paintCount(w), 1);
  // Delivering the paint clears the mark although the handler does nothing about it, so the next
  // delivery has nothing to send.
  EXPECT_EQ(ws.invalidRegion(w).right, 0);
  ws.deliverPendingPaints();
  EXPECT_EQ(proc.paints, 1);
}

}  // namespace
