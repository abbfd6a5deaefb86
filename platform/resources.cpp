/*
 * Answers lookups in a module's resource directory by scanning its tables from the front, so the
 * first of several matching records wins. The find functions return pointers into those tables
 * without copying, so a result lasts only as long as the table behind it. A missing module or
 * directory ends each lookup before any table is read.
 */
#include "platform/resources.h"

#include <cstring>

namespace platform {

int loadString(ModuleHandle module, int id, char* buf, int size) {
  // The terminator written next needs at least one byte, and size - 1 below must not go negative.
  if (!buf || size <= 0) return 0;
  buf[0] = '\0';
  if (!module || !module->resources) return 0;
  const ResourceDirectory& dir = *module->resources;
  for (int i = 0; i < dir.stringCount; ++i) {
    if (dir.strings[i].id != id) continue;
    const char* text = dir.strings[i].text;
    size_t n = std::strlen(text);
    // Bytes are counted, not characters: with size 4, "Hello" is cut to "Hel" and the result is 3,
    // the length after the cut.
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

namespace {

// The first of count records for which match holds; none without records.
template <class Record, class Match>
const Record* findRecord(const Record* records, int count, Match match) {
  // The tables added with null defaults in the directory may be absent, hence the test of records.
  for (int i = 0; records && i < count; ++i)
    if (match(records[i])) return &records[i];
  return nullptr;
}

// A null on either side never matches, so templates known only by id are passed over in a search
// by name.
bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

const char* customControlClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::CustomEdit:
      return "CustEdit";
    case ControlKind::Spinner:
      return "SpinnerControl";
    default:
      return nullptr;
  }
}

const DialogTemplate* findDialog(ModuleHandle module, int id) {
  // Templates found by name carry id 0, so without this test id 0 would return the first of them.
  if (!module || !module->resources || id == 0) return nullptr;
  const ResourceDirectory& dir = *module->resources;
  return findRecord(dir.dialogs, dir.dialogCount, [id](const DialogTemplate& d) { return d.id == id; });
}

const DialogTemplate* findDialog(ModuleHandle module, const char* name) {
  if (!module || !module->resources) return nullptr;
  const ResourceDirectory& dir = *module->resources;
  return findRecord(dir.dialogs, dir.dialogCount, [name](const DialogTemplate& d) { return sameName(d.name, name); });
}

const MenuTemplate* findMenu(ModuleHandle module, const char* name) {
  if (!module || !module->resources) return nullptr;
  const ResourceDirectory& dir = *module->resources;
  return findRecord(dir.menus, dir.menuCount, [name](const MenuTemplate& m) { return sameName(m.name, name); });
}

const BitmapResource* findBitmap(ModuleHandle module, int id) {
  if (!module || !module->resources) return nullptr;
  const ResourceDirectory& dir = *module->resources;
  return findRecord(dir.bitmaps, dir.bitmapCount, [id](const BitmapResource& b) { return b.id == id; });
}

const IconResource* findIcon(ModuleHandle module, const char* name) {
  if (!module || !module->resources) return nullptr;
  const ResourceDirectory& dir = *module->resources;
  return findRecord(dir.icons, dir.iconCount, [name](const IconResource& k) { return sameName(k.name, name); });
}

}  // namespace platform
