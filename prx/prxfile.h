#pragma once
// Reading a PRX bone-setup file whole into memory. Little-endian, no header
// besides the bone count N:
//   N (int32) | N names of 24 bytes | N × (falloff, strength) float32 |
//   N bone frames of 60 bytes (12 float32 matrix, 3 float32 half-extents) |
//   N selection bytes | N × N exclusion bytes, row-major.
// Bytes beyond 4 + 93N + N² are ignored.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/buffer.h"

namespace skelvane {

constexpr int PRX_MAX_BONES = 4096;
constexpr size_t PRX_NAME_SIZE = 24;
constexpr size_t PRX_FRAME_SIZE = 60;

// The bytes a file of n bones needs.
constexpr int64_t prxFileSize(int64_t n) { return 4 + 93 * n + n * n; }

struct PrxBoneRecord {
  char name[PRX_NAME_SIZE];  // ends at the first NUL, or fills all 24 bytes
  float falloff;             // relative to the bone's frame size once read
  float strength;
  unsigned char selected;    // non-zero: selected
};

// The name without its NUL padding.
std::string_view prxBoneName(const PrxBoneRecord& r);

// Where the bytes come from. The reader asks for each section in turn, and a
// section counts only when it is delivered whole.
class PrxSource {
 public:
  virtual ~PrxSource() = default;
  // The bytes the source holds, or −1 when it cannot tell.
  virtual int64_t size() = 0;
  // Exactly n bytes into out; false when fewer are there.
  virtual bool readExactly(void* out, size_t n) = 0;
};

class PrxMemorySource : public PrxSource {
 public:
  PrxMemorySource(const void* data, size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
  int64_t size() override { return static_cast<int64_t>(size_); }
  bool readExactly(void* out, size_t n) override;

 private:
  const unsigned char* data_;
  size_t size_;
  size_t offset_ = 0;
};

// A file opened read-only as raw bytes, closed with the source.
class PrxFileSource : public PrxSource {
 public:
  explicit PrxFileSource(const char* path);
  ~PrxFileSource() override;
  PrxFileSource(const PrxFileSource&) = delete;
  PrxFileSource& operator=(const PrxFileSource&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int64_t size() override;
  bool readExactly(void* out, size_t n) override;

 private:
  int fd_ = -1;
};

enum class PrxReadResult {
  Read,
  CannotOpen,    // the file cannot be opened
  BadFile,       // count below 1, a short section, a frame smaller than 1e-12, or a
                 // number that is no file number (host/file_number.h)
  TooManyBones,  // count above PRX_MAX_BONES
  NoMemory,      // the records or the matrix cannot be had
};

// A whole file's contents: one record per bone and the exclusion matrix.
class PrxData {
 public:
  PrxData() = default;
  PrxData& operator=(PrxData&& other) noexcept;
  PrxData(const PrxData&) = delete;
  PrxData& operator=(const PrxData&) = delete;

  int count() const { return count_; }
  const PrxBoneRecord& bone(int i) const { return bones_[i]; }
  // Whether the vertices in the zone of bone j are excluded from bone i.
  bool excludes(int i, int j) const { return matrix_[static_cast<size_t>(i) * count_ + j] != 0; }
  // A bone never excludes the vertices of its own zone.
  void clearDiagonal();

 private:
  friend PrxReadResult readPrx(PrxSource& source, PrxData& out);

  int count_ = 0;
  Buffer<PrxBoneRecord> bones_;
  Buffer<unsigned char> matrix_;
};

// Reads a whole PRX image. On Read, out holds it; otherwise out is left as it
// was. Nothing is allocated before the count is known to fit the source's
// size, so a damaged count costs no more memory than the bytes behind it; a
// source that cannot tell its size gets the N × N matrix only after the
// sections ahead of it were delivered.
PrxReadResult readPrx(PrxSource& source, PrxData& out);
PrxReadResult readPrxFile(const char* path, PrxData& out);

}  // namespace skelvane
