#pragma once
// Replacing a file all at once: readers see the old contents or the new, never
// a part, and a failure leaves the old file as it was.
#include <cstdint>
#include <span>
#include <string>

namespace scene {

// Writes bytes to a temporary file in path's folder, flushes it to the disk
// and renames it over path. The empty string on success, else what failed;
// the temporary file is gone either way.
std::string writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace scene
