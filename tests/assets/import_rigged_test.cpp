// Skinned, animated characters (X and FBX): meshes, their skeletons as bones,
// and animation keys that put every joint where assimp's own reading does.
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <set>
#include <string>

#include "asset_files.h"
#include "scene/import/asset_import.h"
#include "scene_probe.h"

namespace {

using assettest::holds;
using assettest::isBone;
using assettest::meshOf;
using scene::Node;

std::string name(const aiString& s) { return s.C_Str(); }

// The file as assimp reads it with no steps of ours: the reference.
class Reference {
 public:
  // Pivots folded into the nodes, as the import reads them, so the channels
  // drive the same nodes.
  explicit Reference(const std::string& path) {
    importer_.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    scene_ = importer_.ReadFile(path, aiProcess_ValidateDataStructure);
  }
  const aiScene* operator->() const { return scene_; }
  explicit operator bool() const { return scene_ != nullptr; }

  std::set<std::string> meshBones() const {
    std::set<std::string> out;
    for (unsigned m = 0; m < scene_->mNumMeshes; ++m)
      for (unsigned b = 0; b < scene_->mMeshes[m]->mNumBones; ++b) out.insert(name(scene_->mMeshes[m]->mBones[b]->mName));
    return out;
  }
  const aiNode* node(const std::string& n) const { return scene_->mRootNode->FindNode(n.c_str()); }

