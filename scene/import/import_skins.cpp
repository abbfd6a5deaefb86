/*
 * Turns the bones of each mesh in meshOrder into a FileSkin, checking them before anything is
 * built on them. bindPose and placeSkin later use offsets, vertex indices and weights without
 * testing them again. A bone whose name no node has is reported in missingJoints and does not stop
 * the import.
 */
#include "scene/import/import_skins.h"

#include <cmath>
#include <set>

#include "scene/files/one_line.h"
#include "scene/import/assimp_convert.h"
#include "scene/import/import_mesh.h"
#include "scene/import/import_refusal.h"

namespace scene {

FileSkins readSkins(const aiScene& s, const std::vector<unsigned>& meshOrder,
                    const std::unordered_map<std::string, int>& byName) {
  FileSkins out;
  out.skinOfMesh.assign(s.mNumMeshes, -1);
  std::set<std::string> missing;
  unsigned long long weights = 0;
  for (unsigned index : meshOrder) {
    const aiMesh& m = *s.mMeshes[index];
    if (m.mNumBones == 0) continue;
    const std::string label = meshLabel(m);
    if (m.mNumBones > MAX_MESH_BONES || !m.mBones) refuse(label + " has a broken list of bones");
    FileSkin skin;
    // Points into the aiScene, which must therefore outlive the skins.
    skin.mesh = &m;
    for (unsigned b = 0; b < m.mNumBones; ++b) {
      const aiBone* bone = m.mBones[b];
      if (!bone) refuse(label + " has a missing bone");
      const std::string name = text(bone->mName);
      const std::string boneLabel = "bone " + quote(name) + " of " + label;
      if (bone->mNumWeights > 0 && !bone->mWeights) refuse(boneLabel + " has a broken list of weights");
      // The total runs on across meshes and is tested before this bone's weights are walked.
      weights += bone->mNumWeights;
      if (weights > MAX_SKIN_WEIGHTS) refuse("the skins hold more than " + count(MAX_SKIN_WEIGHTS) + " weights");
      for (unsigned k = 0; k < bone->mNumWeights; ++k) {
        const aiVertexWeight& w = bone->mWeights[k];
        if (w.mVertexId >= m.mNumVertices)
          refuse(boneLabel + " weighs vertex " + count(w.mVertexId) + " of " + count(m.mNumVertices));
        if (!std::isfinite(w.mWeight)) refuse(boneLabel + " has a weight that is not finite");
      }
      if (!isFinite(bone->mOffsetMatrix)) refuse(boneLabel + " has an offset matrix that is not finite");
      SkinJoint joint;
      joint.offset = Matrix4d(bone->mOffsetMatrix);
      const auto it = byName.find(name);
      if (it == byName.end()) {
        // The set tells whether the name is new, while the vector keeps the order in which names
        // were first met.
        if (missing.insert(name).second) out.missingJoints.push_back(name);
      } else {
        joint.node = it->second;
        // Asked only of joints with a node, because bindPose inverts just those offsets.
        if (!invertible(joint.offset)) refuse(boneLabel + " has an offset matrix that cannot be inverted");
      }
      // Added even without a node: placeSkin pairs joints[b] with mBones[b], so skipping one would
      // shift the rest.
      skin.joints.push_back(joint);
    }
    out.skinOfMesh[index] = static_cast<int>(out.skins.size());
    out.skins.push_back(std::move(skin));
  }
  return out;
}

}  // namespace scene
