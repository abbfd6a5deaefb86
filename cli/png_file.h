#pragma once
// Pictures written as PNG files, atomically.
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Writes width x height pixels of three bytes (red, green, blue), rows top
// first, to path; "" when done, otherwise the sentence saying what failed.
std::string writeRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace cli
