#pragma once
// Changing saved scene files the way damage or a hostile writer would: find a
// chunk, overwrite a value, and seal the file again with a fresh checksum so
// that the change reaches the checks behind the checksum.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/classid.h"
#include "host/types.h"
#include "scene/files/crc32.h"
#include "scene/files/scenefile_format.h"
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_writer.h"

namespace sceneio {

using Bytes = std::vector<uint8_t>;

// The n-th chunk (from 0) with that id, anywhere in the file.
inline scene::ChunkInfo findChunk(const Bytes& bytes, uint16_t id, int n = 0) {
  const scene::ChunkTree tree(bytes, scene::file::FILE_HEADER_SIZE);
  for (int i = 0; i < tree.size(); ++i) {
    if (tree[i].id == id && n-- == 0) return tree[i];
  }
  ADD_FAILURE() << "no chunk " << id;
  return {};
}

template <class T>
void patch(Bytes& bytes, uint64_t at, T value) {
  ASSERT_LE(at + sizeof value, bytes.size());
  std::memcpy(&bytes[at], &value, sizeof value);
}

// A new checksum for everything before the checksum chunk, the file's last 18 bytes.
inline void reseal(Bytes& bytes) {
  const size_t at = bytes.size() - scene::file::CHUNK_HEADER_SIZE - 4;
  patch(bytes, bytes.size() - 4, scene::crc32(bytes.data(), at));
}

// A file written by hand: the header, a scene chunk whose contents body
// writes, and the checksum.
template <class Body>
Bytes handmade(Body body) {
  scene::ChunkWriter w;
  w.raw(scene::file::MAGIC, sizeof scene::file::MAGIC);
  w.raw(&scene::file::FORMAT_VERSION, 4);
  w.BeginChunk(scene::file::CHUNK_SCENE);
  body(w);
  w.EndChunk();
  const uint32_t sum = scene::crc32(w.data().data(), w.data().size());
  w.leaf(scene::file::CHUNK_CHECKSUM, &sum, 4);
  return w.data();
}

inline void references(scene::ChunkWriter& w, std::initializer_list<int32_t> refs) {
  w.BeginChunk(scene::file::CHUNK_REFERENCES);
  w.u32(static_cast<uint32_t>(refs.size()));
  for (int32_t r : refs) w.i32(r);
  w.EndChunk();
}

inline void nodeName(scene::ChunkWriter& w, const std::string& name) {
  w.BeginChunk(scene::file::CHUNK_NODE_NAME);
  w.bytes(name);
  w.EndChunk();
}

inline void objectClass(scene::ChunkWriter& w, SClass_ID sc, Class_ID id) {
  w.BeginChunk(scene::file::CHUNK_OBJECT_CLASS);
  w.u32(sc);
  w.u32(id.PartA());
  w.u32(id.PartB());
  w.EndChunk();
}

}  // namespace sceneio
