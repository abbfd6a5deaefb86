#include "resources/resources.h"

extern "C" const platform::ResourceDirectory* SkelvaneResources() {
  static const platform::ResourceDirectory directory = {
      stringTable().data(), static_cast<int>(stringTable().size()), cursorImages().data(),
      static_cast<int>(cursorImages().size())};
  return &directory;
}
