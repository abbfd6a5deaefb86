/*
 * Reduces a path to its last extension in lower case: "a.b.OBJ" gives ".obj", ".obj" alone gives
 * nothing.
 */
#include "common/file_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace common {

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace common
