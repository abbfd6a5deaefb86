#pragma once
// Per-bone influence records (falloff, strength, selection, excluded vertices)
// and the table that keys them by bone name.
//
// A record is one block whose bytes are also its stored form in scene files,
// so its layout is fixed; an InfluenceRecord owns one. The plain functions
// here all accept none (or an empty record) for a record or a table.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/buffer.h"

class INode;

namespace skelvane {

// A 16-byte header followed by ceil(vertexCount / 8) exclusion bytes. The
// block is never shorter than 17 bytes. `bits` marks where the exclusion bytes
// start; reach them through influenceBits, not by indexing the member.
struct BoneInfluence {
  float falloff;         // scales the bone's zone size into its falloff scale
  float strength;        // widens the zone by 0.13 × zone size per unit
  int32_t selected;      // 1 when the bone is selected in the Influence Editor
  uint32_t vertexCount;  // vertices the exclusion bits cover
  unsigned char bits[1];
};

static_assert(offsetof(BoneInfluence, falloff) == 0);
static_assert(offsetof(BoneInfluence, strength) == 4);
static_assert(offsetof(BoneInfluence, selected) == 8);
static_assert(offsetof(BoneInfluence, vertexCount) == 12);
static_assert(offsetof(BoneInfluence, bits) == 16);
static_assert(sizeof(float) == 4);

constexpr size_t INFLUENCE_HEADER_SIZE = 16;

// The exclusion bits of a record: bit v is bit (v mod 8), least significant
// first, of byte (v div 8); set means vertex v ignores the bone. A view into
// the record's block, valid until the record is resized or freed.
struct ExclusionSet {
  unsigned char* bytes = nullptr;
  uint32_t vertexCount = 0;

  // False for v outside 0 … vertexCount − 1.
  bool contains(int64_t v) const {
    return v >= 0 && v < vertexCount && ((bytes[v >> 3] >> (v & 7)) & 1) != 0;
  }
  // Does nothing for v outside 0 … vertexCount − 1.
  void assign(int64_t v, bool excluded);
};

// ceil(n / 8): the exclusion bytes of a record of n vertices.
inline size_t exclusionByteCount(uint32_t n) { return (size_t(n) + 7) / 8; }
// The whole block: header and exclusion bytes, one spare byte when n is 0.
inline size_t influenceSize(uint32_t n) { return INFLUENCE_HEADER_SIZE + (n == 0 ? 1 : exclusionByteCount(n)); }

inline unsigned char* influenceBits(BoneInfluence* r) {
  return reinterpret_cast<unsigned char*>(r) + offsetof(BoneInfluence, bits);
}
inline const unsigned char* influenceBits(const BoneInfluence* r) {
  return reinterpret_cast<const unsigned char*>(r) + offsetof(BoneInfluence, bits);
}
// Empty for none.
ExclusionSet exclusionSet(BoneInfluence* r);

// One record's block, owned; empty when the memory for it was not had.
class InfluenceRecord {
 public:
  BoneInfluence* get() { return reinterpret_cast<BoneInfluence*>(block_.data()); }
  const BoneInfluence* get() const { return reinterpret_cast<const BoneInfluence*>(block_.data()); }
  BoneInfluence* operator->() { return get(); }
  const BoneInfluence* operator->() const { return get(); }
  explicit operator bool() const { return !block_.empty(); }

 private:
  friend InfluenceRecord newInfluence(uint32_t n);
  friend bool resizeInfluence(InfluenceRecord& r, uint32_t n);
  friend InfluenceRecord copyInfluence(const BoneInfluence* r);
  Buffer<std::byte> block_;
};

// Falloff 1, strength 1, not selected, n vertices, none excluded; empty when
// memory cannot be obtained.
InfluenceRecord newInfluence(uint32_t n);
// Gives the record n vertices, possibly moving its block; the bits of vertices
// it adds are clear, those it keeps are unchanged. An empty record becomes a
// new one. False, with the record left as it was, when memory cannot be
// obtained.
bool resizeInfluence(InfluenceRecord& r, uint32_t n);
// A new block with the same bytes; for none, a new record of 0 vertices.
InfluenceRecord copyInfluence(const BoneInfluence* r);
bool isExcluded(const BoneInfluence* r, int64_t v);
void setExcluded(BoneInfluence* r, int64_t v, bool excluded);
inline bool isExcluded(const InfluenceRecord& r, int64_t v) { return isExcluded(r.get(), v); }
inline void setExcluded(InfluenceRecord& r, int64_t v, bool excluded) { setExcluded(r.get(), v, excluded); }

// Entry names hold at most 255 characters and the terminator.
constexpr int BONE_NAME_SIZE = 256;

struct InfluenceEntry {
  char boneName[BONE_NAME_SIZE];  // empty: a released slot that lookups skip
  InfluenceRecord record;         // never empty in a live entry
};

struct InfluenceTable {
  int32_t count = 0;
  Buffer<InfluenceEntry> entries;  // count entries
};

// n entries with empty names and records of 0 vertices (n below 0 counts as
// 0); none when memory cannot be obtained.
std::unique_ptr<InfluenceTable> createInfluenceTable(int32_t n);
// Frees every entry's record and the entries; the table remains, with count 0.
void emptyInfluenceTable(InfluenceTable* t);

// Copies name into the entry, cut to 255 characters, the rest of the 256
// bytes cleared.
void setEntryName(InfluenceEntry* e, const char* name);
// The index of the live entry whose name equals name, searching from the last
// entry down so that among equal names the later one wins; −1 when none
// matches. A name of 256 characters or more is compared as setEntryName
// stores it, cut to 255.
int findEntry(const InfluenceTable* t, const char* name);
// Empties the entry's name; the record stays in the slot. Ignores indices out
// of range.
void releaseEntry(InfluenceTable* t, int index);

// The stored record of the bone's entry, matched by the bone node's name;
// none when the bone has no entry. Valid until the table or the record changes.
BoneInfluence* lookupInfluence(InfluenceTable* t, INode* bone);
// A copy of the bone's record for the caller to change and hand to
// storeInfluence; a new 0-vertex one when the bone has no entry. Empty when
// memory cannot be obtained, and with no table or no bone.
InfluenceRecord copyInfluenceOf(InfluenceTable* t, INode* bone);
// Copies r into the bone's entry, resizing the entry's record to r's vertex
// count. Without an entry for the bone, an empty r, no table or no bone,
// nothing changes.
void storeInfluence(InfluenceTable* t, INode* bone, const InfluenceRecord& r);

}  // namespace skelvane
