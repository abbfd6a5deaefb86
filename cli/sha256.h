#pragma once
// SHA-256 (FIPS 180-4), for the checksums of a farm's manifest, which
// `sha256sum` on any machine of the farm can confirm.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

class Sha256 {
 public:
  Sha256();
  void add(const void* data, size_t size);
  // The digest as 64 lowercase hex digits; the hash is spent afterwards.
  std::string hex();

 private:
  void block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> pending_{};
  size_t pendingSize_ = 0;
  uint64_t total_ = 0;
};

std::string sha256Hex(std::string_view bytes);
// The digest of the file at path, read in pieces; none with the reason in
// error when it cannot be read.
std::optional<std::string> sha256OfFile(const std::string& path, std::string& error);

}  // namespace cli
