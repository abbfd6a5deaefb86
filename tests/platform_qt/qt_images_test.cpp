// Qt-only: the images the backend makes from resource pictures — cursors with
// their hot spots, the window icon, the toolbar's button icons — keep every
// pixel's colour and transparency.
#include <gtest/gtest.h>

#include <QCursor>
#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "platform/qt/qt_windowsystem.h"
#include "platform/resources.h"

namespace {

using platform::Window;

// A 32 × 32 picture in which pixel (x, y) has value (x + 3y) % (colours + 1): every value, 0 included, appears.
struct Picture {
  // Adding 3 for each row makes neighbouring rows differ, so swapped axes or a shifted row would
  // show. With 16 colours the divisor is 17: pixel (4, 4) has 16, the last palette entry, and
  // pixel (5, 4) has 17 % 17 = 0, which is transparent.
  explicit Picture(int colours) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pixels[y * 32 + x] = static_cast<uint8_t>((x + 3 * y) % (colours + 1));
  }
  std::array<uint8_t, 32 * 32> pixels{};
};

// The colour a picture value must show as: 0 transparent, v entry v − 1 of the palette, opaque.
QRgb expected(int value, int colours) {
  if (value == 0) return 0;
  // Picture values are one higher than palette positions, so value 1 is entry 0. Any count other
  // than 2 is read from the 16-colour palette.
  const uint32_t* palette = colours == 2 ? platform::CURSOR_PALETTE_2 : platform::CURSOR_PALETTE_16;
  return 0xFF000000u | palette[value - 1];
}

void expectPicture(const QImage& shown, const Picture& picture, int colours) {
  // A failed ASSERT leaves only this helper, not the test that called it. It is needed here
  // because the loops below read 32 × 32 pixels.
  ASSERT_EQ(shown.size(), QSize(32, 32));
  const QImage argb = shown.convertToFormat(QImage::Format_ARGB32);
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb want = expected(picture.pixels[y * 32 + x], colours);
      const QRgb got = argb.pixel(x, y);
      // Where the picture is transparent only the alpha is compared, since the colour under a zero
      // alpha is never seen. Elsewhere all four channels must match.
      const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
      // The first five wrong pixels are reported one by one; the rest are only counted, so a
      // completely wrong image does not flood the output.
      if (!same && wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " is " << got << " not " << want;
    }
  EXPECT_EQ(wrong, 0);
}

class QtImages : public ::testing::Test {
 protected:
  // Google Test makes a new fixture for each test, so cursors, classes and windows do not carry
  // over.
  platform::QtWindowSystem ws;
};

TEST_F(QtImages, CursorsKeepTheirPixelsAndHotSpots) {
  const struct {
    int colours, hotX, hotY;
  } cases[] = {{2, 16, 15}, {16, 13, 14}, {2, 0, 0}, {16, 31, 31}};
  // The cases cover both palettes and the extreme hot spots: 0, 0 and 31, 31 are the first and
  // last pixels of a 32 × 32 image.
  for (auto c : cases) {
    Picture picture(c.colours);
    const platform::CursorResource image{"IDC_TEST", 32, 32, c.colours, c.hotX, c.hotY, picture.pixels.data()};
    const QCursor* shape = ws.cursorShape(ws.createCursor(image));
    ASSERT_NE(shape, nullptr) << c.colours;
    EXPECT_EQ(shape->hotSpot(), QPoint(c.hotX, c.hotY)) << c.colours;
    expectPicture(shape->pixmap().toImage(), picture, c.colours);
  }
}

// Each image has a single fault and is otherwise well formed: no pixels, a colour count of 8 where
// cursors have 2 or 16, and a width of 0. Each must give null.
TEST_F(QtImages, UnusableCursorImagesMakeNoCursor) {
  Picture picture(16);
  const platform::CursorResource noPixels{"IDC_TEST", 32, 32, 16, 0, 0, nullptr};
  const platform::CursorResource oddPalette{"IDC_TEST", 32, 32, 8, 0, 0, picture.pixels.data()};
  const platform::CursorResource empty{"IDC_TEST", 0, 32, 16, 0, 0, picture.pixels.data()};
  for (const auto* image : {&noPixels, &oddPalette, &empty}) EXPECT_EQ(ws.createCursor(*image), nullptr);
}

