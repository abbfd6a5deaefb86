#include "platform/resources.h"

#include <cstring>

namespace platform {

int loadString(ModuleHandle module, int id, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  buf[0] = '\0';
  if (!module || !module->resources) return 0;
  const ResourceDirectory& dir = *module->resources;
  for (int i = 0; i < dir.stringCount; ++i) {
    if (dir.strings[i].id != id) continue;
    const char* text = dir.strings[i].text;
    size_t n = std::strlen(text);
    if (n > size_t(size - 1)) n = size_t(size - 1);
    std::memcpy(buf, text, n);
    buf[n] = '\0';
    return static_cast<int>(n);
  }
  return 0;
}

const CursorResource* findCursorResource(ModuleHandle module, const char* name) {
  if (!module || !module->resources || !name) return nullptr;
  const ResourceDirectory& dir = *module->resources;
  for (int i = 0; i < dir.cursorCount; ++i)
    if (std::strcmp(dir.cursors[i].name, name) == 0) return &dir.cursors[i];
  return nullptr;
}

}  // namespace platform
