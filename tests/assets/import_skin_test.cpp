// A skin made by hand: two joints, the second bound elsewhere than the
// hierarchy puts it, one animated channel. The import's bind pose, its keys,
// the placed mesh, the zones and the skin kept on the mesh, and the skins it
// refuses.
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "scene/graph/box_object.h"
#include "scene/import/assimp_scene_import.h"
#include "scene_probe.h"

namespace {

using assettest::expectNear;
using assettest::meshOf;

// addChildren copies the pointers into the parent's own array and sets the child's parent, so the
// one-element local array may die here. From then on the parent node deletes the child.
void addChild(aiNode* parent, aiNode* child) {
  aiNode* children[] = {child};
  parent->addChildren(1, children);
}

aiMatrix4x4 translation(float x, float y, float z) {
  aiMatrix4x4 m;
  aiMatrix4x4::Translation(aiVector3D(x, y, z), m);
  return m;
}

// The weights go into an array from new[] because aiBone's destructor releases it with delete[].
// The returned bone belongs to the caller until a mesh holds it in mBones.
aiBone* bone(const std::string& name, const aiMatrix4x4& offset, std::vector<aiVertexWeight> weights) {
  auto* b = new aiBone;
  b->mName = aiString(name);
  b->mOffsetMatrix = offset;
  b->mNumWeights = static_cast<unsigned>(weights.size());
  b->mWeights = new aiVertexWeight[weights.size()];
  for (size_t i = 0; i < weights.size(); ++i) b->mWeights[i] = weights[i];
  return b;
}

// root ─ Hip (joint, at the origin, animated) ─ Knee (joint, at y 5 in the
// hierarchy, bound at y 2); root ─ Skin, a mesh of three vertices: the first
// bound to Hip, the others to Knee. The animation moves Hip from x 0 to x 1
// in its first second, at one tick a second.
struct SkinScene {
  // Plain pointers that this struct never deletes: they change hands in build(), which a scene has
  // to be built with for them to be freed.
  aiMesh* mesh = new aiMesh;
  aiNode* root = new aiNode("root");
  aiNode* knee = new aiNode("Knee");
  // Held apart from the mesh until build(), so that a test can spoil a bone or append one first; a
  // change to the list after build() no longer reaches the mesh.
  std::vector<aiBone*> bones;

  SkinScene() {
    mesh->mName = aiString("SkinMesh");
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = 3;
    mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 2, 0}, {0, 3, 0}};
    mesh->mNormals = new aiVector3D[3]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->mNumFaces = 1;
    mesh->mFaces = new aiFace[1];
    mesh->mFaces[0].mNumIndices = 3;
    mesh->mFaces[0].mIndices = new unsigned[3]{0, 1, 2};
    // An offset matrix takes mesh space to joint space, so the bind place is its inverse: a shift
    // of y by -2 binds Knee at y 2. Vertex 1 weighs 0.5 on both joints, which makes the tie that
    // the zone test relies on.
    bones = {bone("Hip", aiMatrix4x4(), {{0, 1.0f}, {1, 0.5f}}),
             bone("Knee", translation(0, -2, 0), {{1, 0.5f}, {2, 1.0f}})};
    auto* hip = new aiNode("Hip");
    knee->mTransformation = translation(0, 5, 0);
    addChild(hip, knee);
    addChild(root, hip);
    auto* skin = new aiNode("Skin");
    skin->mNumMeshes = 1;
    skin->mMeshes = new unsigned[1]{0};
    addChild(root, skin);
  }

  // Call it once for each SkinScene: the returned aiScene owns the nodes, the mesh and the bones
  // and deletes them with itself, after which the pointers kept here dangle.
  std::unique_ptr<aiScene> build() {
    mesh->mNumBones = static_cast<unsigned>(bones.size());
    mesh->mBones = new aiBone*[bones.size()];
    for (size_t i = 0; i < bones.size(); ++i) mesh->mBones[i] = bones[i];
    auto s = std::make_unique<aiScene>();
    s->mRootNode = root;
    s->mNumMeshes = 1;
    s->mMeshes = new aiMesh* [1] { mesh };
    auto* ch = new aiNodeAnim;
    ch->mNodeName = aiString("Hip");
    ch->mNumPositionKeys = 2;
    ch->mPositionKeys = new aiVectorKey[2]{{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}};
    auto* a = new aiAnimation;
    a->mName = aiString("Walk");
    // With one tick a second, the key at time 1.0 falls a whole second after the first, which is
    // TICKS_PER_SECOND on the host's clock.
    a->mTicksPerSecond = 1;
    a->mNumChannels = 1;
    a->mChannels = new aiNodeAnim* [1] { ch };
    s->mNumAnimations = 1;
    s->mAnimations = new aiAnimation* [1] { a };
    return s;
  }
};

