#pragma once
// PRX images built field by field at the offsets of the file layout, so the
// tests and the fuzzing corpus never depend on hand-edited bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

struct PrxImageBone {
  std::string name;  // the first 24 bytes are written, NUL-padded
  float falloff = 1.0f;  // absolute, as the file holds it
  float strength = 1.0f;
  std::array<float, 3> halfExtent{1.0f, 1.0f, 1.0f};
  unsigned char selected = 0;
};

struct PrxImage {
  std::vector<PrxImageBone> bones;
  // (i, j): the vertices in the zone of bone j are excluded from bone i.
  std::vector<std::pair<int, int>> exclusions;

  static constexpr size_t sizeFor(size_t n) { return 4 + 93 * n + n * n; }

  std::vector<uint8_t> bytes() const {
    const size_t n = bones.size();
    std::vector<uint8_t> out(sizeFor(n), 0);
    put32(out, 0, static_cast<uint32_t>(n));
    for (size_t i = 0; i < n; ++i) {
      const PrxImageBone& b = bones[i];
      std::memcpy(&out[4 + 24 * i], b.name.data(), std::min<size_t>(b.name.size(), 24));
      putFloat(out, 4 + 24 * n + 8 * i, b.falloff);
      putFloat(out, 4 + 24 * n + 8 * i + 4, b.strength);
      // The frame's matrix: the identity axes and the origin, three rows of four.
      const size_t frame = 4 + 32 * n + 60 * i;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) putFloat(out, frame + 4 * (4 * r + c), r == c ? 1.0f : 0.0f);
      for (int k = 0; k < 3; ++k) putFloat(out, frame + 48 + 4 * k, b.halfExtent[k]);
      out[4 + 92 * n + i] = b.selected;
    }
    for (auto [i, j] : exclusions) out[4 + 93 * n + i * n + j] = 1;
    return out;
  }

  // Only the count: the four bytes a file starts with.
  static std::vector<uint8_t> countOnly(int32_t n) {
    std::vector<uint8_t> out(4);
    put32(out, 0, static_cast<uint32_t>(n));
    return out;
  }

 private:
  static void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  static void putFloat(std::vector<uint8_t>& out, size_t at, float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    put32(out, at, v);
  }
};
