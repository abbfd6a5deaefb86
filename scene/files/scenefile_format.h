#pragma once
// The layout of Skelvane scene files (.svs): the header, the chunk header, the
// chunk ids of the host's records and the limits a reader holds a file to.
// docs/scene-file.md describes the format as a whole.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "scene files hold little-endian values as they lie in memory");

namespace scene::file {

inline constexpr char MAGIC[8] = {'S', 'K', 'E', 'L', 'V', 'A', 'N', 'E'};
inline constexpr uint32_t FORMAT_VERSION = 1;
// Magic and version.
inline constexpr size_t FILE_HEADER_SIZE = sizeof MAGIC + 4;

// Every chunk: u16 id, u32 type, u64 payload length, then the payload. A
// container's payload is a sequence of chunks that fills it exactly.
inline constexpr size_t CHUNK_HEADER_SIZE = 2 + 4 + 8;
inline constexpr uint32_t CHUNK_LEAF = 0;
inline constexpr uint32_t CHUNK_CONTAINER = 1;

// Top level.
inline constexpr uint16_t CHUNK_SCENE = 0x0100;     // container
inline constexpr uint16_t CHUNK_CHECKSUM = 0x0F00;  // u32 CRC-32 of every byte before this chunk; last

// Inside the scene.
inline constexpr uint16_t CHUNK_SCENE_INFO = 0x0101;  // u32 frames per second
// What the scene was imported from: text file, u32 up axis ('y' or 'z'), u32
// n, n × (text name, f64 first frame, f64 last frame), i32 keyed animation
// (−1 none), i32 frame offset, u32 bind frame given, i32 bind frame. A text is
// u32 length, then the bytes.
inline constexpr uint16_t CHUNK_IMPORT_RECORD = 0x0102;
inline constexpr uint16_t CHUNK_NODE = 0x0200;        // container
inline constexpr uint16_t CHUNK_OBJECT = 0x0300;      // container

// Inside a node.
inline constexpr uint16_t CHUNK_NODE_NAME = 0x0201;       // the name's bytes
inline constexpr uint16_t CHUNK_NODE_PARENT = 0x0202;     // i32 parent index, u32 place among its children
inline constexpr uint16_t CHUNK_NODE_FLAGS = 0x0203;      // u32 NODE_* bits
inline constexpr uint16_t CHUNK_NODE_OFFSET = 0x0204;     // matrix
inline constexpr uint16_t CHUNK_NODE_STATIC_TM = 0x0205;  // matrix
inline constexpr uint16_t CHUNK_NODE_KEYS = 0x0206;       // container of the three key tracks
inline constexpr uint16_t CHUNK_POSITION_KEYS = 0x0207;   // u32 n, n × (i32 time, 3 f32)
inline constexpr uint16_t CHUNK_ROTATION_KEYS = 0x0208;   // u32 n, n × (i32 time, 4 f32 x y z w)
inline constexpr uint16_t CHUNK_SCALE_KEYS = 0x0209;      // u32 n, n × (i32 time, 3 f32)

// Inside an object.
inline constexpr uint16_t CHUNK_OBJECT_CLASS = 0x0301;   // u32 super class, u32 class a, u32 class b
inline constexpr uint16_t CHUNK_OBJECT_DATA = 0x0302;    // the object's own chunks
inline constexpr uint16_t CHUNK_MODIFIER_BASE = 0x0303;  // u32 flags, the name's bytes

// Inside a node or an object: u32 n, n × i32 table index (−1 none).
inline constexpr uint16_t CHUNK_REFERENCES = 0x0400;

// The data chunks of the host's own classes, inside CHUNK_OBJECT_DATA.
inline constexpr uint16_t CHUNK_MESH = 0x1000;         // u32 verts, u32 faces, u32 edge list, 3 f32 each, 5 u32 each
inline constexpr uint16_t CHUNK_BOX = 0x1001;          // f32 length width height, i32 segments ×3
inline constexpr uint16_t CHUNK_CYLINDER = 0x1002;     // f32 radius height, i32 height segments, sides
inline constexpr uint16_t CHUNK_PARAM_BLOCK = 0x1003;  // u32 version, u32 n, n × (u32 type, 4-byte value)
// Beside a mesh, each optional: one entry per vertex, or the joint names.
inline constexpr uint16_t CHUNK_MESH_NORMALS = 0x1004;  // u32 n, n × 3 f32
inline constexpr uint16_t CHUNK_MESH_UVS = 0x1005;      // u32 n, n × 2 f32 u v
inline constexpr uint16_t CHUNK_SKIN_JOINTS = 0x1006;   // editable meshes: u32 n, n × (u32 length, bytes)
// Editable meshes: u32 n joints, per joint u32 m, m × (u32 vertex, f32 weight).
inline constexpr uint16_t CHUNK_SKIN_WEIGHTS = 0x1007;

inline constexpr uint32_t NODE_HIDDEN = 1;
inline constexpr uint32_t NODE_FROZEN = 2;
inline constexpr uint32_t NODE_SELECTED = 4;

inline constexpr uint32_t FRAMES_PER_SECOND = 30;
// 12 floats: rows 0–3.
inline constexpr size_t MATRIX_SIZE = 48;

// Reading limits: files beyond this size are refused before they are read,
// and chunks may not nest deeper.
inline constexpr uint64_t MAX_FILE_SIZE = uint64_t(1) << 30;
inline constexpr int MAX_DEPTH = 64;

}  // namespace scene::file
