#pragma once
// The records of triangle and editable meshes in scene files: the mesh chunk,
// a chunk for each per-vertex attribute the mesh has (normals, texture
// coordinates) and, for an editable mesh a model file skinned, the joint names
// and their weights.
// A mesh without them is written as before they existed.
#include <string>
#include <vector>

#include "host/mesh.h"
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_writer.h"
#include "scene/graph/editable_mesh.h"

namespace scene {

void saveMesh(const Mesh& mesh, ChunkWriter& out);
// The mesh of the mesh chunk inside the data chunk, with the attributes beside
// it. Throws SceneFileFault for a damaged record.
Mesh loadMesh(const ChunkTree& tree, int data, int meshChunk);

// Nothing for an empty list.
void saveSkinJoints(const std::vector<std::string>& joints, ChunkWriter& out);
// Empty when the data chunk holds none.
std::vector<std::string> loadSkinJoints(const ChunkTree& tree, int data);
// The same for the skin's weights, one list per joint; the lists are checked
// by the caller against the mesh (skin_check.h).
void saveSkinWeights(const std::vector<std::vector<EditableMesh::SkinWeight>>& weights, ChunkWriter& out);
std::vector<std::vector<EditableMesh::SkinWeight>> loadSkinWeights(const ChunkTree& tree, int data);

}  // namespace scene
