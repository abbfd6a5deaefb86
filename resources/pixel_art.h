#pragma once
// Pictures written as text in the source, one character per pixel, so that
// they can be read, reviewed and changed where they are defined. Each
// character names one of the sixteen standard colours (CURSOR_PALETTE_16, in
// its order); '.' is the picture's background.
#include <array>
#include <cstddef>
#include <string_view>

namespace skelvane {

namespace pixelart {

//   '#' black   'm' maroon   'G' green   'o' olive
//   'n' navy    'p' purple   't' teal    's' silver
//   'g' grey    'r' red      'l' lime    'y' yellow
//   'b' blue    'M' magenta  'c' cyan    'w' white
inline constexpr std::string_view COLOURS = "#mGonptsgrlybMcw";
inline constexpr char BACKGROUND = '.';

// The palette index that c names, -1 for the background. Pictures are turned
// into pixels at compile time, where a throw is not a constant expression: a
// stray character or a short row stops the build.
constexpr int colourIndex(char c) {
  if (c == BACKGROUND) return -1;
  const size_t i = COLOURS.find(c);
  if (i == std::string_view::npos) throw "a picture uses a character that names no colour";
  return static_cast<int>(i);
}

// Rows of one picture; all must be width characters long.
template <size_t Height>
constexpr void checkRows(const std::array<std::string_view, Height>& rows, size_t width) {
  for (std::string_view row : rows)
    if (row.size() != width) throw "a picture row has the wrong width";
}

}  // namespace pixelart

}  // namespace skelvane
