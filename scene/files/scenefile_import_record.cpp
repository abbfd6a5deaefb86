/*
 * Writes and reads the import record as one chunk. importRecordProblem is applied on both sides,
 * before the first byte is written and after the last field is read, so the same rules hold for
 * saved and loaded records. The two functions must keep the same field order.
 */
#include "scene/files/scenefile_import_record.h"

#include "scene/files/import_record_check.h"
#include "scene/files/scenefile_format.h"

namespace scene {
namespace {

// A name's length and two frames: the least an animation takes.
constexpr uint64_t MIN_ANIMATION_SIZE = 4 + 8 + 8;

}  // namespace

std::string saveImportRecord(const ImportRecord& r, ChunkWriter& out) {
  if (std::string problem = importRecordProblem(r); !problem.empty()) return "the import record " + problem;
  out.BeginChunk(file::CHUNK_IMPORT_RECORD);
  out.text(r.file);
  out.u32(static_cast<unsigned char>(r.up));
  out.u32(static_cast<uint32_t>(r.animations.size()));
  for (const SourceAnimation& a : r.animations) {
    out.text(a.name);
    out.f64(a.firstFrame);
    out.f64(a.lastFrame);
  }
  out.i32(r.keyedAnimation);
  out.i32(r.frameOffset);
  out.u32(r.bindFrame ? 1 : 0);
  // The frame is written even when there is none, as 0; the flag before it tells that from a real
  // bind frame 0.
  out.i32(r.bindFrame.value_or(0));
  out.EndChunk();
  return {};
}

ImportRecord loadImportRecord(const ChunkTree& tree, int chunk) {
  const std::string record = "the import record in " + tree.where(chunk);
  Payload in(tree, chunk);
  ImportRecord r;
  r.file = in.text("the model file's name");
  const uint32_t up = in.u32();
  if (up != 'y' && up != 'z') damaged(record + " gives the up axis code " + std::to_string(up) + ", not y or z");
  r.up = static_cast<char>(up);
  const uint32_t n = in.u32();
  // Each animation takes at least 20 bytes, so a count of 5 needs 100 bytes. The check comes
  // before reserve, so a false count cannot ask for huge memory.
  in.expectAtLeast(n * MIN_ANIMATION_SIZE, std::to_string(n) + " animations");
  r.animations.reserve(n);
  for (uint32_t i = 0; i < n; ++i) {
    SourceAnimation a;
    a.name = in.text("the name of animation " + std::to_string(i));
    a.firstFrame = in.f64();
    a.lastFrame = in.f64();
    r.animations.push_back(std::move(a));
  }
  r.keyedAnimation = in.i32();
  r.frameOffset = in.i32();
  const uint32_t hasBind = in.u32();
  const int32_t bind = in.i32();
  in.expectEnd();
  if (hasBind > 1) damaged(record + " says " + std::to_string(hasBind) + " where it says whether it has a bind frame");
  if (hasBind) r.bindFrame = bind;
  if (std::string problem = importRecordProblem(r); !problem.empty()) damaged(record + " " + problem);
  return r;
}

}  // namespace scene
