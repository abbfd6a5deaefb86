/*
 * Builds output paths by adding to the stem, so folder and extension stay as given, and tells mesh
 * paths by their extension. The node's name goes in before the frame number.
 */
#include "common/output_names.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "common/file_names.h"

namespace common {
namespace {

std::string fileSafe(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    // isalnum is undefined for most negative values, which a plain char may hold.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '-' && c != '.') c = '_';
  }
  return out;
}

}  // namespace

std::string meshOutputPath(const std::string& out, const std::string& node, std::optional<int> frame) {
  const std::filesystem::path p(out);
  std::string name = p.stem().string();
  if (!node.empty()) name += "_" + fileSafe(node);
  if (frame) {
    char digits[16];
    // The width is a minimum and counts the sign: 10 gives _0010, 12345 gives _12345, -5 gives
    // _-005.
    std::snprintf(digits, sizeof digits, "_%04d", *frame);
    name += digits;
  }
  return (p.parent_path() / (name + p.extension().string())).string();
}

bool isMeshPath(const std::string& path) {
  const std::string ext = lowerExtension(path);
  return ext == ".obj" || ext == ".ply";
}

}  // namespace common
