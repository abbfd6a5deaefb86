// Top-level windows: classes, creation and destruction, closing, titles,
// visibility, enabling and activation.
#include "behaviour_fixture.h"

namespace platform_test {
namespace {

using platform::Rect;

// Windows made with this style start hidden and enabled; ShowAndEnableAreKeptPerWindow checks both
// before it changes either.
constexpr unsigned PLAIN = platform::WINDOW_OVERLAPPED_PLAIN | platform::WINDOW_SYSMENU;

using WindowBehaviour = BehaviourTest;

TEST_F(WindowBehaviour, AClassRegistersOnceAndOnlyRegisteredClassesMakeWindows) {
  std::string name = freshClassName();
  EXPECT_FALSE(ws.isWindowClassRegistered(name.c_str()));
  EXPECT_TRUE(ws.registerWindowClass(windowClass(name)));
  EXPECT_TRUE(ws.isWindowClassRegistered(name.c_str()));
  EXPECT_FALSE(ws.registerWindowClass(windowClass(name)));

  // This second fresh name is never registered, so creation must give null. The handler must not
  // have seen an event either: a failed creation may not leave a Create without a window.
  EXPECT_EQ(makeWindowOf(freshClassName(), PLAIN, {10, 10, 200, 200}), nullptr);
  EXPECT_TRUE(handler.seen.empty());
  EXPECT_NE(makeWindowOf(name, PLAIN, {10, 10, 200, 200}), nullptr);
}

// The handler runs inside makeWindowOf, before w has its value. It therefore notes what it finds
// in locals, and the checks come after the call returns.
TEST_F(WindowBehaviour, CreateArrivesBeforeCreateWindowReturns) {
  std::string name = freshClassName();
  ASSERT_TRUE(ws.registerWindowClass(windowClass(name)));
  Window seenInCreate = nullptr;
  bool existed = false;
  std::string title;
  handler.react = [&](Window w, WindowEvent& e) -> long {
    if (e.kind != EventKind::Create) return 0;
    seenInCreate = w;
    // Asked from inside Create: the handle must already count as a window and already carry its
    // title, although the caller has not been given it yet.
    existed = ws.isWindow(w);
    title = textOf(w);
    return 1;
  };
  Window w = makeWindowOf(name, PLAIN, {20, 30, 320, 230}, nullptr, "Influence Editor");
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(handler.seen.empty());
  EXPECT_EQ(handler.seen.front().kind, EventKind::Create);
  EXPECT_EQ(seenInCreate, w);
  EXPECT_TRUE(existed);
  EXPECT_EQ(title, "Influence Editor");
  // The front of the list proves that Create came first, and this count proves that it came once.
  EXPECT_EQ(handler.of(EventKind::Create).size(), 1u);
}

// Ownership is a chain, top to owned to ownedByOwned, so one destroyWindow on top must take all
// three, the deepest first. The unrelated window has no owner and must outlive them.
TEST_F(WindowBehaviour, DestroyTakesOwnedWindowsFirstAndDeliversDestroyWhileTheWindowExists) {
  Window top = makeWindow(PLAIN, {0, 0, 300, 300});
  std::string name = freshClassName();
  ASSERT_TRUE(ws.registerWindowClass(windowClass(name)));
  Window owned = makeWindowOf(name, PLAIN, {50, 50, 200, 200}, top);
  Window ownedByOwned = makeWindowOf(name, PLAIN, {60, 60, 150, 150}, owned);
  Window unrelated = makeWindowOf(name, PLAIN, {400, 0, 500, 100});
  ASSERT_TRUE(top && owned && ownedByOwned && unrelated);

  std::vector<bool> existedDuringDestroy;
  handler.react = [&](Window w, WindowEvent& e) -> long {
    // isWindow is asked during the event, because a handler may still use its handle in Destroy.
    // Once destroyWindow has returned, the same question must give false.
    if (e.kind == EventKind::Destroy) existedDuringDestroy.push_back(ws.isWindow(w));
    return 0;
  };
  EXPECT_TRUE(ws.destroyWindow(top));
  EXPECT_EQ(handler.windowsOf(EventKind::Destroy), (std::vector<Window>{ownedByOwned, owned, top}));
  EXPECT_EQ(existedDuringDestroy, (std::vector<bool>{true, true, true}));
  for (Window gone : {top, owned, ownedByOwned}) EXPECT_FALSE(ws.isWindow(gone));
  EXPECT_TRUE(ws.isWindow(unrelated));
  // A second destroy of the same handle reports failure.
  EXPECT_FALSE(ws.destroyWindow(top));
}

// An answer of 0 to Close lets the window be destroyed, and 1 keeps it. Close must arrive once in
// either case, and Destroy only in the first.
TEST_F(WindowBehaviour, CloseRequestDestroysUnlessTheHandlerTakesIt) {
  struct Case {
    long answer;
    bool survives;
  };
  for (Case c : {Case{0, false}, Case{1, true}}) {
    // Both rounds share one handler, so the first round's events are dropped before the second
    // round counts its own.
    handler.seen.clear();
    Window w = makeWindow(PLAIN, {0, 0, 200, 100});
    handler.react = [&](Window, WindowEvent& e) -> long { return e.kind == EventKind::Close ? c.answer : 0; };
    driver->requestClose(w);
    driver->processEvents();
    EXPECT_EQ(handler.of(EventKind::Close).size(), 1u) << c.answer;
    EXPECT_EQ(ws.isWindow(w), c.survives) << c.answer;
    EXPECT_EQ(handler.of(EventKind::Destroy).size(), c.survives ? 0u : 1u) << c.answer;
  }
}

TEST_F(WindowBehaviour, TitleIsSetAndReadBackCutToTheBuffer) {
  Window w = makeWindow(PLAIN, {0, 0, 200, 100});
  EXPECT_EQ(textOf(w), "Behaviour");
  EXPECT_TRUE(ws.setWindowText(w, "Influence Editor"));
  EXPECT_EQ(textOf(w), "Influence Editor");

  // Five bytes hold four characters and the terminating zero: "Influence Editor" comes back as
  // "Infl", and the result 4 does not count the zero.
  char small[5] = "xxxx";
  EXPECT_EQ(ws.getWindowText(w, small, sizeof small), 4);
  EXPECT_STREQ(small, "Infl");

  ws.destroyWindow(w);
  // Filled beforehand, so that the empty string found afterwards must have been written by the
  // call.
  char gone[8] = "left";
  EXPECT_EQ(ws.getWindowText(w, gone, sizeof gone), 0);
  EXPECT_STREQ(gone, "");
  EXPECT_FALSE(ws.setWindowText(w, "x"));
}

TEST_F(WindowBehaviour, ShowAndEnableAreKeptPerWindow) {
  Window a = makeWindow(PLAIN, {0, 0, 200, 100});
  Window b = makeWindow(PLAIN, {300, 0, 500, 100});
  EXPECT_FALSE(ws.isWindowVisible(a));
  EXPECT_TRUE(ws.isWindowEnabled(a));

  ws.showWindow(a, true);
  driver->processEvents();
  EXPECT_TRUE(ws.isWindowVisible(a));
  // The second window shows that the state belongs to one handle: showing a must leave b hidden,
  // and disabling b must leave a enabled.
  EXPECT_FALSE(ws.isWindowVisible(b));
  ws.showWindow(a, false);
  driver->processEvents();
  EXPECT_FALSE(ws.isWindowVisible(a));

  ws.enableWindow(b, false);
  EXPECT_FALSE(ws.isWindowEnabled(b));
  EXPECT_TRUE(ws.isWindowEnabled(a));
  ws.enableWindow(b, true);
  EXPECT_TRUE(ws.isWindowEnabled(b));
}

TEST_F(WindowBehaviour, ActivationDeactivatesThePreviousWindowFirst) {
  Window a = makeWindow(PLAIN, {0, 0, 200, 100});
  Window b = makeWindow(PLAIN, {300, 0, 500, 100});
  ws.showWindow(a, true);
  ws.showWindow(b, true);
  ws.setForegroundWindow(a);
  driver->processEvents();
  // Showing the windows and bringing a forward cause activations of their own. They are dropped
  // here, so that the two counted below belong to the change from a to b.
  handler.seen.clear();

  ws.setForegroundWindow(b);
  driver->processEvents();
  std::vector<Recorder::Seen> activations = handler.of(EventKind::Activate);
  ASSERT_EQ(activations.size(), 2u);
  // Order matters as well as number: a must hear that it lost activation before b hears that it
  // gained it.
  EXPECT_EQ(activations[0].window, a);
  EXPECT_FALSE(activations[0].activating);
  EXPECT_EQ(activations[1].window, b);
  EXPECT_TRUE(activations[1].activating);
}

TEST_F(WindowBehaviour, OuterRectangleFollowsCreateAndMove) {
  // The rectangle gives edges, not a size: 425 − 40 makes the width 385, and 475 − 50 makes the
  // height 425.
  Window w = makeWindow(PLAIN, {40, 50, 425, 475});
  Rect r{};
  ASSERT_TRUE(ws.getWindowRect(w, r));
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 385);
  EXPECT_EQ(r.bottom - r.top, 425);

