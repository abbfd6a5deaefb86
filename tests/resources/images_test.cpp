/*
 * Checks the toolbar bitmap and the icon listed in SkelvaneResources(), found through a module
 * instance that the fixture builds anew for each test. The strip tests cut the bitmap into
 * 16-pixel squares and judge them against the strip's background index. Strip and icon number
 * their pixels differently: a strip pixel is a palette index from 0, while an icon pixel of 0 is
 * transparent. A lookup that returns null ends its test before anything is read through the
 * pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/resources.h"
#include "resources/resources.h"

using namespace skelvane;

namespace {

constexpr int IMAGE = 16;
constexpr int IMAGE_COUNT = 33;
// Toolbar positions that are gaps between button groups rather than buttons.
const std::set<int> SEPARATORS = {5, 12, 16, 23, 29};

class ImageResourceTest : public ::testing::Test {
 protected:
  platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};

  // Image i of the strip, row by row.
  static std::vector<uint8_t> image(const platform::BitmapResource& strip, int i) {
    std::vector<uint8_t> px;
    // Pixel (x, y) of image i lies at y * width + i * 16 + x: in the 528-wide strip, (3, 1) of
    // image 2 is pixel 528 + 32 + 3 = 563.
    for (int y = 0; y < IMAGE; ++y)
      for (int x = 0; x < IMAGE; ++x) px.push_back(strip.pixels[y * strip.width + i * IMAGE + x]);
    return px;
  }
};

TEST_F(ImageResourceTest, ToolbarStripHoldsThirtyThreeImagesInSixteenColours) {
  const platform::BitmapResource* strip = platform::findBitmap(&module, 104);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->width, 528);
  EXPECT_EQ(strip->height, 16);
  EXPECT_EQ(strip->width, IMAGE * IMAGE_COUNT);
  EXPECT_EQ(strip->colours, 16);
  ASSERT_NE(strip->palette, nullptr);
  ASSERT_NE(strip->pixels, nullptr);
  EXPECT_TRUE(std::equal(strip->palette, strip->palette + 16, platform::CURSOR_PALETTE_16));
  // The button face is the standard light grey, which toolbars replace by their own.
  ASSERT_GE(strip->background, 0);
  // Both bounds must hold before the index is used on the palette in the next check.
  ASSERT_LT(strip->background, strip->colours);
  EXPECT_EQ(strip->palette[strip->background], 0xC0C0C0u);
  for (int i = 0; i < strip->width * strip->height; ++i) ASSERT_LT(strip->pixels[i], strip->colours) << "pixel " << i;
  EXPECT_EQ(platform::findBitmap(&module, 103), nullptr);
}

TEST_F(ImageResourceTest, EveryButtonHasItsOwnPicture) {
  const platform::BitmapResource* strip = platform::findBitmap(&module, 104);
  ASSERT_NE(strip, nullptr);
  std::vector<std::vector<uint8_t>> pictures;
  for (int i = 0; i < IMAGE_COUNT; ++i) {
    if (SEPARATORS.count(i)) continue;
    SCOPED_TRACE("image " + std::to_string(i));
    std::vector<uint8_t> px = image(*strip, i);
    const int figure =
        static_cast<int>(std::count_if(px.begin(), px.end(), [&](uint8_t v) { return v != strip->background; }));
    // A figure on the face: enough ink to read, enough face to stand out.
    EXPECT_GE(figure, IMAGE * IMAGE / 8);
    // Of the 256 pixels, 32 to 224 may differ from the background.
    EXPECT_LE(figure, IMAGE * IMAGE * 7 / 8);
    for (size_t j = 0; j < pictures.size(); ++j) EXPECT_NE(px, pictures[j]) << "same as an earlier button";
    pictures.push_back(px);
  }
  // 33 slots less 5 separators leave 28 pictures.
  EXPECT_EQ(pictures.size(), size_t(IMAGE_COUNT) - SEPARATORS.size());
}

TEST_F(ImageResourceTest, SeparatorSlotsShowOnlyTheFace) {
  const platform::BitmapResource* strip = platform::findBitmap(&module, 104);
  ASSERT_NE(strip, nullptr);
  for (int i : SEPARATORS) {
    std::vector<uint8_t> px = image(*strip, i);
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [&](uint8_t v) { return v == strip->background; })) << "image " << i;
  }
}

TEST_F(ImageResourceTest, IconIsThirtyTwoSquareInSixteenColours) {
  const platform::IconResource* icon = platform::findIcon(&module, "SVE_ICON");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(icon->colours, 16);
  ASSERT_NE(icon->pixels, nullptr);
  std::set<int> used;
  int transparent = 0;
  for (int i = 0; i < 32 * 32; ++i) {
    // The bound is inclusive, unlike the strip's: value v means colour v - 1, so 16 is the last
    // colour.
    ASSERT_LE(icon->pixels[i], icon->colours) << "pixel " << i;
    if (icon->pixels[i] == 0)
      ++transparent;
    else
      used.insert(icon->pixels[i]);
  }
  EXPECT_GE(used.size(), 4u);
  // Shaped, not a square pasted on the title bar: the corners show through.
  EXPECT_GT(transparent, 0);
  // Top left, top right (31), bottom left (992) and bottom right (1023).
  for (int corner : {0, 31, 31 * 32, 32 * 32 - 1}) EXPECT_EQ(icon->pixels[corner], 0) << "corner " << corner;
  EXPECT_EQ(platform::findIcon(&module, "SVE"), nullptr);
}

}  // namespace
