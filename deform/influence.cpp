/*
 * Manages the malloc'd influence records and the table that owns one per entry. Lookups go from a
 * bone node's name through findEntry to an entry's record, handed out either as the stored block
 * or as a copy. An edit takes a copy from findInfluence, changes it and gives it back to
 * storeInfluence, which writes it over the stored record and frees it. Record sizes all come from
 * influenceSize, so allocation, copying and clearing agree on the block's length.
 */
#include "deform/influence.h"

#include <cstdlib>
#include <cstring>

#include "host/nodeops.h"

void ExclusionSet::assign(int64_t v, bool excluded) {
  if (v < 0 || v >= vertexCount) return;
  // Vertex 10, for example, is bit 2 of byte 1, so the mask is 4.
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

BoneInfluence* newInfluence(uint32_t n) {
  auto* r = static_cast<BoneInfluence*>(std::malloc(influenceSize(n)));
  if (!r) return nullptr;
  r->falloff = 1.0f;
  r->strength = 1.0f;
  r->selected = 0;
  r->vertexCount = n;
  // With n = 0 this still clears one byte, the spare one: 17 − 16.
  std::memset(influenceBits(r), 0, influenceSize(n) - INFLUENCE_HEADER_SIZE);
  return r;
}

BoneInfluence* resizeInfluence(BoneInfluence* r, uint32_t n) {
  if (!r) return newInfluence(n);
  const uint32_t old = r->vertexCount;
  if (n == old) return r;
  // realloc carries the header over, so falloff, strength and selection survive a resize.
  auto* moved = static_cast<BoneInfluence*>(std::realloc(r, influenceSize(n)));
  if (!moved) return nullptr;
  moved->vertexCount = n;
  if (n > old) {
    unsigned char* bits = influenceBits(moved);
    // The old last byte may hold stale bits beyond the old count; they now
    // belong to added vertices.
    if (old % 8 != 0) bits[old / 8] &= static_cast<unsigned char>((1u << (old % 8)) - 1);
    // Growing from 10 to 20 vertices keeps 2 bytes, masks the second with 3 and clears the third.
    const size_t kept = exclusionByteCount(old);
    std::memset(bits + kept, 0, exclusionByteCount(n) - kept);
  }
  return moved;
}

BoneInfluence* copyInfluence(const BoneInfluence* r) {
  if (!r) return newInfluence(0);
  const size_t size = influenceSize(r->vertexCount);
  auto* copy = static_cast<BoneInfluence*>(std::malloc(size));
  if (!copy) return nullptr;
  std::memcpy(copy, r, size);
  return copy;
}

bool isExcluded(const BoneInfluence* r, int64_t v) {
  return r && exclusionSet(const_cast<BoneInfluence*>(r)).contains(v);
}

void setExcluded(BoneInfluence* r, int64_t v, bool excluded) { exclusionSet(r).assign(v, excluded); }

void freeInfluence(BoneInfluence* r) { std::free(r); }

InfluenceTable* createInfluenceTable(int32_t n) {
  if (n < 0) n = 0;
  auto* t = static_cast<InfluenceTable*>(std::malloc(sizeof(InfluenceTable)));
  if (!t) return nullptr;
  t->count = 0;
  t->entries = nullptr;
  if (n == 0) return t;
  // Zeroed entries have empty names, so findEntry skips them until setEntryName is called.
  t->entries = static_cast<InfluenceEntry*>(std::calloc(size_t(n), sizeof(InfluenceEntry)));
  if (!t->entries) {
    std::free(t);
    return nullptr;
  }
  // count grows with each record made, so a failure frees exactly those.
  for (; t->count < n; ++t->count) {
    t->entries[t->count].record = newInfluence(0);
    if (!t->entries[t->count].record) {
      destroyInfluenceTable(t);
      return nullptr;
    }
  }
  return t;
}

void emptyInfluenceTable(InfluenceTable* t) {
  if (!t) return;
  for (int32_t i = 0; i < t->count && t->entries; ++i) freeInfluence(t->entries[i].record);
  std::free(t->entries);
  t->entries = nullptr;
  t->count = 0;
}

void destroyInfluenceTable(InfluenceTable* t) {
  emptyInfluenceTable(t);
  std::free(t);
}

void setEntryName(InfluenceEntry* e, const char* name) {
  if (!e) return;
  std::memset(e->boneName, 0, sizeof e->boneName);
  // The copy stops one byte short, so the last zero from the memset ends a cut name.
  if (name) std::strncpy(e->boneName, name, sizeof e->boneName - 1);
}

int findEntry(const InfluenceTable* t, const char* name) {
  if (!t || t->count <= 0 || !t->entries || !name) return -1;
  for (int i = t->count - 1; i >= 0; --i) {
    const char* stored = t->entries[i].boneName;
    if (stored[0] == '\0') continue;
    // Bounded by what an entry can hold, so that a cut name still matches.
    if (std::strncmp(stored, name, BONE_NAME_SIZE - 1) == 0) return i;
  }
  return -1;
}

void releaseEntry(InfluenceTable* t, int index) {
  if (!t || !t->entries || index < 0 || index >= t->count) return;
  // Clearing the first character is enough for findEntry to skip the slot, and the other entries
  // keep their indices.
  t->entries[index].boneName[0] = '\0';
}

BoneInfluence* findInfluence(InfluenceTable* t, INode* bone, bool copy) {
  if (!t || !bone) return nullptr;
  const int i = findEntry(t, nodeName(bone));
  // Without copy, the pointer stays the table's property and can go stale when storeInfluence
  // resizes that record.
  if (i >= 0 && t->entries[i].record) return copy ? copyInfluence(t->entries[i].record) : t->entries[i].record;
  return copy ? newInfluence(0) : nullptr;
}

void storeInfluence(InfluenceTable* t, INode* bone, BoneInfluence* r) {
  if (!t || !bone || !r) return;
  const int i = findEntry(t, nodeName(bone));
  if (i >= 0) {
    // On failure the entry keeps its old record, which stays valid.
    if (BoneInfluence* target = resizeInfluence(t->entries[i].record, r->vertexCount)) {
      // The header is copied along with the bits, so falloff, strength and selection are replaced
      // too.
      std::memcpy(target, r, influenceSize(r->vertexCount));
      t->entries[i].record = target;
    }
  }
  // r is freed even when the resize failed, so it must be a separate block, never the entry's own
  // record.
  freeInfluence(r);
}
