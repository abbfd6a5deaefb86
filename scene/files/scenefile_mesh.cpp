/*
 * Writes a mesh and the skin of an editable mesh as chunks and reads them back. A load function
 * takes the fields in the order its save partner wrote them, so the two must change together. The
 * loaders read a count, hold it against the bytes left in the chunk and then size their
 * containers, so a corrupt count ends as a SceneFileFault before memory is asked for. The
 * attribute and skin chunks are looked up among the children of the data chunk, beside the mesh
 * chunk, and an absent one gives an empty list.
 */
#include "scene/files/scenefile_mesh.h"

#include <new>
#include <span>

#include "scene/files/mesh_attributes.h"
#include "scene/files/scenefile_format.h"

namespace scene {
namespace {

// Bytes per entry in the file: a face is three u32 vertex indices, the smoothing group and the
// flags, 5 * 4 = 20. They are 64 bits wide so that count * size cannot wrap: 1073741824 vertices *
// 12 would be 0 in 32 bits and pass for an empty payload.
constexpr uint64_t VERTEX_SIZE = 12;
constexpr uint64_t FACE_SIZE = 20;
constexpr uint64_t UV_SIZE = 8;
constexpr uint64_t LENGTH_SIZE = 4;
constexpr uint64_t WEIGHT_SIZE = 8;

// An attribute chunk beside the mesh, one entry per vertex, its count checked
// against its bytes; nothing when it is absent.
template <class Entry, class Read>
std::vector<Entry> loadAttribute(const ChunkTree& tree, int data, uint16_t id, uint64_t entrySize,
                                 const std::string& what, uint32_t vertices, Read read) {
  std::vector<Entry> out;
  const int c = tree.child(data, id);
  if (c < 0) return out;
  Payload in(tree, c);
  const uint32_t n = in.u32();
  // Entry i belongs to vertex i, so any other count is damage. A chunk with a count of 0 passes
  // only for a mesh without vertices; saveMesh writes no chunk for an empty list.
  if (n != vertices)
    damaged(tree.where(c) + " holds " + std::to_string(n) + " " + what + " for a mesh of " + std::to_string(vertices) +
            " vertices");
  in.expectRemaining(n * entrySize, std::to_string(n) + " " + what);
  out.resize(n);
  for (Entry& e : out) read(in, e);
  return out;
}

void putPoints(std::span<const Point3> points, ChunkWriter& out) {
  for (const Point3& p : points) {
    out.f32(p.x);
    out.f32(p.y);
    out.f32(p.z);
  }
}

}  // namespace

void saveMesh(const Mesh& mesh, ChunkWriter& out) {
  out.BeginChunk(file::CHUNK_MESH);
  out.u32(static_cast<uint32_t>(mesh.verts.size()));
  out.u32(static_cast<uint32_t>(mesh.faces.size()));
  out.u32(mesh.EdgeListEnabled() ? 1 : 0);
  putPoints(mesh.verts, out);
  // A face takes 20 bytes here, which FACE_SIZE must match, or loadMesh refuses what was saved.
  for (const Face& f : mesh.faces) {
    for (DWORD v : f.v) out.u32(v);
    out.u32(f.smGroup);
    out.u32(f.flags);
  }
  out.EndChunk();
  if (!mesh.normals.empty()) {
    out.BeginChunk(file::CHUNK_MESH_NORMALS);
    out.u32(static_cast<uint32_t>(mesh.normals.size()));
    putPoints(mesh.normals, out);
    out.EndChunk();
  }
  if (!mesh.uvs.empty()) {
    out.BeginChunk(file::CHUNK_MESH_UVS);
    out.u32(static_cast<uint32_t>(mesh.uvs.size()));
    for (const UVVert& uv : mesh.uvs) {
      out.f32(uv.u);
      out.f32(uv.v);
    }
    out.EndChunk();
  }
}

Mesh loadMesh(const ChunkTree& tree, int data, int c) {
  Payload in(tree, c);
  const uint32_t nv = in.u32(), nf = in.u32(), edgeList = in.u32();
  // Both counts are settled by one exact check: 8 vertices and 12 faces need 8 * 12 + 12 * 20 =
  // 336 bytes after the three header words, no more and no fewer.
  in.expectRemaining(nv * VERTEX_SIZE + nf * FACE_SIZE,
                     std::to_string(nv) + " vertices and " + std::to_string(nf) + " faces");
  Mesh mesh;
  if (!mesh.setNumVerts(static_cast<int>(nv)) || !mesh.setNumFaces(static_cast<int>(nf))) throw std::bad_alloc();
  for (Point3& p : mesh.verts.edit()) {
    p.x = in.f32();
    p.y = in.f32();
    p.z = in.f32();
  }
  for (uint32_t i = 0; i < nf; ++i) {
    Face& f = mesh.faces[i];
    for (DWORD& v : f.v) {
      v = in.u32();
      // Valid indices run from 0 to nv - 1, so with 8 vertices index 8 is refused, and a mesh
      // without vertices can have no faces. Later code can then index verts by a face without a
      // check of its own.
      if (v >= nv)
        damaged("face " + std::to_string(i) + " of the mesh in " + tree.where(c) + " uses vertex " + std::to_string(v) +
                " of " + std::to_string(nv));
    }
    f.smGroup = in.u32();
    f.flags = in.u32();
  }
  mesh.EnableEdgeList(edgeList != 0);
  // The attributes come after the vertices because their counts are compared with nv. The braces
  // in the reader matter: they evaluate the f32 calls from left to right, which the arguments of
  // an ordinary function call do not promise.
  mesh.normals = loadAttribute<Point3>(tree, data, file::CHUNK_MESH_NORMALS, VERTEX_SIZE, "normals", nv,
                                       [](Payload& p, Point3& n) { n = {p.f32(), p.f32(), p.f32()}; });
  mesh.uvs = loadAttribute<UVVert>(tree, data, file::CHUNK_MESH_UVS, UV_SIZE, "texture coordinates", nv,
                                   [](Payload& p, UVVert& uv) { uv = {p.f32(), p.f32()}; });
  // Runs last, when vertices and attributes are all in place. The problem text follows the chunk's
  // position in the message, so it has to read on from there.
  if (const std::string problem = meshAttributeProblem(mesh); !problem.empty())
    damaged("the mesh in " + tree.where(c) + " " + problem);
  return mesh;
}

void saveSkinJoints(const std::vector<std::string>& joints, ChunkWriter& out) {
  if (joints.empty()) return;
  out.BeginChunk(file::CHUNK_SKIN_JOINTS);
  out.u32(static_cast<uint32_t>(joints.size()));
  for (const std::string& j : joints) out.text(j);
  out.EndChunk();
}

std::vector<std::string> loadSkinJoints(const ChunkTree& tree, int data) {
  std::vector<std::string> joints;
  const int c = tree.child(data, file::CHUNK_SKIN_JOINTS);
  if (c < 0) return joints;
  Payload in(tree, c);
  const uint32_t n = in.u32();
  // Names vary in length, so the count can only be held to a lower bound: each name has at least
  // its 4-byte length, and 3 names need 12 bytes or more. That bounds the reserve below; text
  // checks each name's own length, and expectEnd catches leftover bytes.
  in.expectAtLeast(n * LENGTH_SIZE, std::to_string(n) + " joint names");
  joints.reserve(n);
  for (uint32_t i = 0; i < n; ++i) joints.push_back(in.text("joint name " + std::to_string(i)));
  in.expectEnd();
  return joints;
}

void saveSkinWeights(const std::vector<std::vector<EditableMesh::SkinWeight>>& weights, ChunkWriter& out) {
  if (weights.empty()) return;
  out.BeginChunk(file::CHUNK_SKIN_WEIGHTS);
  out.u32(static_cast<uint32_t>(weights.size()));
  // A joint without weights still writes its count of 0. Leaving it out would shift the later
  // lists to the wrong joints, since a list is tied to its joint by position alone.
  for (const auto& list : weights) {
    out.u32(static_cast<uint32_t>(list.size()));
    for (const EditableMesh::SkinWeight& w : list) {
      out.u32(w.vertex);
      out.f32(w.weight);
    }
  }
  out.EndChunk();
}

std::vector<std::vector<EditableMesh::SkinWeight>> loadSkinWeights(const ChunkTree& tree, int data) {
  std::vector<std::vector<EditableMesh::SkinWeight>> weights;
  const int c = tree.child(data, file::CHUNK_SKIN_WEIGHTS);
  if (c < 0) return weights;
  Payload in(tree, c);
  const uint32_t n = in.u32();
  // Each joint has at least its own 4-byte count, which bounds n before the outer list is sized.
  in.expectAtLeast(n * LENGTH_SIZE, std::to_string(n) + " joints' weights");
  weights.resize(n);
  for (uint32_t j = 0; j < n; ++j) {
    const uint32_t m = in.u32();
    // The lists of later joints follow in the same payload, so more bytes than m * 8 may remain
    // here. Whether the whole chunk adds up is known only at expectEnd.
    in.expectAtLeast(m * WEIGHT_SIZE, std::to_string(m) + " weights of joint " + std::to_string(j));
    weights[j].resize(m);
    for (EditableMesh::SkinWeight& w : weights[j]) {
      w.vertex = in.u32();
      w.weight = in.f32();
    }
  }
  in.expectEnd();
  return weights;
}

}  // namespace scene
