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

// A 32 × 32 cursor image: one palette index per pixel, 0 transparent; colours
// tells how many palette entries the image uses (2 or 16).
struct CursorResource {
  const char* name;
  int width, height;
  int colours;
  int hotX, hotY;
  const uint8_t* pixels;  // width × height indices
};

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
