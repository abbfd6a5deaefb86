// Fuzzing the scene-file loader over in-memory files, with the plug-in module
// loaded as the program loads it, so the skeleton object and its binding read
// their own chunks. No input may crash the loader, leak, or read outside its
// bytes; a failure is one sentence naming the file; a scene that loads
// evaluates, saves, and its file loads again.

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_plugins.h"
#include "scene/files/crc32.h"
#include "scene/files/scenefile.h"
#include "scene/files/scenefile_format.h"
#include "scene/files/scenefile_reader.h"
#include "scene/plugins/plugin_manager.h"

namespace {

namespace file = scene::file;

const scene::PluginManager* plugins = nullptr;

// Mutations would almost never get past the checksum: an input that ends in
// a checksum chunk gets the checksum of its bytes, so the checks behind it
// are reached.
std::vector<uint8_t> sealed(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const size_t tail = file::CHUNK_HEADER_SIZE + 4;
  if (bytes.size() < file::FILE_HEADER_SIZE + tail) return bytes;
  const size_t at = bytes.size() - tail;
  uint16_t id;
  uint32_t type;
  uint64_t length;
  std::memcpy(&id, &bytes[at], 2);
  std::memcpy(&type, &bytes[at + 2], 4);
  std::memcpy(&length, &bytes[at + 6], 8);
  if (id != file::CHUNK_CHECKSUM || type != file::CHUNK_LEAF || length != 4) return bytes;
  const uint32_t sum = scene::crc32(bytes.data(), at);
  std::memcpy(&bytes[bytes.size() - 4], &sum, 4);
  return bytes;
}

// Files the loader must take but that only cost time and memory: boxes and
// cylinders of hundreds of segments, whose meshes run to millions of faces.
// The limit on segments has tests of its own.
constexpr int32_t MAX_SEGMENTS = 200;

bool worthReading(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < file::FILE_HEADER_SIZE) return true;
  try {
    const scene::ChunkTree tree(bytes, file::FILE_HEADER_SIZE);
    for (int i = 0; i < tree.size(); ++i) {
      const scene::ChunkInfo& c = tree[i];
      size_t first = 0, counts = 0;
      if (c.id == file::CHUNK_BOX) first = 12, counts = 3;
      if (c.id == file::CHUNK_CYLINDER) first = 8, counts = 2;
      for (size_t k = 0; k < counts && c.payload + first + 4 * (k + 1) <= c.payload + c.size; ++k) {
        int32_t n;
        std::memcpy(&n, &bytes[c.payload + first + 4 * k], 4);
        if (n > MAX_SEGMENTS) return false;
      }
    }
  } catch (const scene::SceneFileFault&) {
    // The loader finds the same damage and reports it.
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plugins = &fuzz::loadPluginsOnOneThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes = sealed(data, size);
  if (!worthReading(bytes)) return -1;
  scene::SceneLoad loaded = scene::decodeScene(bytes, "fuzz.svs", *plugins);
  if (!loaded.ok()) {
    fuzz::requireSentence(loaded.error(), "scene file 'fuzz.svs' ");
    return 0;
  }
  fuzz::require(loaded.error().empty(), "a scene that loads comes without an error");
  fuzz::requireFileRoundTrip(*loaded.value(), *plugins);
  fuzz::evaluate(*loaded.value());
  return 0;
}
