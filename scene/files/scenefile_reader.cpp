/*
 * Parses the bytes into a flat list of chunks linked by index, where -1 ends a chain, and offers
 * two ways to read them. Payload serves the host's own records and throws at the first value that
 * does not fit. ChunkLoad serves objects through ILoad: it returns IO_ERROR instead of throwing
 * and keeps the first fault in words for its owner to ask for. Both refer to the tree, and the
 * tree only views the bytes, so the bytes must outlive the tree and the tree its readers.
 */
#include "scene/files/scenefile_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/file_number.h"
#include "scene/files/one_line.h"
#include "scene/files/scenefile_format.h"

namespace scene {

void damaged(const std::string& what) { throw SceneFileFault("is damaged: " + what); }

ChunkTree::ChunkTree(std::span<const uint8_t> bytes, size_t begin) : bytes_(bytes) {
  parseLevel(begin, bytes.size(), 0);
}

std::string ChunkTree::where(int i) const {
  return "chunk " + std::to_string(i + 1) + " at byte " + std::to_string(chunks_[i].at);
}

int ChunkTree::child(int i, uint16_t id) const {
  if (!chunks_[i].container) return -1;
  // Among several children with the same id the first in file order wins.
  for (int c = chunks_[i].firstChild; c >= 0; c = chunks_[c].nextSibling) {
    if (chunks_[c].id == id) return c;
  }
  return -1;
}

// Parses the chunks that fill begin to end and returns the index of the first, or -1 for an empty
// range. It calls itself for the payload of a container, so children lie inside their parent's
// bytes.
int ChunkTree::parseLevel(uint64_t begin, uint64_t end, int depth) {
  int first = -1, previous = -1;
  uint64_t pos = begin;
  while (pos < end) {
    const int index = static_cast<int>(chunks_.size());
    // Worded only for a fault: a file holds millions of chunks.
    const auto here = [index, pos] {
      return "chunk " + std::to_string(index + 1) + " at byte " + std::to_string(pos);
    };
    if (end - pos < file::CHUNK_HEADER_SIZE)
      damaged(here() + " is cut short: its header needs " + std::to_string(file::CHUNK_HEADER_SIZE) +
              " bytes but only " + std::to_string(end - pos) + " remain");
    ChunkInfo c{};
    uint32_t type = 0;
    // The header is the id in bytes 0 to 1, the type in 2 to 5 and the size in 6 to 13. The fields
    // are copied because they need not be aligned, and they are taken in the machine's own byte
    // order.
    std::memcpy(&c.id, &bytes_[pos], 2);
    std::memcpy(&type, &bytes_[pos + 2], 4);
    std::memcpy(&c.size, &bytes_[pos + 6], 8);
    c.at = pos;
    c.payload = pos + file::CHUNK_HEADER_SIZE;
    if (type != file::CHUNK_LEAF && type != file::CHUNK_CONTAINER)
      damaged(here() + " has the unknown type " + std::to_string(type));
    // Compared by subtraction because payload + size could wrap for a size near 2^64. With the
    // payload at 114 and the level ending at 200, a size of 100 is refused as 100 > 86. Once this
    // holds, the sums below stay within end.
    if (c.size > end - c.payload)
      damaged(here() + " claims " + std::to_string(c.size) + " bytes but only " + std::to_string(end - c.payload) +
              " remain");
    c.container = type == file::CHUNK_CONTAINER;
    // Stored before its children are parsed, which keeps the list in file order with a parent
    // ahead of its children.
    chunks_.push_back(c);
    if (previous >= 0) chunks_[previous].nextSibling = index;
    if (first < 0) first = index;
    previous = index;
    if (c.container) {
      // Tested before the call, so a hostile or broken file cannot drive the recursion past
      // MAX_DEPTH levels. A container at the last level is refused even when it is empty.
      if (depth + 1 >= file::MAX_DEPTH)
        damaged(here() + " nests chunks deeper than " + std::to_string(file::MAX_DEPTH) + " levels");
      const int child = parseLevel(c.payload, c.payload + c.size, depth + 1);
      // Reached through the index, not a reference held from before: the recursive call appends to
      // chunks_ and may move its elements.
      chunks_[index].firstChild = child;
    }
    pos = c.payload + c.size;
  }
  return first;
}

Payload::Payload(const ChunkTree& tree, int chunk) : tree_(tree), chunk_(chunk), data_(tree.payload(chunk)) {
  if (tree[chunk].container) damaged(tree.where(chunk) + " holds sub-chunks where data belong");
}

// The bounds check comes before the copy, so pos_ never passes the end of data_. remaining()
// relies on that, as its unsigned subtraction would wrap otherwise.
void Payload::take(void* out, size_t n) {
  if (remaining() < n)
    damaged(tree_.where(chunk_) + " holds " + std::to_string(data_.size()) + " bytes, too few for its data");
  std::memcpy(out, data_.data() + pos_, n);
  pos_ += n;
}

uint32_t Payload::u32() {
  uint32_t v;
  take(&v, 4);
  return v;
}

int32_t Payload::i32() {
  int32_t v;
  take(&v, 4);
  return v;
}

float Payload::f32() {
  float v;
  take(&v, 4);
  return v;
}

double Payload::f64() {
  double v;
  take(&v, 8);
  return v;
}

std::string Payload::text(const std::string& what) {
  const uint32_t n = u32();
  // Checked before the string is made, so a corrupt length cannot cause a large allocation or a
  // read past the payload.
  if (n > remaining())
    damaged(tree_.where(chunk_) + " gives " + what + " " + std::to_string(n) + " bytes long, but only " +
            std::to_string(remaining()) + " remain");
  std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
  pos_ += n;
  return s;
}

std::string Payload::rest() {
  std::string s(reinterpret_cast<const char*>(data_.data() + pos_), remaining());
  pos_ = data_.size();
  return s;
}

void Payload::expectRemaining(uint64_t n, const std::string& what) const {
  if (n != remaining())
    damaged(tree_.where(chunk_) + " should hold " + std::to_string(n) + " more bytes for " + what + " but holds " +
            std::to_string(remaining()));
}

void Payload::expectAtLeast(uint64_t n, const std::string& what) const {
  if (n > remaining())
    damaged(tree_.where(chunk_) + " should hold at least " + std::to_string(n) + " more bytes for " + what +
            " but holds " + std::to_string(remaining()));
}

void Payload::expectEnd() const {
  if (remaining() != 0)
    damaged(tree_.where(chunk_) + " holds " + std::to_string(data_.size()) + " bytes, " + std::to_string(remaining()) +
            " more than its data");
}

ChunkLoad::ChunkLoad(const ChunkTree& tree, int record) : tree_(tree) {
  // The bottom frame is the record itself. CloseChunk refuses to pop it, so open_ is never empty
  // and back() is always valid.
  open_.push_back({record, 0, tree[record].firstChild});
}

// For a leaf, the bytes not yet read. For a container, the bytes from the next unopened child's
// header to its end: with the payload at 100, a size of 60 and the next child at 130, that is 100
// + 60 - 130 = 30.
uint64_t ChunkLoad::remaining(const Frame& f) const {
  const ChunkInfo& c = tree_[f.chunk];
  if (!c.container) return c.size - f.readPos;
  return f.nextChild < 0 ? 0 : c.payload + c.size - tree_[f.nextChild].at;
}

IOResult ChunkLoad::OpenChunk() {
  Frame& top = open_.back();
  if (!tree_[top.chunk].container || top.nextChild < 0) return IO_END;
  const int child = top.nextChild;
  // The parent moves on to the next sibling before the child is opened, so closing a child that
  // was read partly or not at all still leads to the next one. It must also precede push_back,
  // which may move the frame that top refers to.
  top.nextChild = tree_[child].nextSibling;
  open_.push_back({child, 0, tree_[child].firstChild});
  return IO_OK;
}

USHORT ChunkLoad::CurChunkID() { return tree_[open_.back().chunk].id; }

ULONG ChunkLoad::CurChunkRemaining() {
  return static_cast<ULONG>(std::min<uint64_t>(remaining(open_.back()), std::numeric_limits<ULONG>::max()));
}

IOResult ChunkLoad::Read(void* buf, ULONG n, ULONG* read) {
  if (read) *read = 0;
  Frame& top = open_.back();
  const ChunkInfo& c = tree_[top.chunk];
  if (c.container) {
    if (fault_.empty()) fault_ = "it read bytes from " + tree_.where(top.chunk) + ", which holds sub-chunks";
    return IO_ERROR;
  }
  // A short read still delivers what there is: asked for 10 bytes with 4 left, it copies 4, sets
  // *read to 4, moves to the end and returns IO_ERROR. A request for 0 bytes succeeds, even at the
  // end or with a null buffer.
  const uint64_t m = std::min<uint64_t>(n, c.size - top.readPos);
  if (m > 0 && !buf) return IO_ERROR;
  if (m > 0) std::memcpy(buf, tree_.bytes().data() + c.payload + top.readPos, m);
  top.readPos += m;
  if (read) *read = static_cast<ULONG>(m);
  if (m == n) return IO_OK;
  if (fault_.empty())
    fault_ = "it asked " + tree_.where(top.chunk) + " for " + std::to_string(n) + " bytes but found only " +
             std::to_string(m);
  return IO_ERROR;
}

IOResult ChunkLoad::CloseChunk() {
  if (open_.size() <= 1) return IO_ERROR;
  open_.pop_back();
  return IO_OK;
}

void ChunkLoad::RefuseNumber(const char* field, const char* ownerKind, const char* ownerName, float value) {
  // The first refusal is kept and later ones are dropped. Null names become empty text below,
  // since a std::string cannot be made from a null pointer.
  if (!refusal_.empty()) return;
  refusal_ = std::string("the ") + (field ? field : "") + " of " + (ownerKind ? ownerKind : "") + " " +
             quote(ownerName ? ownerName : "") + " " + fileNumberProblem(value);
}

}  // namespace scene
