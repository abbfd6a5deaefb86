/*
 * Gathers the pointers and counts of six resource tables into one directory that the host reads
 * through a single C-linkage entry point.
 */
#include "resources/resources.h"

namespace skelvane {

extern "C" const platform::ResourceDirectory* SkelvaneResources() {
  // Built on the first call and kept for the process's lifetime, so each caller gets the same
  // address.
  static const platform::ResourceDirectory directory = {
      stringTable().data(),     static_cast<int>(stringTable().size()),
      cursorImages().data(),    static_cast<int>(cursorImages().size()),
      dialogTemplates().data(), static_cast<int>(dialogTemplates().size()),
      menuTemplates().data(),   static_cast<int>(menuTemplates().size()),
      bitmapImages().data(),    static_cast<int>(bitmapImages().size()),
      iconImages().data(),      static_cast<int>(iconImages().size())};
  return &directory;
}

}  // namespace skelvane
