// Qt-only: the back buffer reaches the screen without a conversion — the
// surface's image is its own memory, and what the client widget paints is
// the surface's pixels exactly.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/qt/qt_images.h"
#include "platform/qt/qt_windowsystem.h"
#include "platform/surface.h"

namespace {

using platform::Window;

// The image must be a view of the surface, not a copy. Equal addresses show that, and so do pixels
// drawn after the image was made.
TEST(QtSurfaceImage, SharesTheSurfacesMemory) {
  platform::Surface surface(40, 30);
  const QImage image = platform::surfaceImage(surface);
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(image.size(), QSize(40, 30));
  // constBits is used because bits() could detach the image, which would give it a copy and
  // another address.
  EXPECT_EQ(reinterpret_cast<const void*>(image.constBits()), reinterpret_cast<const void*>(surface.pixels()));
  // The stride counts pixels, and each takes four bytes in this format.
  EXPECT_EQ(image.bytesPerLine(), surface.stride() * 4);
  // Drawn after the image was made, and seen through it.
  surface.setPixel(12, 7, 0x123456);
  surface.fillRect({30, 20, 35, 25}, 0xFEDCBA);
  // The top byte of an RGB32 pixel carries no colour, so only the lower 24 bits are compared. The
  // point (32, 22) read next lies inside the filled rectangle.
  EXPECT_EQ(image.pixel(12, 7) & 0xFFFFFFu, 0x123456u);
  EXPECT_EQ(image.pixel(32, 22) & 0xFFFFFFu, 0xFEDCBAu);
}

TEST(QtSurfaceImage, TheClientShowsTheCopiedPixelsExactly) {
  struct Handler : platform::WindowHandler {
    long handle(Window, platform::WindowEvent&) override { return 0; }
  } handler;
  platform::QtWindowSystem ws;
  ASSERT_TRUE(ws.registerWindowClass({"QtCopyClass", &handler, nullptr, nullptr, nullptr, 0x404040}));
  Window w = ws.createWindow({"QtCopyClass", "Copy", platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, 160, 120, nullptr});
  ASSERT_NE(w, nullptr);
  ws.showWindow(w, true);
  platform::WindowContext* dc = ws.getWindowContext(w);
  platform::MemoryContext* mc = ws.createMemoryContext(dc);
  platform::Bitmap* bitmap = ws.createCompatibleBitmap(dc, 160, 120);
  ASSERT_TRUE(ws.selectBitmap(mc, bitmap));
  // The window's context is needed only to make the compatible objects; the copy below names the
  // window itself.
  ws.releaseWindowContext(w, dc);
  platform::Surface& s = *ws.memorySurface(mc);
  // Colours with every byte value class: dark, light, odd bits.
  s.fillRect({0, 0, 160, 120}, 0x010203);
  s.selectPen(0xFF00FF);
  s.selectBrush(platform::solidBrush(0x7F8081));
  s.ellipse(10, 10, 90, 70);
  s.moveTo(0, 119);
  s.lineTo(159, 0);
  s.invertRect({40, 30, 120, 100});

  // The bitmap is as large as the whole window, so it covers the client area, and the comparison
  // stops at the client's edges.
  platform::Rect client{};
  ASSERT_TRUE(ws.getClientRect(w, client));
  ASSERT_TRUE(ws.copyToWindow(w, 0, 0, 160, 120, mc, 0, 0));
  const QImage kept = *ws.clientImage(w);
  const QImage painted = ws.clientWidget(w)->grab().toImage();
  // The sizes must agree before pixels are compared; a grab at another device pixel ratio would
  // have more pixels than the client area has units.
  ASSERT_EQ(painted.size(), QSize(client.right, client.bottom));
  int wrong = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      const uint32_t want = s.pixel(x, y);
      // Two results are checked against the surface: the image the backend keeps, and what the
      // widget really paints. A pixel wrong in either counts once.
      if ((kept.pixel(x, y) & 0xFFFFFFu) != want || (painted.pixel(x, y) & 0xFFFFFFu) != want) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  ws.deleteMemoryContext(mc);
  ws.deleteBitmap(bitmap);
  ws.destroyWindow(w);
}

}  // namespace
