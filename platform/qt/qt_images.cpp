/*
 * Turns palette-indexed pictures into new ARGB images whose pixels are either opaque or fully
 * transparent, and wraps a surface's memory as an image that only borrows it.
 */
#include "platform/qt/qt_images.h"

namespace platform {

QImage stripImage(const BitmapResource& bitmap, int index, int width, int height) {
  const int left = index * width;
  // With width 16, index 2 starts at column 32, so the strip must be at least 48 wide.
  if (!bitmap.pixels || !bitmap.palette || index < 0 || width <= 0 || height <= 0 ||
      left + width > bitmap.width || height > bitmap.height)
    return {};
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = bitmap.pixels[y * bitmap.width + left + x];
      // An index past the palette's end turns transparent instead of being looked up.
      const bool clear = v == bitmap.background || v >= bitmap.colours;
      image.setPixel(x, y, clear ? 0u : 0xFF000000u | bitmap.palette[v]);
    }
  return image;
}

QImage paletteImage(int width, int height, int colours, const uint8_t* pixels) {
  if (!pixels || width <= 0 || height <= 0 || (colours != 2 && colours != 16)) return {};
  const uint32_t* palette = colours == 2 ? CURSOR_PALETTE_2 : CURSOR_PALETTE_16;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = pixels[y * width + x];
      // With 16 colours, 1 to 16 read entries 0 to 15; 0 and anything above 16 are transparent.
      image.setPixel(x, y, v == 0 || v > colours ? 0u : 0xFF000000u | palette[v - 1]);
    }
  return image;
}

QImage surfaceImage(const Surface& surface) {
  // The stride counts pixels, while QImage wants bytes per line.
  return QImage(reinterpret_cast<const uchar*>(surface.pixels()), surface.width(), surface.height(),
                surface.stride() * static_cast<qsizetype>(sizeof(Colour)), QImage::Format_RGB32);
}

}  // namespace platform
