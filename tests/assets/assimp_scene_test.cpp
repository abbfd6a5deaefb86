// Scenes made here in assimp's own structures, for what no well-formed file
// brings: broken or oversized data the import must refuse, and meshes on
// nodes in every arrangement.
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "scene/import/assimp_scene_import.h"
#include "scene/import/import_channels.h"
#include "scene/graph/helper_objects.h"
#include "scene_probe.h"

namespace {

using assettest::holds;
using assettest::isBone;
using assettest::meshOf;

// One valid triangle of three vertices and one face. The arrays come from new[] because aiMesh,
// and aiFace for its indices, delete them in their destructors, so a case that swaps an array must
// allocate the same way.
aiMesh* triangleMesh(const std::string& name = {}) {
  auto* m = new aiMesh;
  m->mName = aiString(name);
  m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  m->mNumVertices = 3;
  m->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m->mNumFaces = 1;
  m->mFaces = new aiFace[1];
  m->mFaces[0].mNumIndices = 3;
  m->mFaces[0].mIndices = new unsigned[3]{0, 1, 2};
  return m;
}

// addChildren copies the pointer into the parent's own array and sets the child's parent, so the
// local array may go out of scope. From then on the parent deletes the child.
void addChild(aiNode* parent, aiNode* child) {
  aiNode* children[] = {child};
  parent->addChildren(1, children);
}

// The numbers are positions in the scene's mesh list and are not checked here, which lets a case
// name a mesh that does not exist.
aiNode* meshNode(const std::string& name, std::vector<unsigned> meshes) {
  auto* n = new aiNode(name);
  n->mNumMeshes = static_cast<unsigned>(meshes.size());
  n->mMeshes = new unsigned[meshes.size()];
  for (size_t i = 0; i < meshes.size(); ++i) n->mMeshes[i] = meshes[i];
  return n;
}

// Only a position track is filled: one key at (1, 2, 3), its time in the animation's ticks. The
// rotation and scaling tracks stay at zero keys with null arrays.
aiNodeAnim* channel(const std::string& node, double time) {
  auto* ch = new aiNodeAnim;
  ch->mNodeName = aiString(node);
  ch->mNumPositionKeys = 1;
  ch->mPositionKeys = new aiVectorKey[1];
  ch->mPositionKeys[0] = aiVectorKey(time, aiVector3D(1, 2, 3));
  return ch;
}

// A root with a good mesh node first, then what each case adds.
struct Builder {
  // "Good" holds index 0, so the first mesh a case pushes is mesh 1.
  std::vector<aiMesh*> meshes{triangleMesh("Good")};
  std::vector<aiNodeAnim*> channels;
  double ticksPerSecond = 0;
  aiNode* root = new aiNode("root");

  Builder() { addChild(root, meshNode("good", {0})); }

