/*
 * Lays assimp's node tree out as a list and answers questions about it by index. flatten has to
 * run first, because its test of each node's mesh list is what lets meshOrder and meshIndex read
 * mMeshes directly. A problem found on the way leaves through refuse, so no partial result comes
 * back.
 */
#include "scene/import/import_nodes.h"

#include "scene/files/one_line.h"
#include "scene/import/assimp_convert.h"
#include "scene/import/assimp_scene_import.h"
#include "scene/import/import_refusal.h"

namespace scene {

std::string nodeLabel(const aiNode& n) { return "node " + quote(text(n.mName)); }

std::vector<FlatNode> flatten(const aiNode* root) {
  std::vector<FlatNode> out;
  // A stack of its own instead of recursion, so a deep tree cannot use up the call stack. The root
  // must not be null.
  std::vector<FlatNode> pending{{root, -1}};
  while (!pending.empty()) {
    const FlatNode f = pending.back();
    pending.pop_back();
    if (out.size() >= MAX_IMPORT_NODES) refuse("the file holds more than " + count(MAX_IMPORT_NODES) + " nodes");
    const int index = static_cast<int>(out.size());
    out.push_back(f);
    const aiNode& n = *f.node;
    if (n.mNumChildren == 0) continue;
    if (!n.mChildren || n.mNumChildren > MAX_IMPORT_NODES) refuse(nodeLabel(n) + " has a broken list of children");
    // Pushed last to first, so the first child is popped first: children A and B come out as A,
    // A's descendants, B.
    for (unsigned c = n.mNumChildren; c-- > 0;) {
      if (!n.mChildren[c]) refuse(nodeLabel(n) + " has a missing child");
      pending.push_back({n.mChildren[c], index});
    }
  }
  for (const FlatNode& f : out) {
    if (f.node->mNumMeshes > 0 && !f.node->mMeshes) refuse(nodeLabel(*f.node) + " has a broken list of meshes");
    if (!isFinite(f.node->mTransformation)) refuse(nodeLabel(*f.node) + " has a transformation that is not finite");
  }
  return out;
}

std::unordered_map<std::string, int> nodesByName(const std::vector<FlatNode>& nodes) {
  std::unordered_map<std::string, int> byName;
  // emplace leaves an existing entry alone, so the lowest index keeps a repeated name.
  for (size_t i = 0; i < nodes.size(); ++i) byName.emplace(text(nodes[i].node->mName), static_cast<int>(i));
  return byName;
}

unsigned meshIndex(const aiScene& s, const aiNode& n, unsigned k) {
  const unsigned index = n.mMeshes[k];
  if (index >= s.mNumMeshes || !s.mMeshes || !s.mMeshes[index]) {
    refuse(nodeLabel(n) + " refers to mesh " + count(index) + " of " + count(s.mNumMeshes));
  }
  return index;
}

std::vector<unsigned> meshOrder(const aiScene& s, const std::vector<FlatNode>& flat) {
  if (s.mNumMeshes > MAX_IMPORT_MESHES) refuse("the file holds more than " + count(MAX_IMPORT_MESHES) + " meshes");
  if (s.mNumMeshes > 0 && !s.mMeshes) refuse("the file has a broken list of meshes");
  std::vector<bool> seen(s.mNumMeshes, false);
  std::vector<unsigned> out;
  for (const FlatNode& f : flat)
    for (unsigned k = 0; k < f.node->mNumMeshes; ++k) {
      const unsigned index = meshIndex(s, *f.node, k);
      // Nodes showing meshes 2, 0 and then 2, 1 give 2, 0, 1; a mesh that no node shows is left
      // out.
      if (!seen[index]) out.push_back(index);
      seen[index] = true;
    }
  return out;
}

}  // namespace scene