TEST_F(QtImages, TheCurrentCursorShowsOverTheClientArea) {
  struct Handler : platform::WindowHandler {
    long handle(Window, platform::WindowEvent&) override { return 0; }
  } handler;
  ASSERT_TRUE(ws.registerWindowClass({"QtCursorClass", &handler, nullptr, nullptr, nullptr, 0}));
  Window w = ws.createWindow({"QtCursorClass", "Cursor", platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, 200, 150, nullptr});
  ASSERT_NE(w, nullptr);
  Picture picture(2);
  const platform::CursorResource image{"IDC_TEST", 32, 32, 2, 7, 9, picture.pixels.data()};
  platform::Cursor made = ws.createCursor(image);
  platform::Cursor arrow = ws.standardArrowCursor();
  // Every call gives a new handle for the arrow, so the one kept in arrow is the only one that
  // later comparisons can match.
  EXPECT_NE(arrow, ws.standardArrowCursor());

  // setCursor returns the cursor it replaces: null at first, then made when the arrow takes over.
  // The hot spot 7, 9 shows that it is this cursor the client widget carries.
  EXPECT_EQ(ws.setCursor(made), nullptr);
  EXPECT_EQ(ws.clientWidget(w)->cursor().hotSpot(), QPoint(7, 9));
  EXPECT_EQ(ws.setCursor(arrow), made);
  EXPECT_EQ(ws.clientWidget(w)->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(ws.getCursor(), arrow);
  ws.destroyWindow(w);
}

TEST_F(QtImages, TheClassIconBecomesTheWindowIcon) {
  Picture picture(16);
  const platform::IconResource icons[] = {{"TEST_ICON", 32, 32, 16, picture.pixels.data()}};
  // The other resource tables stay empty; the icon table and its count must be set together.
  platform::ResourceDirectory directory{nullptr, 0, nullptr, 0};
  directory.icons = icons;
  directory.iconCount = 1;
  platform::ModuleInstance module{"test", &directory};
  struct Handler : platform::WindowHandler {
    long handle(Window, platform::WindowEvent&) override { return 0; }
  } handler;
  // The class gives only the icon's name; the picture is found through the module's directory. It
  // is then read back from the window's widget, which shows that the class icon reached the
  // window.
  ASSERT_TRUE(ws.registerWindowClass({"QtIconClass", &handler, &module, "TEST_ICON", nullptr, 0}));
  Window w = ws.createWindow({"QtIconClass", "Icon", platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, 200, 150, nullptr});
  ASSERT_NE(w, nullptr);
  const QIcon icon = ws.widget(w)->windowIcon();
  ASSERT_FALSE(icon.isNull());
  expectPicture(icon.pixmap(32, 32).toImage(), picture, 16);
  ws.destroyWindow(w);
}

TEST_F(QtImages, ToolbarIconsAreCutFromTheStripWithTheBackgroundClear) {
  // Three 16 × 16 images; pixel value (x + y) % 5 over a palette of five, background entry 2.
  constexpr int WIDTH = 48, BACKGROUND = 2;
  // The three images lie side by side in rows of 48, so image i starts at column 16 × i. As 16 % 5
  // is 1, the pattern shifts by one from image to image, and cutting the wrong image would show.
  std::array<uint8_t, WIDTH * 16> pixels{};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < WIDTH; ++x) pixels[y * WIDTH + x] = static_cast<uint8_t>((x + y) % 5);
  // Strip values count from 0, unlike those of Picture: value 0 is an opaque colour here, and only
  // the background entry is clear.
  const uint32_t palette[5] = {0x102030, 0x405060, 0xC0C0C0, 0xFF0000, 0x00FF80};
  const platform::BitmapResource strip{104, WIDTH, 16, 5, palette, pixels.data(), BACKGROUND};
  // The buttons use images 2 and 1, in that order, so an icon chosen by the button's position
  // instead of its image number would be wrong.
  const platform::ToolbarButton buttons[] = {
      {2, 1042, platform::TOOLBUTTON_ENABLED, platform::TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
      {1, 1043, platform::TOOLBUTTON_ENABLED, platform::TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
  };
  struct Handler : platform::WindowHandler {
    long handle(Window, platform::WindowEvent&) override { return 0; }
  } handler;
  ASSERT_TRUE(ws.registerWindowClass({"QtToolbarClass", &handler, nullptr, nullptr, nullptr, 0}));
  Window w = ws.createWindow({"QtToolbarClass", "Toolbar", platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, 385, 200, nullptr});
  Window toolbar = ws.createToolbar({w, 103, 0, &strip, 3, 16, 16, buttons, 2, 0, 0});
  ASSERT_NE(toolbar, nullptr);
  for (const auto& b : buttons) {
    QToolButton* button = ws.toolbarButton(toolbar, b.command);
    ASSERT_NE(button, nullptr);
    const QImage icon = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // For image 2, pixel (0, 0) is strip column 32 with value 32 % 5 = 2, the background, and
        // must be clear. Pixel (1, 0) is column 33 with value 3 and must be opaque 0xFF0000.
        const int v = pixels[y * WIDTH + b.image * 16 + x];
        if (v == BACKGROUND)
          EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << b.image << ": " << x << "," << y;
        else
          EXPECT_EQ(icon.pixel(x, y), 0xFF000000u | palette[v]) << b.image << ": " << x << "," << y;
      }
  }
  ws.destroyWindow(w);
}

}  // namespace
