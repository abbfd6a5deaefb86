#pragma once
// Qt images of the resource pictures and of drawing surfaces.
#include <QImage>

#include "platform/resources.h"
#include "platform/surface.h"

namespace platform {

// Image index of a bitmap strip of images side by side, each width × height;
// the bitmap's background entry becomes transparent. A null image when the
// image lies outside the strip.
QImage stripImage(const BitmapResource& bitmap, int index, int width, int height);

// A cursor or icon picture: 0 transparent, v > 0 entry v − 1 of the palette
// its colour count names. A null image when the picture is unusable.
QImage paletteImage(int width, int height, int colours, const uint8_t* pixels);

// The surface's pixels as an image over the same memory, without a copy:
// 0x00RRGGBB words are what Format_RGB32 reads. Valid while the surface lives
// and keeps its size.
QImage surfaceImage(const Surface& surface);

}  // namespace platform