  // Hands the root, the meshes and the channels over to the scene, whose destructor deletes them.
  // Call it once per Builder, since a second scene would delete the same objects again.
  std::unique_ptr<aiScene> build() {
    auto s = std::make_unique<aiScene>();
    s->mRootNode = root;
    s->mNumMeshes = static_cast<unsigned>(meshes.size());
    s->mMeshes = new aiMesh*[meshes.size()];
    for (size_t i = 0; i < meshes.size(); ++i) s->mMeshes[i] = meshes[i];
    // Without channels the scene gets no animation at all, rather than one that is empty.
    if (!channels.empty()) {
      auto* a = new aiAnimation;
      a->mTicksPerSecond = ticksPerSecond;
      a->mNumChannels = static_cast<unsigned>(channels.size());
      a->mChannels = new aiNodeAnim*[channels.size()];
      for (size_t i = 0; i < channels.size(); ++i) a->mChannels[i] = channels[i];
      s->mNumAnimations = 1;
      s->mAnimations = new aiAnimation*[1]{a};
    }
    return s;
  }
};

// One way to spoil an otherwise good scene. The function changes the Builder before build() runs,
// and the problem is a part of the error text, not all of it.
struct BrokenScene {
  const char* name;
  std::function<void(Builder&)> spoil;
  const char* problem;
};

const BrokenScene BROKEN[] = {
    {"TooManyVertices",
     [](Builder& b) {
       aiMesh* m = triangleMesh("Huge");
       // Only the count is read before the refusal.
       m->mNumVertices = scene::MAX_MESH_VERTICES + 1;
       b.meshes.push_back(m);
       addChild(b.root, meshNode("huge", {1}));
     },
     "more than 50000000"},
    {"QuadLeftAfterTriangulation",
     [](Builder& b) {
       aiMesh* m = triangleMesh("Quad");
       // The face holds a single index pointer, so the old array is freed before the larger one
       // takes its place. All four new indices stay below 3, which leaves the corner count as the
       // only thing wrong.
       delete[] m->mFaces[0].mIndices;
       m->mFaces[0].mNumIndices = 4;
       m->mFaces[0].mIndices = new unsigned[4]{0, 1, 2, 0};
       b.meshes.push_back(m);
       addChild(b.root, meshNode("quad", {1}));
     },
     "has 4 corners"},
    {"FaceIndexOutOfRange",
     [](Builder& b) {
       aiMesh* m = triangleMesh("Far");
       // Three vertices allow indices 0 to 2.
       m->mFaces[0].mIndices[2] = 5;
       b.meshes.push_back(m);
       addChild(b.root, meshNode("far", {1}));
     },
     "uses vertex 5 of 3"},
    {"MeshIndexOutOfRange", [](Builder& b) { addChild(b.root, meshNode("lost", {7})); }, "refers to mesh 7"},
    {"VertexNotANumber",
     [](Builder& b) {
       aiMesh* m = triangleMesh("Nan");
       m->mVertices[1].y = std::numeric_limits<float>::quiet_NaN();
       b.meshes.push_back(m);
       addChild(b.root, meshNode("nan", {1}));
     },
     "not finite"},
    {"KeyBeyondHostTime",
     [](Builder& b) {
       addChild(b.root, new aiNode("joint"));
       // At one tick per second the key at tick 1e9 lies a billion seconds in. The joint node is
       // there so that the channel has a target.
       b.ticksPerSecond = 1;
       b.channels.push_back(channel("joint", 1e9));
     },
     "time out of range"},
    {"TrackTooLong",
     [](Builder& b) {
       addChild(b.root, new aiNode("joint"));
       aiNodeAnim* ch = channel("joint", 0);
       // The rotation array stays null, so the refusal must rest on the count alone.
       ch->mNumRotationKeys = scene::MAX_TRACK_KEYS + 1;
       b.channels.push_back(ch);
     },
     "more than 10000000 keys"},
};

class AiSceneRefusal : public testing::TestWithParam<BrokenScene> {};

TEST_P(AiSceneRefusal, RefusesBeforeMakingAnyNode) {
  Builder b;
  GetParam().spoil(b);
  std::unique_ptr<aiScene> source = b.build();
  scene::Scene into;
  std::string error;
  EXPECT_FALSE(scene::importAiScene(*source, "/models/broken.fbx", into, error));
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix.
  EXPECT_EQ(error.rfind("Cannot import \"/models/broken.fbx\": ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
  // The good node comes before the broken part in the tree, so an import that made nodes while
  // still checking would leave it behind here.
  EXPECT_TRUE(into.nodes().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, AiSceneRefusal, testing::ValuesIn(BROKEN),
                         [](const auto& info) { return std::string(info.param.name); });

// A default aiScene has a null root node.
TEST(AiSceneImport, SceneWithoutNodesIsRefused) {
  aiScene empty;
  scene::Scene into;
  std::string error;
  EXPECT_FALSE(scene::importAiScene(empty, "/models/empty.dae", into, error));
  EXPECT_EQ(error, "Cannot import \"/models/empty.dae\": the file holds no nodes.");
}

TEST(AiSceneImport, MeshesOnNodesInEveryArrangement) {
  Builder b;
  // The unnamed mesh becomes index 1 and "Left" index 2.
  b.meshes.push_back(triangleMesh());
  b.meshes.push_back(triangleMesh("Left"));
  // Mesh 0 is skinned to "skinbone", which holds a mesh itself.
  b.meshes[0]->mNumBones = 1;
  // The bone carries no weights; its name alone ties it to the node.
  b.meshes[0]->mBones = new aiBone*[1]{new aiBone};
  b.meshes[0]->mBones[0]->mName = aiString("skinbone");
  // The order 2, 1 is the order expected of the children below: "Left" first, then the unnamed
  // mesh.
  addChild(b.root, meshNode("multi", {2, 1}));
  addChild(b.root, meshNode("skinbone", {1}));
  addChild(b.root, new aiNode(""));
  std::unique_ptr<aiScene> source = b.build();

  scene::Scene into;
  std::string error;
  scene::ImportResult r;
  ASSERT_TRUE(scene::importAiScene(*source, "/models/parts.obj", into, error, &r)) << error;

  scene::Node* top = into.findNode("root");
  ASSERT_EQ(r.top, top);
  EXPECT_TRUE(holds(top, dummyObjectClassID));
  EXPECT_NE(meshOf(into.findNode("good")), nullptr);
  // Several meshes: a dummy with a child per mesh, named after the mesh or "Mesh".
  scene::Node* multi = into.findNode("multi");
  EXPECT_TRUE(holds(multi, dummyObjectClassID));
  ASSERT_EQ(multi->children().size(), 2u);
  EXPECT_STREQ(multi->children()[0]->GetName(), "Left");
  EXPECT_STREQ(multi->children()[1]->GetName(), "Mesh");
  for (scene::Node* c : multi->children()) {
    ASSERT_NE(meshOf(c), nullptr);
    EXPECT_TRUE(c->localTM(0).IsIdentity());
  }
  // A bone of a mesh stays a bone; its own mesh hangs below it.
  scene::Node* bone = into.findNode("skinbone");
  EXPECT_TRUE(isBone(bone));
  ASSERT_EQ(bone->children().size(), 1u);
  // The child of "multi" already took "Mesh", and names are unique across the scene, not just
  // among siblings.
  EXPECT_STREQ(bone->children()[0]->GetName(), "Mesh.2");
  EXPECT_NE(meshOf(bone->children()[0]), nullptr);
  EXPECT_TRUE(holds(into.findNode("Node"), dummyObjectClassID));
  // Four mesh nodes (good, Left, Mesh, Mesh.2), one bone (skinbone) and three dummies (root,
  // multi, Node) make eight.
  EXPECT_EQ(r.nodes, 8);
  EXPECT_EQ(r.meshNodes, 4);
  EXPECT_EQ(r.boneNodes, 1);
  EXPECT_EQ(r.dummyNodes, 3);
}

// A taken name gets the first free number from 2 up. The second "Twin" finds "Twin.2" in use by a
// node of that very name and becomes "Twin.3".
TEST(AiSceneImport, NamesAreMadeUnique) {
  Builder b;
  for (const char* n : {"Twin", "Twin.2", "Twin", "Scene Root", "", "", "good"}) addChild(b.root, new aiNode(n));
  std::unique_ptr<aiScene> source = b.build();
  // Builder names its root "root", so the name is cleared after the build.
  source->mRootNode->mName = aiString("");
  scene::Scene into;
  into.createNode("rig");
  std::string error;
  ASSERT_TRUE(scene::importAiScene(*source, "/models/rig.dae", into, error)) << error;
  std::vector<std::string> names;
  for (scene::Node* n : into.nodes()) names.push_back(n->GetName());
  // The unnamed root takes the file's name, here taken already.
  const std::vector<std::string> expected = {"rig",  "rig.2",      "good", "Twin", "Twin.2", "Twin.3",
                                             "Scene Root.2", "Node", "Node.2", "good.2"};
  EXPECT_EQ(names, expected);
}

TEST(AiSceneImport, ChannelFillsMissingTracksFromTheNode) {
  Builder b;
  auto* joint = new aiNode("joint");
  // Scale 2, half a radian about Z, and a position of (7, 8, 9) that the key must replace.
  joint->mTransformation = aiMatrix4x4(aiVector3D(2, 2, 2), aiQuaternion(aiVector3D(0, 0, 1), 0.5f), aiVector3D(7, 8, 9));
  addChild(b.root, joint);
  b.ticksPerSecond = 0;  // unset: 25 ticks per second
  b.channels.push_back(channel("joint", 5));
  std::unique_ptr<aiScene> source = b.build();
  scene::Scene into;
  std::string error;
  ASSERT_TRUE(scene::importAiScene(*source, "/models/rig.x", into, error)) << error;

  const scene::Controller& c = into.findNode("joint")->controller();
  ASSERT_EQ(c.positionKeys().size(), 1u);
  // Tick 5 at 25 ticks per second is 0.2 seconds.
  EXPECT_EQ(c.positionKeys()[0].time, 5 * TICKS_PER_SECOND / 25);
  // The key's position with the node's own rotation and scale.
  const aiMatrix4x4 expected(aiVector3D(2, 2, 2), aiQuaternion(aiVector3D(0, 0, 1), 0.5f), aiVector3D(1, 2, 3));
  assettest::expectSameMap(c.localTM(0), expected, 1e-5f, "joint");
}

}  // namespace
