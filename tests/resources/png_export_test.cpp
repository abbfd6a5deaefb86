// Writes the toolbar strip and the icon as PNG files for people to look at:
// set SKELVANE_RESOURCE_PNG_DIR to a folder and run this test.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "resources/resources.h"

using namespace skelvane;

namespace {

constexpr int SCALE = 4;

// An RGBA image; each source pixel becomes a SCALE × SCALE block.
struct Rgba {
  int width = 0, height = 0;
  std::vector<png_byte> bytes;

  Rgba(int w, int h) : width(w * SCALE), height(h * SCALE), bytes(size_t(width) * height * 4) {}

  void put(int x, int y, uint32_t rgb, bool opaque) {
    for (int dy = 0; dy < SCALE; ++dy)
      for (int dx = 0; dx < SCALE; ++dx) {
        png_byte* p = &bytes[(size_t(y * SCALE + dy) * width + x * SCALE + dx) * 4];
        p[0] = png_byte(rgb >> 16), p[1] = png_byte(rgb >> 8), p[2] = png_byte(rgb), p[3] = opaque ? 255 : 0;
      }
  }

  bool write(const std::filesystem::path& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
  }
};

// The RGBA pixels of the PNG file at path; empty when it cannot be read.
std::vector<png_byte> readPng(const std::filesystem::path& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  width = int(image.width), height = int(image.height);
  return bytes;
}

// Writes the picture and checks that the file holds it exactly.
void writeAndReadBack(const Rgba& picture, const std::filesystem::path& path) {
  ASSERT_TRUE(picture.write(path)) << path;
  int width = 0, height = 0;
  EXPECT_EQ(readPng(path, width, height), picture.bytes) << path;
  EXPECT_EQ(width, picture.width);
  EXPECT_EQ(height, picture.height);
}

TEST(ResourcePngTest, WritesToolbarStripAndIcon) {
  const char* dir = std::getenv("SKELVANE_RESOURCE_PNG_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "set SKELVANE_RESOURCE_PNG_DIR to write the pictures";
  const std::filesystem::path folder(dir);
  std::filesystem::create_directories(folder);
  platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};

  const platform::BitmapResource* strip = platform::findBitmap(&module, 104);
  ASSERT_NE(strip, nullptr);
  Rgba toolbar(strip->width, strip->height);
  for (int y = 0; y < strip->height; ++y)
    for (int x = 0; x < strip->width; ++x) toolbar.put(x, y, strip->palette[strip->pixels[y * strip->width + x]], true);
  EXPECT_EQ(toolbar.width, 528 * SCALE);
  writeAndReadBack(toolbar, folder / "toolbar_104.png");

  const platform::IconResource* icon = platform::findIcon(&module, "SVE_ICON");
  ASSERT_NE(icon, nullptr);
  Rgba emblem(icon->width, icon->height);
  for (int y = 0; y < icon->height; ++y)
    for (int x = 0; x < icon->width; ++x) {
      const uint8_t v = icon->pixels[y * icon->width + x];
      emblem.put(x, y, v ? platform::CURSOR_PALETTE_16[v - 1] : 0, v != 0);
    }
  EXPECT_EQ(emblem.width, 32 * SCALE);
  writeAndReadBack(emblem, folder / "icon_sve.png");
}

}  // namespace
