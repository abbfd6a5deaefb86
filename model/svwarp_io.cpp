// The skeleton object's chunks in the scene file: its reference count, the
// bound node's name and the influence table. Bones and parameter block are
// references, which the host stores itself.
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "host/file_number.h"
#include "model/svwarp.h"

namespace skelvane {

static_assert(std::endian::native == std::endian::little, "chunks hold little-endian values as they lie in memory");

namespace {

// Bytes an entry takes before its exclusion bits: the name and the record's header.
constexpr ULONG ENTRY_FIXED_SIZE = BONE_NAME_SIZE + INFLUENCE_HEADER_SIZE;

IOResult write(ISave* isave, const void* buf, ULONG n) {
  ULONG written = 0;
  return isave->Write(buf, n, &written);
}

IOResult read(ILoad* iload, void* buf, ULONG n) {
  ULONG got = 0;
  return iload->Read(buf, n, &got);
}

// text up to its terminator, at most N − 1 characters, then zeros to the end.
template <size_t N>
void copyPadded(char (&out)[N], const char* text) {
  std::memset(out, 0, N);
  std::memcpy(out, text, strnlen(text, N - 1));
}

IOResult saveEntry(ISave* isave, const InfluenceEntry& e) {
  char name[BONE_NAME_SIZE];
  copyPadded(name, e.boneName);
  IOResult res = write(isave, name, sizeof name);
  if (res != IO_OK) return res;
  const BoneInfluence empty = {1.0f, 1.0f, 0, 0, {0}};
  const BoneInfluence* r = e.record ? e.record.get() : &empty;
  res = write(isave, r, INFLUENCE_HEADER_SIZE);
  if (res != IO_OK) return res;
  const size_t bits = exclusionByteCount(r->vertexCount);
  if (bits == 0) return IO_OK;
  return write(isave, influenceBits(r), static_cast<ULONG>(bits));
}

}  // namespace

IOResult SkelvaneWarp::Save(ISave* isave) {
  isave->BeginChunk(CHUNK_REFCOUNT);
  const int32_t count = refCount;
  IOResult res = write(isave, &count, sizeof count);
  isave->EndChunk();
  if (res != IO_OK) return res;

  char name[BOUND_NODE_NAME_SIZE];
  copyPadded(name, boundNodeName);
  isave->BeginChunk(CHUNK_BOUND_NODE);
  res = write(isave, name, sizeof name);
  isave->EndChunk();
  if (res != IO_OK) return res;

  isave->BeginChunk(CHUNK_INFLUENCE);
  const int32_t entries = influence ? influence->count : 0;
  res = write(isave, &entries, sizeof entries);
  for (int32_t i = 0; res == IO_OK && i < entries; ++i) res = saveEntry(isave, influence->entries[i]);
  isave->EndChunk();
  return res;
}

IOResult SkelvaneWarp::Load(ILoad* iload) {
  if (!influence) influence = createInfluenceTable(0);
  IOResult opened;
  while ((opened = iload->OpenChunk()) == IO_OK) {
    IOResult res = IO_OK;
    switch (iload->CurChunkID()) {
      case CHUNK_BOUND_NODE:
        res = read(iload, boundNodeName, BOUND_NODE_NAME_SIZE);
        boundNodeName[BOUND_NODE_NAME_SIZE - 1] = '\0';
        break;
      case CHUNK_REFCOUNT:
      case CHUNK_REFCOUNT_OLD: {
        int32_t count = 0;
        res = read(iload, &count, sizeof count);
        // The reference layout addresses at most MAX_BONES bone slots.
        refCount = res != IO_OK || count < 1 ? 1 : count > MAX_BONES + 1 ? MAX_BONES + 1 : count;
        break;
      }
      case CHUNK_INFLUENCE:
        res = loadInfluence(iload);
        break;
      default:
        break;
    }
    iload->CloseChunk();
    if (res != IO_OK) return res;
  }
  return opened == IO_END ? IO_OK : opened;
}

IOResult SkelvaneWarp::loadInfluence(ILoad* iload) {
  emptyInfluenceTable(influence.get());
  int32_t count = 0;
  IOResult res = read(iload, &count, sizeof count);
  if (res != IO_OK) return res;
  if (count < 1) return IO_OK;
  // Counts are checked against the bytes the chunk still holds before anything
  // is allocated, so a damaged count fails instead of asking for huge blocks.
  if (uint64_t(count) * ENTRY_FIXED_SIZE > iload->CurChunkRemaining()) return IO_ERROR;
  std::unique_ptr<InfluenceTable> fresh = createInfluenceTable(count);
  if (!influence || !fresh) return IO_ERROR;
  *influence = std::move(*fresh);

  for (int32_t i = 0; i < count; ++i) {
    InfluenceEntry& e = influence->entries[i];
    res = read(iload, e.boneName, BONE_NAME_SIZE);
    e.boneName[BONE_NAME_SIZE - 1] = '\0';
    if (res != IO_OK) return res;

    // Read aside, so that a short header never leaves a vertex count that the
    // block does not cover.
    BoneInfluence header;
    res = read(iload, &header, INFLUENCE_HEADER_SIZE);
    if (res != IO_OK) return res;
    // Falloff and strength size the bone's zone; one that is no number would
    // carry into every vertex the zone reaches.
    for (const auto& [field, value] : {std::pair{"falloff", header.falloff}, std::pair{"strength", header.strength}}) {
      if (isFileNumber(value)) continue;
      iload->RefuseNumber(field, "bone", e.boneName, value);
      return IO_ERROR;
    }
    e.record->falloff = header.falloff;
    e.record->strength = header.strength;
    e.record->selected = header.selected;
    const uint32_t v = header.vertexCount;
    if (v == 0) continue;

    const size_t bits = exclusionByteCount(v);
    if (bits > iload->CurChunkRemaining()) return IO_ERROR;
    e.record->vertexCount = 0;
    if (!resizeInfluence(e.record, v)) return IO_ERROR;
    res = read(iload, influenceBits(e.record.get()), static_cast<ULONG>(bits));
    if (res != IO_OK) return res;
  }
  return IO_OK;
}

}  // namespace skelvane
