#pragma once
// The nodes of a scene assimp has read, checked and laid out flat for the
// import: depth first, so parents come before their children, with the
// meshes each shows.
#include <assimp/scene.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace scene {

struct FlatNode {
  const aiNode* node;
  int parent;  // in the list; -1 for the root
};

std::string nodeLabel(const aiNode& n);
// Refuses a tree of too many nodes, broken lists of children or meshes and
// transformations that are not finite.
std::vector<FlatNode> flatten(const aiNode* root);
// The first node of each name, in depth-first order, as assimp looks names up.
std::unordered_map<std::string, int> nodesByName(const std::vector<FlatNode>& nodes);
// The file's index of the node's k-th mesh, refused when it names none.
unsigned meshIndex(const aiScene& s, const aiNode& n, unsigned k);
// The file's meshes in the order the nodes show them, each once.
std::vector<unsigned> meshOrder(const aiScene& s, const std::vector<FlatNode>& flat);

}  // namespace scene
