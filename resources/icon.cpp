/*
 * Turns a 32 by 32 text picture into palette bytes while compiling and hands them out as the
 * module's single icon resource. The characters are checked and mapped through the pixel art
 * helpers, so the icon is edited by changing the picture's text. No drawing happens at run time.
 */
#include <array>
#include <cstdint>
#include <string_view>

#include "resources/pixel_art.h"
#include "resources/resources.h"

namespace skelvane {

namespace {

constexpr int SIZE = 32;

// The Influence Editor's emblem: a bone lying over a wire mesh, three of the
// mesh's vertices selected. '.' is transparent.
constexpr std::array<std::string_view, SIZE> PICTURE = {
    "................................",
    ".##############################.",
    ".#cccccccccccccccccccc##cccccc#.",
    ".#ctttttcctttttcctttt#ww#tttcc#.",
    ".#cttttctcttttctcttt#wwww#tctc#.",
    ".#ctttcttctttcttctt#wwwww#cttc#.",
    ".#cttctttcttctttctt#wwwwww##tc#.",
    ".#ctcttttctcttttctct#wwwwwww#c#.",
    ".#cctttttcctttttcctt#wwwwwwww##.",
    ".#ccccccccccccccccc#wwwwwwwww##.",
    ".#ctttttcctttttcct#wwwwwwwww#c#.",
    ".#cttttctcttttctc#wwwww##ww#tc#.",
    ".#ctttcttctttctt#wwwww#ct##ttc#.",
    ".#cttctttcttctt#wwwww#tcttcttc#.",
    ".#ctcttttctctt#wwwww#ttctctttc#.",
    ".#cctttttcctt#wwwww#ttrrrttttc#.",
    ".#cccccccccc#wwwww#cccrrrccccc#.",
    ".#ctttttcct#wwwww#ttttrrrtttcc#.",
    ".#cttttctc#wwwww#ttttctctttctc#.",
    ".#ctt##tt#wwwww#ctttcttcttcttc#.",
    ".#ct#ww##wwwww#tcttctttcttcttc#.",
    ".#c#wwwwwwwww#ttctcttttctctttc#.",
    ".##wwwwwwwww#ttrrrttttrrrttttc#.",
    ".##wwwwwwww#cccrrrccccrrrccccc#.",
    ".#c#wwwwwww#tttrrrttttrrrtttcc#.",
    ".#ct##wwwwww#tctcttttctctttctc#.",
    ".#cttc#wwwww#cttcttccttcttcttc#.",
    ".#ctct#wwww#ttttctcttttctctttc#.",
    ".#ccttt#ww#tttttcctttttccttttc#.",
    ".#cccccc##cccccccccccccccccccc#.",
    ".##############################.",
    "................................",
};

using Pixels = std::array<uint8_t, SIZE * SIZE>;

// Icon pixels are palette entry + 1, 0 transparent.
constexpr Pixels drawIcon() {
  // Must come before the loop, which indexes every row up to SIZE. A row left out of PICTURE would
  // be an empty view and fail here too.
  pixelart::checkRows(PICTURE, SIZE);
  Pixels px{};
  // Rows are stored top to bottom without padding. Adding 1 moves '.' from -1 to 0, '#' from 0 to
  // 1 and 'w' from 15 to 16.
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) px[y * SIZE + x] = static_cast<uint8_t>(pixelart::colourIndex(PICTURE[y][x]) + 1);
  return px;
}

// Being constexpr forces drawIcon to run in the compiler, and gives the pixels static storage for
// the pointer kept in ICONS.
constexpr Pixels ICON = drawIcon();

constexpr platform::IconResource ICONS[] = {
    {"SVE_ICON", SIZE, SIZE, 16, ICON.data()},
};

}  // namespace

std::span<const platform::IconResource> iconImages() { return ICONS; }

}  // namespace skelvane