  // moveWindow takes a position and a size, unlike the rectangle above, so the right edge is 100 +
  // 300 = 400 and the bottom edge 120 + 200 = 320.
  ASSERT_TRUE(ws.moveWindow(w, 100, 120, 300, 200));
  ASSERT_TRUE(ws.getWindowRect(w, r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 320);

  // The client rectangle is in its own coordinates and starts at 0, 0. The frame's thickness
  // differs between backends, so the size is only bounded by the outer 300 × 200.
  Rect client{};
  ASSERT_TRUE(ws.getClientRect(w, client));
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_GT(client.right, 0);
  EXPECT_GT(client.bottom, 0);
  EXPECT_LE(client.right, 300);
  EXPECT_LE(client.bottom, 200);
}

TEST_F(WindowBehaviour, ScreenAndKeyboardCanBeRead) {
  platform::Size screen = ws.screenSize();
  EXPECT_GT(screen.width, 0);
  EXPECT_GT(screen.height, 0);
  uint8_t keys[256];
  // A nonzero fill, so that an array the call never wrote cannot pass as a keyboard with no key
  // down.
  std::fill(std::begin(keys), std::end(keys), 0xAA);
  ASSERT_TRUE(ws.getKeyboardState(keys));
  for (int key : {platform::KEY_SHIFT, platform::KEY_CONTROL, platform::KEY_ALT})
    EXPECT_EQ(keys[key] & platform::KEY_DOWN, 0) << key;
}

}  // namespace
}  // namespace platform_test
