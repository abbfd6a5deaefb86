#pragma once
// The chunk writer of scene files. The host writes its own records through it
// and hands it to each object as the ISave the object writes its data with. A
// chunk holds either bytes or sub-chunks; its type and length are filled in
// when it ends.
#include <cstdint>
#include <string>
#include <vector>

#include "host/io.h"

namespace scene {

class ChunkWriter : public ISave {
 public:
  void BeginChunk(USHORT id) override;
  void EndChunk() override;
  // Fails once the writer has a fault, and in a chunk that holds sub-chunks.
  IOResult Write(const void* buf, ULONG n, ULONG* written) override;

  // Bytes outside any chunk: the file header.
  void raw(const void* p, size_t n);
  void u32(uint32_t v) { put(&v, 4); }
  void i32(int32_t v) { put(&v, 4); }
  void f32(float v) { put(&v, 4); }
  void f64(double v) { put(&v, 8); }
  void bytes(const std::string& s) { put(s.data(), s.size()); }
  // u32 length, then the bytes.
  void text(const std::string& s) {
    u32(static_cast<uint32_t>(s.size()));
    bytes(s);
  }
  // A chunk holding the given bytes.
  void leaf(USHORT id, const void* p, size_t n);

  int depth() const { return static_cast<int>(open_.size()); }
  // Chunks at or below this depth belong to the caller: an object that closes
  // one of them makes a fault.
  void setFloor(int depth) { floor_ = depth; }
  // The first misuse, in words; empty while there is none.
  const std::string& fault() const { return fault_; }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  struct Open {
    size_t header;
    bool hasData = false;
    bool hasChunks = false;
  };
  void put(const void* p, size_t n);
  void fail(const std::string& what);

  std::vector<uint8_t> data_;
  std::vector<Open> open_;
  int floor_ = 0;
  std::string fault_;
};

}  // namespace scene
