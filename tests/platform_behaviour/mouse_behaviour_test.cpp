// Mouse events: client positions and keys as delivered, and capture routing.
#include "behaviour_fixture.h"

namespace platform_test {
namespace {

using platform::Rect;

// Both windows share this style, and so the same frame, which the coordinate arithmetic in the
// capture test relies on.
constexpr unsigned STYLE = platform::WINDOW_OVERLAPPED_PLAIN | platform::WINDOW_SYSMENU;

class MouseBehaviour : public BehaviourTest {
 protected:
  void SetUp() override {
    a = makeWindow(STYLE, {0, 0, 300, 300});
    b = makeWindow(STYLE, {400, 100, 700, 400});
    ASSERT_TRUE(a && b);
    ws.showWindow(a, true);
    ws.showWindow(b, true);
    driver->processEvents();
    // Showing the windows may record events of its own; tests should see only what they send.
    handler.seen.clear();
  }

  std::vector<Recorder::Seen> mouseEvents() const {
    std::vector<Recorder::Seen> out;
    // Picks mouse events by a range of kinds, so it depends on the order of the EventKind
    // enumerators from MouseMove to RightUp.
    for (const Recorder::Seen& s : handler.seen)
      if (s.kind >= EventKind::MouseMove && s.kind <= EventKind::RightUp) out.push_back(s);
    return out;
  }

  Window a = nullptr, b = nullptr;
};

TEST_F(MouseBehaviour, EventsCarryTheirKindClientPositionAndKeys) {
  using namespace platform;
  const struct {
    EventKind kind;
    int x, y;
    unsigned keys;
  } cases[] = {{EventKind::MouseMove, 10, 20, 0},
               {EventKind::LeftDown, 11, 21, MOUSE_LEFT},
               {EventKind::MouseMove, 50, 60, MOUSE_LEFT | MOUSE_SHIFT},
               {EventKind::LeftUp, 51, 61, MOUSE_CONTROL},
               {EventKind::RightDown, 100, 5, MOUSE_RIGHT | MOUSE_CONTROL | MOUSE_SHIFT},
               {EventKind::RightUp, 101, 6, 0}};
  // All six events are sent before any is checked, so the comparison by index also proves that
  // they arrive in order and that none is lost or merged.
  for (auto c : cases) driver->mouse(a, c.kind, c.x, c.y, c.keys);
  driver->processEvents();
  std::vector<Recorder::Seen> seen = mouseEvents();
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].window, a) << i;
    EXPECT_EQ(seen[i].kind, cases[i].kind) << i;
    EXPECT_EQ(seen[i].x, cases[i].x) << i;
    EXPECT_EQ(seen[i].y, cases[i].y) << i;
    EXPECT_EQ(seen[i].keys, cases[i].keys) << i;
  }
}

TEST_F(MouseBehaviour, KeysHeldShowInTheKeyboardStateDuringTheEvent) {
  uint8_t keys[256] = {};
  // The keyboard state is read inside the handler because it has to hold while the event is being
  // delivered. If no LeftDown arrived, the array would stay zero and the shift check below would
  // fail.
  handler.react = [&](Window, WindowEvent& e) -> long {
    if (e.kind == EventKind::LeftDown) {
      EXPECT_TRUE(ws.getKeyboardState(keys));
    }
    return 1;
  };
  driver->mouse(a, EventKind::LeftDown, 5, 5, platform::MOUSE_LEFT | platform::MOUSE_SHIFT);
  driver->processEvents();
  // Only the KEY_DOWN bit is tested, so other bits in the entry do not matter.
  EXPECT_NE(keys[platform::KEY_SHIFT] & platform::KEY_DOWN, 0);
  EXPECT_EQ(keys[platform::KEY_CONTROL] & platform::KEY_DOWN, 0);
  EXPECT_EQ(keys[platform::KEY_ALT] & platform::KEY_DOWN, 0);
}

TEST_F(MouseBehaviour, CaptureRoutesEventsToTheCapturingWindowInItsOwnCoordinates) {
  ws.setCapture(a);
  EXPECT_EQ(ws.getCapture(), a);
  // Aimed at b while a holds the capture, so a must receive it, with the position converted to a's
  // client area.
  driver->mouse(b, EventKind::MouseMove, 10, 20, platform::MOUSE_LEFT);
  driver->processEvents();

  // Both windows have the same frame, so their client areas lie as far apart as their outer rectangles.
  Rect ra{}, rb{};
  ASSERT_TRUE(ws.getWindowRect(a, ra));
  ASSERT_TRUE(ws.getWindowRect(b, rb));
  std::vector<Recorder::Seen> seen = mouseEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].window, a);
  // The position in b is shifted by the distance between the windows. If they stand where SetUp
  // asked, at (0, 0) and (400, 100), the point (10, 20) in b arrives as (410, 120). The real
  // rectangles are used in case they were placed elsewhere.
  EXPECT_EQ(seen[0].x, 10 + rb.left - ra.left);
  EXPECT_EQ(seen[0].y, 20 + rb.top - ra.top);

  ws.releaseCapture();
  EXPECT_EQ(ws.getCapture(), nullptr);
  handler.seen.clear();
  // With the capture released, the same point goes to b again, unshifted.
  driver->mouse(b, EventKind::LeftUp, 10, 20, 0);
  driver->processEvents();
  seen = mouseEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].window, b);
  EXPECT_EQ(seen[0].x, 10);
  EXPECT_EQ(seen[0].y, 20);
}

}  // namespace
}  // namespace platform_test
