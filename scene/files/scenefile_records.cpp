/*
 * Gathers the sub-chunks of one node or object into a plain record. readNode and readObject walk
 * the children and switch on the id, so the order of sub-chunks is free, unknown ids are passed
 * over and a repeated one replaces what the earlier gave. What a record must have is checked after
 * the walk, when all its chunks have been seen. References stay plain indices here; whether they
 * point at an entry is not checked.
 */
#include "scene/files/scenefile_records.h"

#include "scene/files/one_line.h"
#include "scene/files/scenefile_format.h"
#include "scene/files/scenefile_numbers.h"

namespace scene {
namespace {

Matrix3 readMatrix(const ChunkTree& tree, int chunk) {
  Payload in(tree, chunk);
  // The size is checked exactly, then twelve floats are read row by row, three to a row.
  in.expectRemaining(file::MATRIX_SIZE, "a matrix");
  Point3 rows[4];
  for (Point3& r : rows) {
    r.x = in.f32();
    r.y = in.f32();
    r.z = in.f32();
  }
  return Matrix3(rows[0], rows[1], rows[2], rows[3]);
}

std::vector<int32_t> readReferences(const ChunkTree& tree, int chunk) {
  Payload in(tree, chunk);
  const uint32_t n = in.u32();
  // Widened to 64 bits before multiplying, so a huge count cannot wrap to a small size. The vector
  // below is sized only after this has passed.
  in.expectRemaining(uint64_t(n) * 4, std::to_string(n) + " references");
  std::vector<int32_t> refs(n);
  for (int32_t& r : refs) r = in.i32();
  return refs;
}

// Keys of one track, strictly increasing in time, handed to set one by one.
template <class Set>
void readKeys(const ChunkTree& tree, int chunk, int floats, Set set) {
  Payload in(tree, chunk);
  const uint32_t n = in.u32();
  // A key is a 4-byte time and its floats: 16 bytes for position and scale, 20 for rotation, so 10
  // rotation keys need 200 bytes.
  in.expectRemaining(uint64_t(n) * (4 + 4 * floats), std::to_string(n) + " keys");
  // One below the earliest time, so that a first key at TIME_NEGINFINITY still counts as later. It
  // is 64 bits wide so that the subtraction cannot overflow.
  int64_t last = int64_t(TIME_NEGINFINITY) - 1;
  for (uint32_t i = 0; i < n; ++i) {
    const TimeValue t = in.i32();
    float v[4] = {};
    for (int f = 0; f < floats; ++f) v[f] = in.f32();
    // Equal times are refused too: with keys at 0, 160 and 160 the third fails. The earlier keys
    // have been handed to set by then, but the exception discards the controller they went into.
    if (t <= last) damaged("the keys in " + tree.where(chunk) + " are not in increasing time order");
    last = t;
    set(t, v);
  }
}

// Fills the tracks whose chunks are present; a track without one stays as a new Controller has it.
Controller readKeyedController(const ChunkTree& tree, int keys) {
  Controller c;
  for (int k = tree[keys].firstChild; k >= 0; k = tree[k].nextSibling) {
    switch (tree[k].id) {
      case file::CHUNK_POSITION_KEYS:
        readKeys(tree, k, 3, [&](TimeValue t, const float* v) { c.setPositionKey(t, {v[0], v[1], v[2]}); });
        break;
      case file::CHUNK_ROTATION_KEYS:
        readKeys(tree, k, 4, [&](TimeValue t, const float* v) { c.setRotationKey(t, {v[0], v[1], v[2], v[3]}); });
        break;
      case file::CHUNK_SCALE_KEYS:
        readKeys(tree, k, 3, [&](TimeValue t, const float* v) { c.setScaleKey(t, {v[0], v[1], v[2]}); });
        break;
      default:
        break;
    }
  }
  return c;
}

}  // namespace

std::string nodeLabel(int index, const std::string& name) {
  return "node " + std::to_string(index) + " (" + quote(name) + ")";
}

NodeRecord readNode(const ChunkTree& tree, int chunk, int index) {
  NodeRecord r;
  bool named = false;
  for (int k = tree[chunk].firstChild; k >= 0; k = tree[k].nextSibling) {
    switch (tree[k].id) {
      case file::CHUNK_NODE_NAME:
        // The name has no length of its own: the whole payload is the name, so an empty chunk
        // gives an empty name, which is refused below.
        r.name = Payload(tree, k).rest();
        named = true;
        break;
      case file::CHUNK_NODE_PARENT: {
        Payload in(tree, k);
        r.parent = in.i32();
        r.place = in.u32();
        in.expectEnd();
        break;
      }
      case file::CHUNK_NODE_FLAGS: {
        Payload in(tree, k);
        r.flags = in.u32();
        in.expectEnd();
        break;
      }
      case file::CHUNK_NODE_OFFSET:
        r.offset = readMatrix(tree, k);
        break;
      // The static matrix and the keys both set the whole controller, so if a node has both
      // chunks, the later one in the file counts.
      case file::CHUNK_NODE_STATIC_TM:
        r.controller = Controller(readMatrix(tree, k));
        break;
      case file::CHUNK_NODE_KEYS:
        r.controller = readKeyedController(tree, k);
        break;
      case file::CHUNK_REFERENCES:
        r.refs = readReferences(tree, k);
        break;
      default:
        break;
    }
  }
  // Until the name has been checked, messages identify the node by its chunk; after that nodeLabel
  // can quote the name.
  const std::string node = "node " + std::to_string(index) + " in " + tree.where(chunk);
  if (!named || r.name.empty()) damaged(node + " has no name");
  // rest() keeps zero bytes, and one inside the name would cut it short wherever it is used as a C
  // string.
  if (r.name.find('\0') != std::string::npos) damaged(node + " has a name with a zero byte in it");
  if (const std::string p = nodeNumberProblem(r.offset, r.controller); !p.empty())
    damaged(nodeLabel(index, r.name) + ": " + p);
  return r;
}

ObjectRecord readObject(const ChunkTree& tree, int chunk, int index) {
  ObjectRecord r;
  for (int k = tree[chunk].firstChild; k >= 0; k = tree[k].nextSibling) {
    switch (tree[k].id) {
      case file::CHUNK_OBJECT_CLASS: {
        Payload in(tree, k);
        r.superClass = in.u32();
        // Two declarators are initialised in order, so a is the first word in the file. Reading
        // both inside the Class_ID call would leave their order open.
        const uint32_t a = in.u32(), b = in.u32();
        in.expectEnd();
        r.classID = Class_ID(a, b);
        r.hasClass = true;
        break;
      }
      case file::CHUNK_OBJECT_DATA:
        // Only the index of the chunk is kept; the payload is not interpreted here, as its layout
        // belongs to the object's class.
        r.data = k;
        break;
      case file::CHUNK_MODIFIER_BASE: {
        Payload in(tree, k);
        // The flags come first and what is left is the name, which may be empty. A payload under 4
        // bytes is damage.
        r.modifierFlags = in.u32();
        r.modifierName = in.rest();
        r.hasModifierBase = true;
        break;
      }
      case file::CHUNK_REFERENCES:
        r.refs = readReferences(tree, k);
        break;
      default:
        break;
    }
  }
  const std::string object = "object " + std::to_string(index) + " in " + tree.where(chunk);
  if (!r.hasClass) damaged(object + " does not say its class");
  // data starts at -1, which is no chunk's index, so a negative value here means that no data
  // chunk was met.
  if (r.data < 0) damaged(object + " has no data chunk");
  return r;
}

}  // namespace scene
