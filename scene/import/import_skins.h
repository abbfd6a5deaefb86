#pragma once
// The skins of a model file's meshes, read and checked before anything is
// made: every weight on a vertex of its mesh and a finite number, every
// offset matrix finite and, for a joint the hierarchy has, invertible.
#include <assimp/scene.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "scene/import/skin_pose.h"

namespace scene {

constexpr unsigned MAX_MESH_BONES = 1000000;
constexpr unsigned long long MAX_SKIN_WEIGHTS = 400000000;  // over every bone of every mesh

struct FileSkins {
  std::vector<FileSkin> skins;   // in the order the nodes first show their meshes
  std::vector<int> skinOfMesh;   // per mesh of the file: its skin, or -1
  std::vector<std::string> missingJoints;  // named by a skin, absent from the hierarchy; each once
};

// meshOrder: the file's mesh indices in the order the nodes show them, each
// once. byName: the first node of each name.
FileSkins readSkins(const aiScene& s, const std::vector<unsigned>& meshOrder,
                    const std::unordered_map<std::string, int>& byName);

}  // namespace scene
