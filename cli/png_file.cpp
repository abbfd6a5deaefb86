/*
 * Checks a picture's size, encodes it with libpng into memory and then hands the finished bytes to
 * writeFileAtomically, so a failed encoding never reaches the target path. encode reports failure
 * as an empty vector, which writeRgbPng turns into a sentence.
 */
#include "cli/png_file.h"

#include <png.h>

#include "scene/files/atomic_file.h"
#include "scene/files/one_line.h"

namespace cli {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// Given because libpng, when passed a null flush function, falls back on its own, which would
// treat the vector as a FILE.
void noFlush(png_structp) {}

// The picture as PNG bytes; empty when libpng fails.
std::vector<uint8_t> encode(const std::vector<uint8_t>& rgb, int w, int h) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  // libpng reports an error by jumping back to here; clearing out keeps a half-written picture
  // from passing as a whole one.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, appendBytes, noFlush);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(rgb.data() + size_t(y) * w * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::string writeRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  // encode reads height rows of width * 3 bytes straight from rgb, so the size must match exactly:
  // 2 x 2 pixels take 12 bytes.
  if (width < 1 || height < 1 || rgb.size() != size_t(width) * height * 3)
    return "picture " + scene::quote(path) + " has no pixels to write";
  const std::vector<uint8_t> bytes = encode(rgb, width, height);
  if (bytes.empty()) return "picture " + scene::quote(path) + " cannot be encoded as PNG";
  const std::string error = scene::writeFileAtomically(path, bytes);
  return error.empty() ? error : "picture " + scene::quote(path) + " cannot be written: " + error;
}

}  // namespace cli
