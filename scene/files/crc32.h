#pragma once
// CRC-32 (the reflected 0xEDB88320 polynomial of zip and PNG), which guards a
// scene file against damage that leaves its structure intact.
#include <cstddef>
#include <cstdint>

namespace scene {

uint32_t crc32(const void* data, size_t size);

}  // namespace scene