class ImportSkin : public testing::Test {
 protected:
  // The source scene is freed when this returns, so tests look only at into, result and error
  // afterwards.
  void import(SkinScene& source) {
    const auto s = source.build();
    scene::ImportOptions asBuilt;
    // Keeps the file's axes as they are, so that the expected points can be written in the
    // coordinates of SkinScene; left to itself, the import would take this name for a y-up file
    // and turn it.
    asBuilt.up = 'z';
    ASSERT_TRUE(scene::importAiScene(*s, "/models/leg.gltf", into, error, &result, asBuilt)) << error;
  }
  // The node's place in world space at time t. The name has to be that of a node in the scene,
  // since the lookup is used directly.
  Point3 pivot(const char* node, TimeValue t) { return into.findNode(node)->GetNodeTM(t).GetTrans(); }

  scene::Scene into;
  scene::ImportResult result;
  std::string error;
};

TEST_F(ImportSkin, JointsStandAtTheirBindPoseAtFrameZeroAndTheAnimationFollows) {
  SkinScene source;
  import(source);
  ASSERT_EQ(result.record.bindFrame, 0);
  // The first key at the file's time 0 moves a frame later.
  EXPECT_EQ(result.record.frameOffset, 1);
  // The file's keys at 0 and 1 second, both moved later by the one frame that the bind pose takes.
  EXPECT_EQ(result.animationRange, Interval(TICKS_PER_FRAME, TICKS_PER_FRAME + TICKS_PER_SECOND));
  expectNear(pivot("Knee", 0), {0, 2, 0}, 1e-6f, "the bind pose the offset gives");
  expectNear(pivot("Knee", TICKS_PER_FRAME), {0, 5, 0}, 1e-6f, "the hierarchy's own place once the animation runs");
  // Hip has moved to x 1 and Knee still stands 5 above it, so the sum is (1, 5, 0).
  expectNear(pivot("Knee", TICKS_PER_FRAME + TICKS_PER_SECOND), {1, 5, 0}, 1e-6f, "carried by Hip's last key");
  expectNear(pivot("Hip", 0), {0, 0, 0}, 1e-6f, "the topmost joint keeps its place");
}

TEST_F(ImportSkin, TheMeshLiesAtTheBindPoseAndKeepsItsSkin) {
  SkinScene source;
  import(source);
  scene::Node* skin = into.findNode("Skin");
  const Mesh* mesh = meshOf(skin);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->getNumVerts(), 3);
  // Vertices are stored in object space; multiplying by this matrix, with the point on the left,
  // brings them to world space, where they can be compared with the file's positions.
  const Matrix3 tm = skin->GetObjectTM(0);
  expectNear(mesh->verts[1] * tm, {1, 2, 0}, 1e-6f, "undeformed where the skin puts it");
  expectNear(mesh->verts[2] * tm, {0, 3, 0}, 1e-6f, "undeformed where the skin puts it");
  ASSERT_EQ(mesh->normals.size(), 3u);
  EXPECT_TRUE(skin->controller().isStatic()) << "a skin does not follow its node";
  const auto* editable = dynamic_cast<scene::EditableMesh*>(skin->GetObjectRef());
  ASSERT_NE(editable, nullptr);
  EXPECT_EQ(editable->skinJoints, (std::vector<std::string>{"Hip", "Knee"}));
  using W = scene::EditableMesh::SkinWeight;
  // The outer list runs parallel to skinJoints, so entry 1 is Knee's; each inner pair is a vertex
  // index and its weight.
  ASSERT_EQ(editable->skinWeights.size(), 2u);
  EXPECT_EQ(editable->skinWeights[0], (std::vector<W>{{0, 1.0f}, {1, 0.5f}}));
  EXPECT_EQ(editable->skinWeights[1], (std::vector<W>{{1, 0.5f}, {2, 1.0f}}));
  EXPECT_EQ(result.skinnedMeshes, 1);
}

