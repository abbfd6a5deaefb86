#pragma once
// Resources compiled into a module: strings and cursor images (dialogs,
// menus, bitmaps and icons join as the window system grows). A module makes
// them known through its exported resource directory; the host passes the
// module instance, which carries it, to the module's entry point.
#include <cstdint>
#include <string>

namespace platform {

struct StringResource {
  int id;
  const char* text;
};

// A 32 × 32 cursor image: one value per pixel, 0 transparent and v > 0 entry
// v − 1 of the palette; colours tells which palette the image uses (2 or 16).
struct CursorResource {
  const char* name;
  int width, height;
  int colours;
  int hotX, hotY;
  const uint8_t* pixels;  // width × height indices
};

// Cursor palettes as 0xRRGGBB: two colours black and white; sixteen the
// standard sixteen-colour set.
inline constexpr uint32_t CURSOR_PALETTE_2[2] = {0x000000, 0xFFFFFF};
inline constexpr uint32_t CURSOR_PALETTE_16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct ResourceDirectory {
  const StringResource* strings;
  int stringCount;
  const CursorResource* cursors;
  int cursorCount;
};

// A loaded module as the window system knows it.
struct ModuleInstance {
  std::string path;
  const ResourceDirectory* resources = nullptr;
};
using ModuleHandle = ModuleInstance*;

// Copies string id of the module's table into buf (size bytes, always
// terminated, cut to fit) and returns its length; 0 and "" when the module is
// none or has no such string.
int loadString(ModuleHandle module, int id, char* buf, int size);
// The module's cursor of that name, made by the installed backend; none when missing.
const CursorResource* findCursorResource(ModuleHandle module, const char* name);

}  // namespace platform
