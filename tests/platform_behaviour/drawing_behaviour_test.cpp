// The back-buffer path: a memory context with a bitmap drawn as a Surface,
// copied to a window, which then shows those pixels; and Paint events for
// marked regions.
#include "behaviour_fixture.h"
#include "platform/surface.h"

namespace platform_test {
namespace {

using platform::Rect;
using platform::Surface;

// Differs from the colours drawScene uses, so a window pixel that still has this value was not
// reached by a copy.
constexpr uint32_t BACKGROUND = 0x203040;
constexpr int BUFFER_WIDTH = 40, BUFFER_HEIGHT = 30;

// Each test starts with a visible, already painted window and a memory context whose selected
// bitmap can be drawn on through surface. Drawing there changes nothing in the window until
// copyToWindow is called.
class DrawingBehaviour : public BehaviourTest {
 protected:
  void SetUp() override {
    window = makeWindow(platform::WINDOW_OVERLAPPED_PLAIN | platform::WINDOW_SYSMENU, {50, 50, 350, 300}, nullptr,
                        BACKGROUND);
    ASSERT_NE(window, nullptr);
    // Showing, updating and processing events here gets the first painting out of the way, so that
    // it is not mixed up with the paints the tests count.
    ws.showWindow(window, true);
    driver->processEvents();
    ws.updateWindow(window);
    driver->processEvents();

    dc = ws.getWindowContext(window);
    ASSERT_NE(dc, nullptr);
    mc = ws.createMemoryContext(dc);
    ASSERT_NE(mc, nullptr);
    bitmap = ws.createCompatibleBitmap(dc, BUFFER_WIDTH, BUFFER_HEIGHT);
    ASSERT_NE(bitmap, nullptr);
    // A memory context has no surface until a bitmap is selected into it, so the pointer must be
    // fetched after selectBitmap.
    EXPECT_EQ(ws.memorySurface(mc), nullptr);
    ASSERT_TRUE(ws.selectBitmap(mc, bitmap));
    surface = ws.memorySurface(mc);
    ASSERT_NE(surface, nullptr);
  }

  void TearDown() override {
    // The memory context goes first, so the bitmap is no longer selected anywhere when it is
    // deleted. The window's context is released before the base class tears down.
    ws.deleteMemoryContext(mc);
    ws.deleteBitmap(bitmap);
    ws.releaseWindowContext(window, dc);
    BehaviourTest::TearDown();
  }

  // A drawing with every kind of operation on it.
  void drawScene() {
    // Covers the whole buffer first, so every pixel has a known value before the copies are
    // compared.
    surface->fillRect({0, 0, BUFFER_WIDTH, BUFFER_HEIGHT}, 0xFFFFFF);
    surface->selectPen(0x0000FF);
    surface->moveTo(2, 3);
    surface->lineTo(37, 20);
    surface->selectBrush(platform::solidBrush(0x00FF00));
    surface->ellipse(5, 10, 25, 28);
    // The last pixel of the 40 x 30 buffer; a copy one column or row short would miss it.
    surface->setPixel(39, 29, 0xFF0000);
    // Lies over plain white, clear of the line and the ellipse, so its pixels turn from 0xFFFFFF
    // to 0.
    surface->invertRect({30, 2, 38, 9});
  }

  // The count includes paints from before the test body, so tests compare it with an earlier
  // value.
  int paints() const { return int(handler.of(EventKind::Paint).size()); }

  Window window = nullptr;
  platform::WindowContext* dc = nullptr;
  platform::MemoryContext* mc = nullptr;
  platform::Bitmap* bitmap = nullptr;
  Surface* surface = nullptr;
};

TEST_F(DrawingBehaviour, WindowShowsThePixelsCopiedFromTheBackBuffer) {
  EXPECT_EQ(surface->width(), BUFFER_WIDTH);
  EXPECT_EQ(surface->height(), BUFFER_HEIGHT);
  EXPECT_EQ(driver->clientPixel(window, 3, 3), BACKGROUND);
  drawScene();
  ASSERT_TRUE(ws.copyToWindow(window, 0, 0, BUFFER_WIDTH, BUFFER_HEIGHT, mc, 0, 0));
  // A part of it once more, elsewhere.
  ASSERT_TRUE(ws.copyToWindow(window, 100, 60, 12, 9, mc, 20, 15));
  driver->processEvents();

  // ASSERT stops at the first wrong pixel instead of reporting up to 1200 of them.
  for (int y = 0; y < BUFFER_HEIGHT; ++y)
    for (int x = 0; x < BUFFER_WIDTH; ++x)
      ASSERT_EQ(driver->clientPixel(window, x, y), surface->pixel(x, y)) << x << ", " << y;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_EQ(driver->clientPixel(window, 100 + x, 60 + y), surface->pixel(20 + x, 15 + y)) << x << ", " << y;
  // Points just outside the two copies: right of and below the first, then left of, right of and
  // below the second, which covers x 100 to 111 and y 60 to 68.
  for (auto [x, y] : {std::pair{BUFFER_WIDTH, 0}, {0, BUFFER_HEIGHT}, {99, 60}, {112, 68}, {100, 69}})
    EXPECT_EQ(driver->clientPixel(window, x, y), BACKGROUND) << x << ", " << y;
}

TEST_F(DrawingBehaviour, MarkedRegionGivesExactlyOnePaintAndNothingMarkedNone) {
  int before = paints();
  // Nothing is marked at this point, so updating must not produce a Paint.
  ws.updateWindow(window);
  driver->processEvents();
  EXPECT_EQ(paints(), before);

  Rect part{5, 5, 20, 20};
  ws.invalidateRect(window, &part, false);
  // The second mark takes in the first. Both are still pending when the window is updated, so they
  // merge into one Paint.
  ws.invalidateRect(window, nullptr, true);
  ws.updateWindow(window);
  driver->processEvents();
  EXPECT_EQ(paints(), before + 1);
  // The Paint used up the mark, so a further update adds none.
  ws.updateWindow(window);
  driver->processEvents();
  EXPECT_EQ(paints(), before + 1);
}

TEST_F(DrawingBehaviour, PaintHandlerShowsTheBackBufferAndMarkingNeverErases) {
  // Paints from the back buffer alone, so what the window shows afterwards is whatever drawScene
  // left there.
  handler.react = [&](Window w, WindowEvent& e) -> long {
    if (e.kind != EventKind::Paint) return 0;
    ws.copyToWindow(w, 0, 0, BUFFER_WIDTH, BUFFER_HEIGHT, mc, 0, 0);
    return 1;
  };
  drawScene();
  ws.invalidateRect(window, nullptr, true);
  ws.updateWindow(window);
  driver->processEvents();
  EXPECT_EQ(driver->clientPixel(window, 39, 29), 0xFF0000u);
  // Inside the inverted rectangle, where white became 0.
  EXPECT_EQ(driver->clientPixel(window, 34, 5), 0x000000u);

  // Marked with erase but painted by nobody: the pixels stay.
  handler.react = nullptr;
  // Covers both pixels read below. Had marking with erase filled the corner, they would show
  // BACKGROUND instead of the scene.
  Rect corner{30, 20, 40, 30};
  ws.invalidateRect(window, &corner, true);
  ws.updateWindow(window);
  driver->processEvents();
  EXPECT_EQ(driver->clientPixel(window, 39, 29), 0xFF0000u);
  EXPECT_EQ(driver->clientPixel(window, 31, 21), surface->pixel(31, 21));
}

}  // namespace
}  // namespace platform_test