TEST_F(ImportSkin, EachJointGetsAHiddenZoneAroundTheVerticesItLeads) {
  SkinScene source;
  import(source);
  EXPECT_EQ(result.zoneNodes, 2);
  scene::Node* zone = into.findNode("Knee_zone");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->parent(), into.findNode("Knee"));
  EXPECT_TRUE(zone->IsHidden());
  auto* box = dynamic_cast<scene::BoxObject*>(zone->GetObjectRef());
  ASSERT_NE(box, nullptr);
  // Vertex 1 ties between the joints and so counts for both; Knee leads it
  // and vertex 2. Its zone's ellipsoid holds both of them at the bind pose.
  const Matrix3 toZone = Inverse(zone->GetObjectTM(0));
  for (const Point3& p : {Point3(1, 2, 0), Point3(0, 3, 0)}) {
    const Point3 l = p * toZone;
    // The box stands on its origin, its z running from 0 to height, so the ellipsoid's centre lies
    // halfway up.
    const float cz = box->height() / 2;
    // The ellipsoid's equation with half of each side as radius: 0 at the centre, 1 on the
    // surface. A point half the width from the centre along x gives (w²/4) / (w²/4) = 1.
    const float r = (l.x * l.x) / (box->width() * box->width() / 4) +
                    (l.y * l.y) / (box->length() * box->length() / 4) +
                    (l.z - cz) * (l.z - cz) / (box->height() * box->height() / 4);
    EXPECT_LE(r, 1.0f + 1e-5f);
  }
}

TEST_F(ImportSkin, AJointMissingFromTheHierarchyIsNamedAndLeftOut) {
  SkinScene source;
  // Added before import() builds the scene, so the mesh does carry this third bone. Vertex 2 keeps
  // its full weight on Knee when Ghost is dropped.
  source.bones.push_back(bone("Ghost", aiMatrix4x4(), {{2, 1.0f}}));
  import(source);
  EXPECT_EQ(result.missingJoints, (std::vector<std::string>{"Ghost"}));
  const auto* editable = dynamic_cast<scene::EditableMesh*>(into.findNode("Skin")->GetObjectRef());
  EXPECT_EQ(editable->skinJoints, (std::vector<std::string>{"Hip", "Knee"}));
}

// One way to damage a sound SkinScene: spoil runs before build(), and problem is the exact wording
// between the file's name and the closing full stop. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct BrokenSkin {
  const char* name;
  std::function<void(SkinScene&)> spoil;
  const char* problem;
};