 private:
  Assimp::Importer importer_;
  const aiScene* scene_ = nullptr;
};

struct Imported {
  explicit Imported(const std::string& path) { ok = scene::importAsset(path, scene, error, &result); }
  scene::Scene scene;
  scene::ImportResult result;
  std::string error;
  bool ok = false;
};

void expectValidMesh(Node* node, const std::string& what) {
  const Mesh* m = meshOf(node);
  ASSERT_NE(m, nullptr) << what;
  EXPECT_GT(m->getNumVerts(), 2) << what;
  EXPECT_GT(m->getNumFaces(), 0) << what;
  EXPECT_TRUE(m->facesValid()) << what;
}

TEST(RiggedImport, XCharacterMeshesBonesAndKeys) {
  const std::string path = assettest::model("X/BCN_Epileptic.X");
  Reference ref(path);
  ASSERT_TRUE(ref);
  Imported x(path);
  ASSERT_TRUE(x.ok) << x.error;

  ASSERT_EQ(x.result.meshNodes, 3);
  for (const char* part : {"Torso", "Head", "Legs"}) expectValidMesh(x.scene.findNode(part), part);

  const std::set<std::string> bones = ref.meshBones();
  ASSERT_GT(bones.size(), 20u);
  for (const std::string& b : bones) EXPECT_TRUE(isBone(x.scene.findNode(b))) << b;

  // Frame 0 holds the bind pose and the file's animation follows a frame
  // later; at its first key each driven node has the transformation the file
  // gives it. A skin does not follow the node that holds its mesh: that
  // node's keys are not taken.
  const aiAnimation* anim = ref->mAnimations[0];
  ASSERT_EQ(x.result.animations, 1);
  EXPECT_EQ(x.result.animationName, name(anim->mName));
  ASSERT_EQ(x.result.record.bindFrame, 0);
  ASSERT_EQ(x.result.record.frameOffset, 1);
  const TimeValue shift = TICKS_PER_FRAME;
  for (unsigned c = 0; c < anim->mNumChannels; ++c) {
    const std::string n = name(anim->mChannels[c]->mNodeName);
    Node* node = x.scene.findNode(n);
    ASSERT_NE(node, nullptr) << n;
    if (n == "Torso" || n == "Head" || n == "Legs") {
      EXPECT_TRUE(node->controller().isStatic()) << n;
      continue;
    }
    EXPECT_FALSE(node->controller().isStatic()) << n;
    assettest::expectSameMap(node->localTM(shift), ref.node(n)->mTransformation, 1e-5f, n);
  }

  // The file runs at 4800 ticks per second: its key times are host times.
  const aiNodeAnim* hip = nullptr;
  for (unsigned c = 0; c < anim->mNumChannels; ++c) {
    if (name(anim->mChannels[c]->mNodeName) == "B_Hip_Left") hip = anim->mChannels[c];
  }
  ASSERT_NE(hip, nullptr);
  ASSERT_EQ(anim->mTicksPerSecond, 4800.0);
  const scene::Controller& c = x.scene.findNode("B_Hip_Left")->controller();
  ASSERT_EQ(c.rotationKeys().size(), size_t(hip->mNumRotationKeys) + 1) << "the bind pose's key and the file's";
  EXPECT_EQ(c.rotationKeys()[0].time, 0);
  for (unsigned k = 0; k < hip->mNumRotationKeys; k += 17) {
    const aiQuatKey& key = hip->mRotationKeys[k];
    EXPECT_EQ(c.rotationKeys()[k + 1].time, TimeValue(key.mTime) + shift);
    const aiMatrix4x4 rotation(key.mValue.GetMatrix());
    assettest::expectSameMap(c.rotationKeys()[k + 1].value.ToMatrix(), rotation, 1e-5f, "key " + std::to_string(k));
  }
}

TEST(RiggedImport, FbxCharacterMeshesBonesAndKeys) {
  const std::string path = assettest::model("FBX/animation_with_skeleton.fbx");
  Reference ref(path);
  ASSERT_TRUE(ref);
  Imported fbx(path);
  ASSERT_TRUE(fbx.ok) << fbx.error;

  expectValidMesh(fbx.scene.findNode("Cube"), "Cube");
  EXPECT_EQ(fbx.result.meshNodes, 1);
  // Lights and cameras carry nothing of theirs here: they are places.
  EXPECT_TRUE(holds(fbx.scene.findNode("Light"), dummyObjectClassID));
  EXPECT_TRUE(holds(fbx.scene.findNode("Camera"), dummyObjectClassID));

  const std::set<std::string> bones = ref.meshBones();
  ASSERT_GT(bones.size(), 10u);
  for (const std::string& b : bones) {
    Node* node = fbx.scene.findNode(b);
    EXPECT_TRUE(isBone(node)) << b;
    EXPECT_TRUE(isBone(node->parent())) << b << " is linked to a bone";
  }
  // Chain tips, named by no mesh and driven by no key, are bones too.
  int tips = 0;
  for (Node* n : fbx.scene.nodes()) {
    if (isBone(n) && n->children().empty()) {
      ++tips;
      EXPECT_EQ(bones.count(n->GetName()), 0u) << n->GetName();
    }
  }
  EXPECT_EQ(tips, 2);

  // 20 ticks at 24 per second: 4000 host ticks, 200 for every tick, after
  // the bind pose's frame.
  const aiAnimation* anim = ref->mAnimations[0];
  ASSERT_EQ(anim->mTicksPerSecond, 24.0);
  const TimeValue shift = TICKS_PER_FRAME;
  EXPECT_EQ(fbx.result.animationRange, Interval(shift, shift + 4000));
  for (unsigned ch = 0; ch < anim->mNumChannels; ++ch) {
    const aiNodeAnim* channel = anim->mChannels[ch];
    const std::string n = name(channel->mNodeName);
    const scene::Controller& c = fbx.scene.findNode(n)->controller();
    // Every driven node holds its bind-pose transformation at frame 0.
    ASSERT_EQ(c.rotationKeys().size(), size_t(channel->mNumRotationKeys) + 1) << n;
    for (unsigned k = 0; k < channel->mNumRotationKeys; ++k) {
      EXPECT_EQ(c.rotationKeys()[k + 1].time, std::lround(channel->mRotationKeys[k].mTime * 200) + shift) << n;
    }
    EXPECT_EQ(c.rotationKeys().back().time, shift + 4000) << n;
    const unsigned s = channel->mNumScalingKeys - 1, r = channel->mNumRotationKeys - 1, p = channel->mNumPositionKeys - 1;
    aiMatrix4x4 atEnd(channel->mScalingKeys[s].mValue, channel->mRotationKeys[r].mValue,
                      channel->mPositionKeys[p].mValue);
    const float scale = std::max(1.0f, std::abs(channel->mPositionKeys[p].mValue.x));
    assettest::expectSameMap(c.localTM(shift + 4000), atEnd, 1e-5f * scale * 100, n);
  }
}

}  // namespace
