#pragma once
// In-memory chunk writer and reader: a flat list of chunks, each an id and its
// payload, the level at which an object writes and reads its own data.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/io.h"

using Bytes = std::vector<unsigned char>;

struct Chunk {
  USHORT id;
  Bytes bytes;
};

// Payload builder: little-endian integers and floats, fixed-size names.
class PayloadBuilder {
 public:
  PayloadBuilder& i32(int32_t v) { return raw(&v, 4); }
  PayloadBuilder& u32(uint32_t v) { return raw(&v, 4); }
  PayloadBuilder& f32(float v) { return raw(&v, 4); }
  PayloadBuilder& byte(unsigned char b) { return raw(&b, 1); }
  // The text's bytes, then zeros up to size.
  PayloadBuilder& name(const std::string& text, size_t size) {
    Bytes field(size, 0);
    std::memcpy(field.data(), text.data(), text.size() < size ? text.size() : size);
    bytes_.insert(bytes_.end(), field.begin(), field.end());
    return *this;
  }
  // An influence entry's name and header.
  PayloadBuilder& entry(const std::string& boneName, float falloff, float strength, int32_t selected,
                        uint32_t vertexCount) {
    return name(boneName, 256).f32(falloff).f32(strength).i32(selected).u32(vertexCount);
  }
  Bytes bytes() const { return bytes_; }

 private:
  PayloadBuilder& raw(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
    return *this;
  }
  Bytes bytes_;
};

class MemorySave : public ISave {
 public:
  void BeginChunk(USHORT id) override { chunks.push_back({id, {}}); }
  void EndChunk() override { ++ended; }
  // The write numbered failAt (from 0) fails and writes nothing.
  IOResult Write(const void* buf, ULONG n, ULONG* written) override {
    if (writes++ == failAt) {
      *written = 0;
      return IO_ERROR;
    }
    const auto* b = static_cast<const unsigned char*>(buf);
    chunks.back().bytes.insert(chunks.back().bytes.end(), b, b + n);
    *written = n;
    return IO_OK;
  }

  std::vector<Chunk> chunks;
  int failAt = -1;
  int writes = 0;
  int ended = 0;
};

class MemoryLoad : public ILoad {
 public:
  explicit MemoryLoad(std::vector<Chunk> chunks) : chunks_(std::move(chunks)) {}

  IOResult OpenChunk() override {
    if (next_ >= chunks_.size()) return IO_END;
    current_ = next_++;
    pos_ = 0;
    ++opened;
    return IO_OK;
  }
  USHORT CurChunkID() override { return chunks_[current_].id; }
  ULONG CurChunkRemaining() override { return static_cast<ULONG>(chunks_[current_].bytes.size() - pos_); }
  // A read past the chunk's end delivers what is left and fails.
  IOResult Read(void* buf, ULONG n, ULONG* read) override {
    const size_t left = chunks_[current_].bytes.size() - pos_;
    const size_t m = n < left ? n : left;
    std::memcpy(buf, chunks_[current_].bytes.data() + pos_, m);
    pos_ += m;
    *read = static_cast<ULONG>(m);
    return m == n ? IO_OK : IO_ERROR;
  }
  IOResult CloseChunk() override {
    ++closed;
    return IO_OK;
  }
  void RefuseNumber(const char* field, const char* ownerKind, const char* ownerName, float value) override {
    refused = std::string(field) + " of " + ownerKind + " " + ownerName;
  }

  int opened = 0;
  int closed = 0;
  // "falloff of bone Upper" for the last number refused; empty when none was.
  std::string refused;

 private:
  std::vector<Chunk> chunks_;
  size_t next_ = 0;
  size_t current_ = 0;
  size_t pos_ = 0;
};