// In bones, 0 is Hip and 1 is Knee. Knee's second weight is the one on vertex 2, redirected here
// to 7. Setting b2 to 0 empties the y scale, which makes the determinant 0; a4 is the x shift.
const BrokenSkin BROKEN_SKINS[] = {
    {"WeightOnAVertexBeyondTheMesh", [](SkinScene& s) { s.bones[1]->mWeights[1].mVertexId = 7; },
     "bone 'Knee' of mesh 'SkinMesh' weighs vertex 7 of 3"},
    {"WeightThatIsNotANumber", [](SkinScene& s) { s.bones[0]->mWeights[0].mWeight = std::nanf(""); },
     "bone 'Hip' of mesh 'SkinMesh' has a weight that is not finite"},
    {"OffsetThatCannotBeInverted", [](SkinScene& s) { s.bones[1]->mOffsetMatrix.b2 = 0; },
     "bone 'Knee' of mesh 'SkinMesh' has an offset matrix that cannot be inverted"},
    {"OffsetThatIsNotFinite", [](SkinScene& s) { s.bones[0]->mOffsetMatrix.a4 = INFINITY; },
     "bone 'Hip' of mesh 'SkinMesh' has an offset matrix that is not finite"},
    {"BrokenListOfWeights",
     [](SkinScene& s) {
       // A count of 5 with no array behind it. The old array is deleted first because nothing else
       // would free it once the pointer is cleared, and deleting the null pointer later does
       // nothing.
       s.bones[0]->mNumWeights = 5;
       delete[] s.bones[0]->mWeights;
       s.bones[0]->mWeights = nullptr;
     },
     "bone 'Hip' of mesh 'SkinMesh' has a broken list of weights"},
};

class ImportSkinRefusal : public testing::TestWithParam<BrokenSkin> {};

TEST_P(ImportSkinRefusal, RefusesNamingTheBoneAndMakesNothing) {
  SkinScene source;
  GetParam().spoil(source);
  const auto s = source.build();
  scene::Scene into;
  std::string error;
  EXPECT_FALSE(scene::importAiScene(*s, "/models/leg.gltf", into, error));
  // Compares the whole sentence, so a second problem or any added detail would fail the test too.
  EXPECT_EQ(error, std::string("Cannot import \"/models/leg.gltf\": ") + GetParam().problem + ".");
  EXPECT_TRUE(into.nodes().empty());
}

INSTANTIATE_TEST_SUITE_P(Skins, ImportSkinRefusal, testing::ValuesIn(BROKEN_SKINS),
                         [](const testing::TestParamInfo<BrokenSkin>& i) { return std::string(i.param.name); });

TEST(ImportUpAxis, AYUpFileStandsOnZ) {
  // Two sources, because each build() gives its parts away to a scene that is gone at the end of
  // the import statement.
  SkinScene asBuilt, turned;
  scene::Scene a, b;
  std::string error;
  scene::ImportOptions zUp;
  zUp.up = 'z';
  ASSERT_TRUE(scene::importAiScene(*asBuilt.build(), "/models/leg.gltf", a, error, nullptr, zUp)) << error;
  // No options here, so the up axis follows from the kind of file.
  ASSERT_TRUE(scene::importAiScene(*turned.build(), "/models/leg.gltf", b, error)) << error;
  EXPECT_EQ(b.importRecord()->up, 'y') << "glTF is y-up";
  // The file's +y becomes +z; its +z, -y.
  const Point3 p = a.findNode("Knee")->GetNodeTM(TICKS_PER_FRAME).GetTrans();
  // Knee stands at (0, 5, 0) in a, so it is expected at (0, 0, 5) in b.
  expectNear(b.findNode("Knee")->GetNodeTM(TICKS_PER_FRAME).GetTrans(), {p.x, -p.z, p.y}, 1e-5f);
  const Matrix3 ta = a.findNode("Skin")->GetObjectTM(0), tb = b.findNode("Skin")->GetObjectTM(0);
  // The same turn has to reach the mesh: vertex 2 at (0, 3, 0) in a lands at (0, 0, 3) in b. Each
  // vertex is taken to world space by its own node's matrix first, so it does not matter whether
  // the turn sits in the node or in the vertices.
  const Point3 va = meshOf(a.findNode("Skin"))->verts[2] * ta, vb = meshOf(b.findNode("Skin"))->verts[2] * tb;
  expectNear(vb, {va.x, -va.z, va.y}, 1e-5f);
}

}  // namespace
