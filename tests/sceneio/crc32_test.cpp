// The checksum of scene files: the standard check value, and the same sum as
// the byte-at-a-time definition for every length and alignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scene/files/crc32.h"

namespace {

uint32_t bytewise(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

TEST(Crc32, GivesTheCheckValueOfTheZipChecksum) {
  EXPECT_EQ(scene::crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(scene::crc32("", 0), 0u);
}

TEST(Crc32, AgreesWithTheBytewiseSumAtEveryLengthAndAlignment) {
  std::vector<uint8_t> bytes(80);
  uint32_t seed = 12345;
  for (uint8_t& b : bytes) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  for (size_t start = 0; start < 8; ++start)
    for (size_t n = 0; start + n <= bytes.size(); ++n)
      ASSERT_EQ(scene::crc32(bytes.data() + start, n), bytewise(bytes.data() + start, n)) << start << " " << n;
}

}  // namespace
