/*
 * Builds a tree of chunks in one growing byte buffer. BeginChunk appends a header with only the id
 * set and pushes its offset on a stack; EndChunk pops it and fills in type and length. Misuse is
 * kept as a fault, which makes every later Write fail.
 */
#include "scene/files/scenefile_writer.h"

#include <cstring>

#include "scene/files/scenefile_format.h"

namespace scene {

void ChunkWriter::fail(const std::string& what) {
  if (fault_.empty()) fault_ = what;
}

void ChunkWriter::raw(const void* p, size_t n) {
  if (!open_.empty()) {
    fail("raw bytes were written inside a chunk");
    return;
  }
  const auto* b = static_cast<const uint8_t*>(p);
  data_.insert(data_.end(), b, b + n);
}

void ChunkWriter::BeginChunk(USHORT id) {
  if (!open_.empty()) {
    Open& parent = open_.back();
    if (parent.hasData) fail("a chunk was begun inside a chunk that holds bytes");
    parent.hasChunks = true;
  }
  open_.push_back({data_.size()});
  uint8_t header[file::CHUNK_HEADER_SIZE] = {};
  std::memcpy(header, &id, 2);
  data_.insert(data_.end(), header, header + sizeof header);
}

void ChunkWriter::EndChunk() {
  // At floor 0 this catches an end without a begin; at floor 3 it also protects the caller's three
  // open chunks.
  if (depth() <= floor_) {
    fail("a chunk was ended that was never begun");
    return;
  }
  const Open chunk = open_.back();
  open_.pop_back();
  const uint32_t type = chunk.hasChunks ? file::CHUNK_CONTAINER : file::CHUNK_LEAF;
  // Sub-chunk headers count towards the length, the chunk's own does not: a leaf with one u32 has
  // length 4.
  const uint64_t length = data_.size() - chunk.header - file::CHUNK_HEADER_SIZE;
  std::memcpy(&data_[chunk.header + 2], &type, 4);
  std::memcpy(&data_[chunk.header + 6], &length, 8);
}

IOResult ChunkWriter::Write(const void* buf, ULONG n, ULONG* written) {
  if (written) *written = 0;
  if (open_.empty())
    fail("bytes were written outside any chunk");
  else if (open_.back().hasChunks)
    fail("bytes were written into a chunk that holds sub-chunks");
  // This also returns when no chunk is open, so open_.back() below has an element.
  if (!fault_.empty()) return IO_ERROR;
  if (n > 0 && !buf) return IO_ERROR;
  open_.back().hasData = true;
  const auto* b = static_cast<const uint8_t*>(buf);
  data_.insert(data_.end(), b, b + n);
  if (written) *written = n;
  return IO_OK;
}

void ChunkWriter::put(const void* p, size_t n) {
  ULONG written = 0;
  Write(p, static_cast<ULONG>(n), &written);
}

void ChunkWriter::leaf(USHORT id, const void* p, size_t n) {
  BeginChunk(id);
  put(p, n);
  EndChunk();
}

}  // namespace scene
