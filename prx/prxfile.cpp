#include "prx/prxfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "deform/boneframe.h"
#include "host/file_number.h"

namespace skelvane {

namespace {

static_assert(sizeof(BoneFrame) == PRX_FRAME_SIZE, "a PRX frame record is a BoneFrame");

uint32_t littleEndian32(const unsigned char* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
float littleEndianFloat(const unsigned char* b) { return std::bit_cast<float>(littleEndian32(b)); }

BoneFrame decodeFrame(const unsigned char* b) {
  BoneFrame f;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) f.matrix[r][c] = littleEndianFloat(b + 4 * (4 * r + c));
  f.halfExtent = Point3(littleEndianFloat(b + 48), littleEndianFloat(b + 52), littleEndianFloat(b + 56));
  return f;
}

// Whether all 15 numbers of a frame record are file numbers.
bool isFileFrame(const unsigned char* b) {
  for (size_t at = 0; at < PRX_FRAME_SIZE; at += 4) {
    if (!isFileNumber(littleEndianFloat(b + at))) return false;
  }
  return true;
}

}  // namespace

std::string_view prxBoneName(const PrxBoneRecord& r) {
  const void* end = std::memchr(r.name, '\0', PRX_NAME_SIZE);
  return {r.name, end ? static_cast<size_t>(static_cast<const char*>(end) - r.name) : PRX_NAME_SIZE};
}

bool PrxMemorySource::readExactly(void* out, size_t n) {
  if (n > size_ - offset_) return false;
  std::memcpy(out, data_ + offset_, n);
  offset_ += n;
  return true;
}

PrxFileSource::PrxFileSource(const char* path) {
  // Without O_NONBLOCK a pipe with no writer, or a terminal, would keep the
  // open or a read waiting for ever; a regular file reads as before.
  if (path) fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

PrxFileSource::~PrxFileSource() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t PrxFileSource::size() {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool PrxFileSource::readExactly(void* out, size_t n) {
  if (fd_ < 0) return false;
  auto* at = static_cast<unsigned char*>(out);
  while (n > 0) {
    const ssize_t got = ::read(fd_, at, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // the end, an error, or nothing there yet
    at += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

PrxData& PrxData::operator=(PrxData&& other) noexcept {
  if (this != &other) {
    count_ = std::exchange(other.count_, 0);
    bones_ = std::move(other.bones_);
    matrix_ = std::move(other.matrix_);
  }
  return *this;
}

void PrxData::clearDiagonal() {
  for (int i = 0; i < count_; ++i) matrix_[static_cast<size_t>(i) * count_ + i] = 0;
}

PrxReadResult readPrx(PrxSource& source, PrxData& out) {
  unsigned char word[4];
  if (!source.readExactly(word, sizeof word)) return PrxReadResult::BadFile;
  const int32_t n = static_cast<int32_t>(littleEndian32(word));
  if (n < 1) return PrxReadResult::BadFile;
  if (n > PRX_MAX_BONES) return PrxReadResult::TooManyBones;
  // A file too short for its count would fail a section read anyway; saying so
  // before allocating keeps a damaged count from costing memory.
  const int64_t available = source.size();
  if (available >= 0 && available < prxFileSize(n)) return PrxReadResult::BadFile;

  PrxData data;
  data.count_ = n;
  if (!data.bones_.tryAllocate(static_cast<size_t>(n))) return PrxReadResult::NoMemory;
  for (int i = 0; i < n; ++i) data.bones_[i] = PrxBoneRecord{{}, 1.0f, 1.0f, 0};

  for (int i = 0; i < n; ++i) {
    if (!source.readExactly(data.bones_[i].name, PRX_NAME_SIZE)) return PrxReadResult::BadFile;
  }
  for (int i = 0; i < n; ++i) {
    unsigned char pair[8];
    if (!source.readExactly(pair, sizeof pair)) return PrxReadResult::BadFile;
    data.bones_[i].falloff = littleEndianFloat(pair);
    data.bones_[i].strength = littleEndianFloat(pair + 4);
    if (!isFileNumber(data.bones_[i].falloff) || !isFileNumber(data.bones_[i].strength)) return PrxReadResult::BadFile;
  }
  for (int i = 0; i < n; ++i) {
    unsigned char frame[PRX_FRAME_SIZE];
    if (!source.readExactly(frame, sizeof frame) || !isFileFrame(frame)) return PrxReadResult::BadFile;
    // The file's falloff is a length; the record keeps it relative to the zone,
    // which must leave it a file number too. A size that is not a number
    // counts as too small.
    const float s = frameSize(decodeFrame(frame));
    if (!(s >= 1e-12)) return PrxReadResult::BadFile;
    data.bones_[i].falloff = data.bones_[i].falloff / s;
    if (!isFileNumber(data.bones_[i].falloff)) return PrxReadResult::BadFile;
  }
  for (int i = 0; i < n; ++i) {
    if (!source.readExactly(&data.bones_[i].selected, 1)) return PrxReadResult::BadFile;
  }
  // The matrix, the one large block, only once the sections before it were
  // there: a source that cannot tell its size has then delivered 93 bytes
  // per bone.
  const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
  if (!data.matrix_.tryAllocate(cells, true)) return PrxReadResult::NoMemory;
  if (!source.readExactly(data.matrix_.data(), cells)) return PrxReadResult::BadFile;

  out = std::move(data);
  return PrxReadResult::Read;
}

PrxReadResult readPrxFile(const char* path, PrxData& out) {
  PrxFileSource source(path);
  if (!source.isOpen()) return PrxReadResult::CannotOpen;
  return readPrx(source, out);
}

}  // namespace skelvane
