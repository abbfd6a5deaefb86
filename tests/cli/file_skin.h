#pragma once
// A model file's own skinning, computed from what assimp reads: every node's
// transformation at a time of the file's animation (keys interpolated,
// rotations spherically), each skinned vertex at Σ w · G · O · v / Σ w over its
// joints. The reference that Skelvane's deformation of the imported file is
// measured against.
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mesh_files.h"
#include "scene/import/collada_text.h"

namespace clitest {

class FileSkinReference {
 public:
  // up 'y' turns the file's world a quarter about x, as the import does.
  FileSkinReference(const std::string& path, char up) : up_(up) {
    importer_.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
    importer_.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    const unsigned steps = aiProcess_Triangulate | aiProcess_SortByPType;
    scene_ = importer_.ReadFile(path, steps);
    if (!scene_ && path.size() > 4 && path.substr(path.size() - 4) == ".dae") {
      std::ifstream in(path, std::ios::binary);
      const std::string text(std::istreambuf_iterator<char>(in), {});
      if (const auto trimmed = scene::trimmedColladaText(text))
        scene_ = importer_.ReadFileFromMemory(trimmed->data(), trimmed->size(), steps, "dae");
    }
  }
  explicit operator bool() const { return scene_ != nullptr; }
  const aiScene& scene() const { return *scene_; }

  // The first key of the animation, in frames of 30 a second.
  double firstKeyFrame(unsigned anim = 0) const {
    const aiAnimation& a = *scene_->mAnimations[anim];
    double first = 1e300;
    for (unsigned c = 0; c < a.mNumChannels; ++c) {
      const aiNodeAnim& ch = *a.mChannels[c];
      if (ch.mNumPositionKeys) first = std::min(first, ch.mPositionKeys[0].mTime);
      if (ch.mNumRotationKeys) first = std::min(first, ch.mRotationKeys[0].mTime);
      if (ch.mNumScalingKeys) first = std::min(first, ch.mScalingKeys[0].mTime);
    }
    return first / rate(anim) * 30.0;
  }

  // Every node's world transformation at seconds into the animation, by name.
  std::map<std::string, aiMatrix4x4> globalsAt(double seconds, unsigned anim = 0) const {
    std::map<std::string, aiMatrix4x4> globals;
    nodeGlobals(scene_->mRootNode, upTurn(), anim, seconds * rate(anim), globals);
    return globals;
  }

  // The skinned points of mesh at seconds into the animation; none for a
  // vertex without weights. With normals, the mesh's normals turned by the
  // same blend (each joint's by the inverse transpose of its matrix), unit
  // length.
  std::vector<std::optional<Vertex>> skinAt(unsigned mesh, double seconds, unsigned anim = 0,
                                            bool normals = false) const {
    const std::map<std::string, aiMatrix4x4> globals = globalsAt(seconds, anim);
    const aiMesh& m = *scene_->mMeshes[mesh];
    std::vector<aiVector3D> sum(m.mNumVertices, aiVector3D());
    std::vector<double> total(m.mNumVertices, 0.0);
    for (unsigned b = 0; b < m.mNumBones; ++b) {
      const aiBone& bone = *m.mBones[b];
      const auto g = globals.find(bone.mName.C_Str());
      if (g == globals.end()) continue;
      const aiMatrix4x4 toWorld = g->second * bone.mOffsetMatrix;
      aiMatrix3x3 turn(toWorld);
      turn.Inverse().Transpose();
      for (unsigned k = 0; k < bone.mNumWeights; ++k) {
        const aiVertexWeight& w = bone.mWeights[k];
        sum[w.mVertexId] += (normals ? turn * m.mNormals[w.mVertexId] : toWorld * m.mVertices[w.mVertexId]) * w.mWeight;
        total[w.mVertexId] += w.mWeight;
      }
    }
    std::vector<std::optional<Vertex>> out(m.mNumVertices);
    for (unsigned v = 0; v < m.mNumVertices; ++v) {
      if (!(total[v] > 0)) continue;
      if (normals)
        sum[v].Normalize();
      else
        sum[v] /= float(total[v]);
      out[v] = Vertex{sum[v].x, sum[v].y, sum[v].z};
    }
    return out;
  }

 private:
  double rate(unsigned anim) const {
    const double tps = scene_->mAnimations[anim]->mTicksPerSecond;
    return tps > 0 ? tps : 25.0;
  }

  aiMatrix4x4 upTurn() const {
    aiMatrix4x4 turn;
    if (up_ == 'y') aiMatrix4x4::RotationX(float(M_PI / 2), turn);
    return turn;
  }

  template <class K>
  static const K* bracket(const K* keys, unsigned n, double t, float& u) {
    u = 0;
    if (n == 1 || t <= keys[0].mTime) return keys;
    for (unsigned k = 0; k + 1 < n; ++k) {
      if (t < keys[k + 1].mTime) {
        u = float((t - keys[k].mTime) / (keys[k + 1].mTime - keys[k].mTime));
        return keys + k;
      }
    }
    return keys + n - 1;
  }

  static bool last(const void* key, const void* keys, unsigned n, size_t size) {
    return static_cast<const char*>(key) == static_cast<const char*>(keys) + (n - 1) * size;
  }

  aiMatrix4x4 localAt(const aiNode& node, unsigned anim, double ticks) const {
    const aiAnimation& a = *scene_->mAnimations[anim];
    const aiNodeAnim* channel = nullptr;
    for (unsigned c = 0; c < a.mNumChannels && !channel; ++c)
      if (a.mChannels[c]->mNodeName == node.mName) channel = a.mChannels[c];
    if (!channel) return node.mTransformation;
    aiVector3D restScale, restPosition;
    aiQuaternion restRotation;
    node.mTransformation.Decompose(restScale, restRotation, restPosition);
    float u = 0;
    aiVector3D position = restPosition, scale = restScale;
    aiQuaternion rotation = restRotation;
    if (channel->mNumPositionKeys) {
      const aiVectorKey* k = bracket(channel->mPositionKeys, channel->mNumPositionKeys, ticks, u);
      position = last(k, channel->mPositionKeys, channel->mNumPositionKeys, sizeof *k)
                     ? k->mValue
                     : k->mValue + (k[1].mValue - k->mValue) * u;
    }
    if (channel->mNumRotationKeys) {
      const aiQuatKey* k = bracket(channel->mRotationKeys, channel->mNumRotationKeys, ticks, u);
      if (last(k, channel->mRotationKeys, channel->mNumRotationKeys, sizeof *k))
        rotation = k->mValue;
      else
        aiQuaternion::Interpolate(rotation, k->mValue, k[1].mValue, u);
    }
    if (channel->mNumScalingKeys) {
      const aiVectorKey* k = bracket(channel->mScalingKeys, channel->mNumScalingKeys, ticks, u);
      scale = last(k, channel->mScalingKeys, channel->mNumScalingKeys, sizeof *k)
                  ? k->mValue
                  : k->mValue + (k[1].mValue - k->mValue) * u;
    }
    return aiMatrix4x4(scale, rotation.Normalize(), position);
  }

  void nodeGlobals(const aiNode* node, const aiMatrix4x4& parent, unsigned anim, double ticks,
                   std::map<std::string, aiMatrix4x4>& out) const {
    const aiMatrix4x4 g = parent * localAt(*node, anim, ticks);
    out.emplace(node->mName.C_Str(), g);
    for (unsigned c = 0; c < node->mNumChildren; ++c) nodeGlobals(node->mChildren[c], g, anim, ticks, out);
  }

  char up_;
  Assimp::Importer importer_;
  const aiScene* scene_ = nullptr;
};

}  // namespace clitest
