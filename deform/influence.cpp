/*
 * Manages per-bone influence records, each a single block with a header followed by one exclusion
 * bit per vertex, and the table that finds them by bone name. Lookups, copies and stores all go
 * through findEntry, so a node is tied to its record by name alone. Table entries own their
 * records, and allocation failures come back as empty records, null or false instead of
 * exceptions.
 */
#include "deform/influence.h"

#include <cstring>
#include <new>

#include "host/nodeops.h"

namespace skelvane {

// Vertex 10 is bit 2 of byte 1. Indices outside the record are ignored.
void ExclusionSet::assign(int64_t v, bool excluded) {
  if (v < 0 || v >= vertexCount) return;
  const unsigned char mask = static_cast<unsigned char>(1u << (v & 7));
  if (excluded)
    bytes[v >> 3] |= mask;
  else
    bytes[v >> 3] &= static_cast<unsigned char>(~mask);
}

ExclusionSet exclusionSet(BoneInfluence* r) {
  if (!r) return {};
  return {influenceBits(r), r->vertexCount};
}

InfluenceRecord newInfluence(uint32_t n) {
  InfluenceRecord made;
  if (!made.block_.tryAllocate(influenceSize(n))) return made;
  BoneInfluence* r = made.get();
  r->falloff = 1.0f;
  r->strength = 1.0f;
  r->selected = 0;
  r->vertexCount = n;
  std::memset(influenceBits(r), 0, influenceSize(n) - INFLUENCE_HEADER_SIZE);
  return made;
}

bool resizeInfluence(InfluenceRecord& r, uint32_t n) {
  if (!r) {
    r = newInfluence(n);
    return bool(r);
  }
  const uint32_t old = r->vertexCount;
  if (n == old) return true;
  // The count changes only after the block has been resized, so it does not promise more bits than
  // there is room for.
  if (!r.block_.tryResize(influenceSize(n))) return false;
  r->vertexCount = n;
  // Added vertices must start out not excluded. Growing from 10 masks byte 1 with 3, which keeps
  // only the bits of vertices 8 and 9.
  if (n > old) {
    unsigned char* bits = influenceBits(r.get());
    // The old last byte may hold stale bits beyond the old count; they now
    // belong to added vertices.
    if (old % 8 != 0) bits[old / 8] &= static_cast<unsigned char>((1u << (old % 8)) - 1);
    const size_t kept = exclusionByteCount(old);
    std::memset(bits + kept, 0, exclusionByteCount(n) - kept);
  }
  return true;
}

InfluenceRecord copyInfluence(const BoneInfluence* r) {
  if (!r) return newInfluence(0);
  InfluenceRecord copy;
  copy.block_.tryCopy(reinterpret_cast<const std::byte*>(r), influenceSize(r->vertexCount));
  return copy;
}

bool isExcluded(const BoneInfluence* r, int64_t v) {
  return r && exclusionSet(const_cast<BoneInfluence*>(r)).contains(v);
}

void setExcluded(BoneInfluence* r, int64_t v, bool excluded) { exclusionSet(r).assign(v, excluded); }

// A negative n counts as 0. If one record cannot be had the whole table is dropped, so a returned
// table has a record in each entry.
std::unique_ptr<InfluenceTable> createInfluenceTable(int32_t n) {
  if (n < 0) n = 0;
  std::unique_ptr<InfluenceTable> t(new (std::nothrow) InfluenceTable);
  if (!t || n == 0) return t;
  if (!t->entries.tryAllocate(size_t(n), true)) return nullptr;
  t->count = n;
  for (InfluenceEntry& e : t->entries) {
    e.record = newInfluence(0);
    if (!e.record) return nullptr;
  }
  return t;
}

void emptyInfluenceTable(InfluenceTable* t) {
  if (!t) return;
  t->entries.reset();
  t->count = 0;
}

// Clearing first and copying at most one byte less than the field keeps the name terminated;
// longer names are cut.
void setEntryName(InfluenceEntry* e, const char* name) {
  if (!e) return;
  std::memset(e->boneName, 0, sizeof e->boneName);
  if (name) std::strncpy(e->boneName, name, sizeof e->boneName - 1);
}

int findEntry(const InfluenceTable* t, const char* name) {
  if (!t || t->count <= 0 || t->entries.empty() || !name) return -1;
  // Runs from the end, so of two entries with the same name the later one wins. Released entries
  // have an empty name and are passed over.
  for (int i = t->count - 1; i >= 0; --i) {
    const char* stored = t->entries[i].boneName;
    if (stored[0] == '\0') continue;
    // Bounded by what an entry can hold, so that a cut name still matches.
    if (std::strncmp(stored, name, BONE_NAME_SIZE - 1) == 0) return i;
  }
  return -1;
}

// Only the name is cleared; the record stays and the other entries keep their indices.
void releaseEntry(InfluenceTable* t, int index) {
  if (!t || t->entries.empty() || index < 0 || index >= t->count) return;
  t->entries[index].boneName[0] = '\0';
}

// The record still belongs to the table, so the pointer must not be kept across a resize or
// emptying.
BoneInfluence* lookupInfluence(InfluenceTable* t, INode* bone) {
  if (!t || !bone) return nullptr;
  const int i = findEntry(t, nodeName(bone));
  return i >= 0 ? t->entries[i].record.get() : nullptr;
}

// A null table or bone gives an empty record, but an unmatched name gives a real one for 0
// vertices.
InfluenceRecord copyInfluenceOf(InfluenceTable* t, INode* bone) {
  if (!t || !bone) return {};
  const int i = findEntry(t, nodeName(bone));
  return copyInfluence(i >= 0 && t->entries[i].record ? t->entries[i].record.get() : nullptr);
}

void storeInfluence(InfluenceTable* t, INode* bone, const InfluenceRecord& r) {
  if (!t || !bone || !r) return;
  const int i = findEntry(t, nodeName(bone));
  if (i < 0) return;
  // On failure the entry keeps its old record, which stays valid.
  InfluenceRecord& target = t->entries[i].record;
  // The copy takes header and bits together, so the target must first have the source's vertex
  // count. Bones without an entry are not added.
  if (resizeInfluence(target, r->vertexCount)) std::memcpy(target.get(), r.get(), influenceSize(r->vertexCount));
}

}  // namespace skelvane
