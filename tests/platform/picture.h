#pragma once
// Surfaces as text pictures: one line per row, one character per pixel, so an
// expected drawing can be written down as it looks.
#include <string>

#include "platform/surface.h"

namespace picture {

constexpr platform::Colour PAPER = 0x000000;  // '.'
constexpr platform::Colour INK = 0xFFFFFF;    // '#'
constexpr platform::Colour FILL = 0x3366CC;   // 'o'

inline char glyph(platform::Colour c) {
  switch (c) {
    case PAPER: return '.';
    case INK: return '#';
    case FILL: return 'o';
    default: return '?';
  }
}

inline std::string of(const platform::Surface& s) {
  std::string text;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) text += glyph(s.pixel(x, y));
    text += '\n';
  }
  return text;
}

// A surface of the picture's size (rows end in '\n'), all paper, with an ink pen
// and a fill brush.
inline platform::Surface blankLike(const std::string& picture) {
  const int width = static_cast<int>(picture.find('\n'));
  int height = 0;
  for (char c : picture) height += c == '\n';
  platform::Surface s(width, height);
  s.selectPen(INK);
  s.selectBrush(platform::solidBrush(FILL));
  return s;
}

}  // namespace picture
