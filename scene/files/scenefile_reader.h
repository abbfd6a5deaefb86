#pragma once
// Reading scene files: the chunk tree, checked whole against the bytes before
// anything is interpreted; a bounded cursor over one chunk's payload; and the
// ILoad through which an object reads its own record.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/io.h"

namespace scene {

// A reason the file cannot be loaded, worded to follow "scene file 'name' ".
class SceneFileFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A fault "is damaged: what".
[[noreturn]] void damaged(const std::string& what);

struct ChunkInfo {
  uint16_t id;
  bool container;
  uint64_t at;       // offset of the header in the file
  uint64_t payload;  // offset of the payload
  uint64_t size;     // payload length
  int firstChild = -1;
  int nextSibling = -1;
};

class ChunkTree {
 public:
  // Parses the chunks that fill bytes from begin to the end: every length
  // within what remains at its level, every type known, nesting within
  // file::MAX_DEPTH. Throws SceneFileFault otherwise.
  ChunkTree(std::span<const uint8_t> bytes, size_t begin);

  // Chunks in file order; their index is their number in messages, from 1.
  const ChunkInfo& operator[](int i) const { return chunks_[i]; }
  int size() const { return static_cast<int>(chunks_.size()); }
  int firstTop() const { return chunks_.empty() ? -1 : 0; }
  std::span<const uint8_t> payload(int i) const { return bytes_.subspan(chunks_[i].payload, chunks_[i].size); }
  std::span<const uint8_t> bytes() const { return bytes_; }
  // The first child of chunk i with that id, or −1; none for a leaf.
  int child(int i, uint16_t id) const;
  // "chunk n at byte b"
  std::string where(int i) const;

 private:
  int parseLevel(uint64_t begin, uint64_t end, int depth);

  std::span<const uint8_t> bytes_;
  std::vector<ChunkInfo> chunks_;
};

// Reads a leaf chunk's payload front to back; a read beyond its end is damage.
class Payload {
 public:
  Payload(const ChunkTree& tree, int chunk);

  uint32_t u32();
  int32_t i32();
  float f32();
  double f64();
  // A u32 length and that many bytes; a length beyond the payload is damage
  // naming what the text is.
  std::string text(const std::string& what);
  // The rest of the payload.
  std::string rest();
  uint64_t remaining() const { return data_.size() - pos_; }
  // Damage unless exactly n bytes remain for what they hold; callers check
  // counts this way before they allocate for them.
  void expectRemaining(uint64_t n, const std::string& what) const;
  // Damage unless at least n bytes remain, for records of varying length.
  void expectAtLeast(uint64_t n, const std::string& what) const;
  // Damage unless everything was read.
  void expectEnd() const;

 private:
  void take(void* out, size_t n);

  const ChunkTree& tree_;
  int chunk_;
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

// The ILoad an object reads its record with, positioned on that record. The
// object opens and reads the chunks inside it; it cannot leave it.
class ChunkLoad : public ILoad {
 public:
  ChunkLoad(const ChunkTree& tree, int record);

  IOResult OpenChunk() override;
  USHORT CurChunkID() override;
  ULONG CurChunkRemaining() override;
  IOResult Read(void* buf, ULONG n, ULONG* read) override;
  IOResult CloseChunk() override;
  void RefuseNumber(const char* field, const char* ownerKind, const char* ownerName, float value) override;

  // The first failed read, in words; empty while there is none.
  const std::string& fault() const { return fault_; }
  // The first number the object refused, as a clause that follows the node
  // holding it: "the falloff of bone 'Upper' is nan, not …"; empty when none.
  const std::string& refusal() const { return refusal_; }

 private:
  struct Frame {
    int chunk;
    uint64_t readPos;
    int nextChild;
  };
  uint64_t remaining(const Frame& f) const;

  const ChunkTree& tree_;
  std::vector<Frame> open_;
  std::string fault_;
  std::string refusal_;
};

}  // namespace scene
