// The example of the form loads with every value where it belongs: nodes,
// hierarchy, tracks, the mesh, the skeleton object's bones, bound node,
// parameters and influence table, and the binding of the mesh.
#include <algorithm>
#include <cstring>

#include "model/svmodobj.h"
#include "json_fixture.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"

using namespace skelvane;

namespace {

using namespace jsontest;

// Follows values from the description into nodes, controllers, the skeleton object's parameter
// block and its influence table. The fixture loads the unchanged example before each of its tests,
// which only look at the scene; a failed load stops them in SetUp. The parameter cases and the
// tests on JsonTest edit a fresh copy of the example before loading it, so a changed field can be
// followed to its stored value. Floats are compared exactly, so a decimal in the description must
// become the same float as the literal in the test.
class FormExampleTest : public JsonTest {
 protected:
  void SetUp() override {
    scene = mustLoad(formExample());
    ASSERT_TRUE(scene);
  }
  scene::Node* node(const char* name) { return scene->findNode(name); }

  // The member may share its name with the namespace, because a name before :: is looked up only
  // among namespaces, types and templates. As a member of the derived class it is destroyed before
  // the class list in the base, which must outlive it.
  std::unique_ptr<scene::Scene> scene;
};

TEST_F(FormExampleTest, NodesComeInTheirOrderUnderTheirParents) {
  // The root is not in this list: the description gives four nodes and exactly four are held.
  ASSERT_EQ(scene->nodes().size(), 4u);
  const char* names[] = {"Body", "Upper", "Lower", "Skeleton"};
  for (size_t i = 0; i < 4; ++i) EXPECT_STREQ(scene->nodes()[i]->GetName(), names[i]);
  // A node that gives no parent hangs under the root.
  EXPECT_EQ(node("Body")->parent(), scene->root());
  EXPECT_EQ(node("Upper")->parent(), scene->root());
  EXPECT_EQ(node("Lower")->parent(), node("Upper"));
  EXPECT_EQ(node("Skeleton")->parent(), scene->root());
  // The example has neither "hidden" nor "frozen", so both default to false.
  EXPECT_FALSE(node("Body")->IsHidden());
  EXPECT_FALSE(node("Body")->IsFrozen());
}

TEST_F(FormExampleTest, TheMeshHoldsItsVerticesAndFacesWithAllEdgesVisible) {
  auto* mesh = dynamic_cast<scene::EditableMesh*>(node("Body")->GetObjectRef());
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->mesh.getNumVerts(), 3);
  EXPECT_EQ(mesh->mesh.verts[0], Point3(0, 0, 0));
  EXPECT_EQ(mesh->mesh.verts[1], Point3(1, 0, 0));
  EXPECT_EQ(mesh->mesh.verts[2], Point3(0, 1, 0));
  ASSERT_EQ(mesh->mesh.getNumFaces(), 1);
  EXPECT_EQ(mesh->mesh.faces[0].v[0], 0u);
  EXPECT_EQ(mesh->mesh.faces[0].v[1], 1u);
  EXPECT_EQ(mesh->mesh.faces[0].v[2], 2u);
  // The example gives no "edges", and the loader then shows all three.
  EXPECT_EQ(mesh->mesh.faces[0].flags, EDGE_ALL);
  // A transform given as a matrix makes no keys. The example's rows are the three unit axes and a
  // zero offset, so the local matrix is the identity.
  EXPECT_TRUE(node("Body")->controller().isStatic());
  EXPECT_EQ(node("Body")->localTM(0), Matrix3(true));
  EXPECT_NE(dynamic_cast<scene::BoneObject*>(node("Upper")->GetObjectRef()), nullptr);
  EXPECT_NE(dynamic_cast<scene::BoneObject*>(node("Lower")->GetObjectRef()), nullptr);
}

TEST_F(FormExampleTest, EachKeyAddsToTheTracksOfTheFieldsItGives) {
  const scene::Controller& c = node("Upper")->controller();
  ASSERT_FALSE(c.isStatic());
  // Frame 0 gives only a position and frame 10 a position and a rotation, which makes two position
  // keys, one rotation key and no scale key. A field left out of a key adds nothing to its track.
  ASSERT_EQ(c.positionKeys().size(), 2u);
  EXPECT_EQ(c.positionKeys()[0].time, 0);
  // Keys are stored in ticks: at 160 ticks a frame, frame 10 is tick 1600.
  EXPECT_EQ(c.positionKeys()[1].time, 10 * TICKS_PER_FRAME);
  ASSERT_EQ(c.rotationKeys().size(), 1u);
  EXPECT_EQ(c.rotationKeys()[0].time, 10 * TICKS_PER_FRAME);
  // Components are in the order x, y, z, w. These are the sine and cosine of 22.5 degrees, a turn
  // of 45 degrees about z.
  EXPECT_EQ(c.rotationKeys()[0].value, Quat(0, 0, 0.3826834f, 0.9238795f));
  EXPECT_TRUE(c.scaleKeys().empty());
  // The one rotation key holds before it; the keyless scale track is 1.
  EXPECT_EQ(c.rotation(0), Quat(0, 0, 0.3826834f, 0.9238795f));
  EXPECT_EQ(c.scale(5 * TICKS_PER_FRAME), Point3(1, 1, 1));

  const scene::Controller& lower = node("Lower")->controller();
  EXPECT_TRUE(lower.isStatic());
  // A bare "position" is a fixed offset from the parent, so the time asked for makes no
  // difference.
  EXPECT_EQ(lower.localTM(0), TransMatrix({0, 0, 5}));
}

TEST_F(FormExampleTest, TheSkeletonObjectHoldsItsBonesBoundNodeAndParameters) {
  SkelvaneWarp* warp = skeletonIn(*scene, "Skeleton");
  ASSERT_NE(warp, nullptr);
  // Reference 0 is the parameter block, and the one bone makes the second reference.
  EXPECT_EQ(warp->NumRefs(), 2);
  ASSERT_EQ(warp->boneCount(), 1);
  EXPECT_EQ(warp->boneAt(0), node("Lower"));
  EXPECT_STREQ(warp->boundNodeName, "Body");

  IParamBlock* pb = warp->paramBlock;
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(warp->GetReference(0), pb);
  // The description says false here; the block holds flags as integers, so it is read as 0.
  EXPECT_EQ(pb->GetInt(PARAM_OFF), 0);
  EXPECT_EQ(pb->GetInt(PARAM_MASTER_FRAME), 0);
  EXPECT_EQ(pb->GetFloat(PARAM_MIN_WIDTH), 0.001f);
  EXPECT_EQ(pb->GetInt(PARAM_FALLOFF_FLAG), 0);
  EXPECT_EQ(pb->GetFloat(PARAM_FALLOFF), 100.0f);
  EXPECT_EQ(pb->GetInt(PARAM_STRENGTH_FLAG), 0);
  EXPECT_EQ(pb->GetFloat(PARAM_STRENGTH), 1.0f);
}

TEST_F(FormExampleTest, TheInfluenceEntryKeepsItsValuesAndExclusions) {
  SkelvaneWarp* warp = skeletonIn(*scene, "Skeleton");
  ASSERT_NE(warp, nullptr);
  ASSERT_EQ(warp->influence->count, 1);
  const InfluenceEntry& e = warp->influence->entries[0];
  EXPECT_STREQ(e.boneName, "Lower");
  EXPECT_EQ(e.record->falloff, 1.0f);
  EXPECT_EQ(e.record->strength, 1.0f);
  EXPECT_EQ(e.record->selected, 0);
  ASSERT_EQ(e.record->vertexCount, 3u);
  EXPECT_FALSE(isExcluded(e.record.get(), 0));
  EXPECT_FALSE(isExcluded(e.record.get(), 1));
  // The example excludes only vertex 2, the last of the three counted.
  EXPECT_TRUE(isExcluded(e.record.get(), 2));
  // The table keeps a name, not a node; the lookup must lead from the node "Lower" to the entry
  // that carries its name.
  EXPECT_EQ(lookupInfluence(warp->influence.get(), node("Lower")), e.record.get());
}

TEST_F(FormExampleTest, TheMeshIsBoundToTheSkeletonObject) {
  scene::Node* body = node("Body");
  ASSERT_EQ(body->numWarps(), 1);
  auto* mod = dynamic_cast<SkelvaneMod*>(body->warp(0));
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(mod->warp, skeletonIn(*scene, "Skeleton"));
  // The binding remembers the node it deforms, not the node that holds the skeleton object.
  EXPECT_EQ(mod->node, body);
  // worldPoints returns an empty list if evaluation gives no object, so three points show that the
  // bound mesh came through.
  EXPECT_EQ(worldPoints(*scene, "Body", 5 * TICKS_PER_FRAME).size(), 3u);
}

// Parameters in the units of the rollup: the master frame in frames (stored
// in ticks), the group falloff in percent (stored as it stands), flags as
// numbers or truth values.
struct ParamCase {
  // Text of an object that replaces the example's whole "params", so whatever it leaves out must
  // take its default.
  const char* params;
  int index;
  // A float for both kinds of parameter; the test casts it to int where the block holds an
  // integer.
  float stored;
};

class ParamUnitsTest : public JsonTest, public testing::WithParamInterface<ParamCase> {};

TEST_P(ParamUnitsTest, ParameterIsStoredInTheBlocksUnits) {
  json d = formExample();
  nodeIn(d, "Skeleton")["object"]["params"] = json::parse(GetParam().params);
  auto s = mustLoad(d);
  ASSERT_TRUE(s);
  IParamBlock* pb = skeletonIn(*s, "Skeleton")->paramBlock;
  // The block itself says which getter fits, so a case need not state its type.
  if (pb->GetParameterType(GetParam().index) == TYPE_FLOAT)
    EXPECT_EQ(pb->GetFloat(GetParam().index), GetParam().stored);
  else
    EXPECT_EQ(pb->GetInt(GetParam().index), static_cast<int>(GetParam().stored));
}

// Frames are multiplied by 160: 12 gives 1920 and 2.5 gives 400, so a master frame may fall
// between whole frames. A flag given as 3 stays 3 and is not reduced to 1. The two empty objects
// check the defaults 100 and 0.001.
INSTANTIATE_TEST_SUITE_P(Params, ParamUnitsTest,
                         testing::Values(ParamCase{R"({"masterFrame": 12})", PARAM_MASTER_FRAME, 12 * 160},
                                         ParamCase{R"({"masterFrame": 2.5})", PARAM_MASTER_FRAME, 400},
                                         ParamCase{R"({"falloff": 37.5})", PARAM_FALLOFF, 37.5f},
                                         ParamCase{R"({"minWidth": 0.25})", PARAM_MIN_WIDTH, 0.25f},
                                         ParamCase{R"({"strength": 2})", PARAM_STRENGTH, 2.0f},
                                         ParamCase{R"({"off": true})", PARAM_OFF, 1},
                                         ParamCase{R"({"strengthFlag": 3})", PARAM_STRENGTH_FLAG, 3},
                                         ParamCase{R"({})", PARAM_FALLOFF, 100.0f},
                                         ParamCase{R"({})", PARAM_MIN_WIDTH, 0.001f}));

TEST_F(JsonTest, InfluenceValuesAreTheStoredOnesEvenWithTheGroupFlagsOn) {
  json d = formExample();
  json& obj = nodeIn(d, "Skeleton")["object"];
  // Group values unlike the entry's own, so that any mixing shows: 50 percent of 2.5 would be
  // 1.25, and 3 times 0.5 would be 1.5.
  obj["params"] = {{"falloffFlag", true}, {"falloff", 50}, {"strengthFlag", true}, {"strength", 3}};
  obj["influence"][0]["selected"] = true;
  obj["influence"][0]["falloff"] = 2.5;
  obj["influence"][0]["strength"] = 0.5;
  auto s = mustLoad(d);
  ASSERT_TRUE(s);
  const BoneInfluence* r = skeletonIn(*s, "Skeleton")->influence->entries[0].record.get();
  EXPECT_EQ(r->selected, 1);
  EXPECT_EQ(r->falloff, 2.5f);
  EXPECT_EQ(r->strength, 0.5f);
}

TEST_F(JsonTest, InfluenceEntriesMayRepeatANameOrHaveNone) {
  json d = formExample();
  // The entries try a "selected" above 1, a count of zero, an empty name, and exclusions in
  // falling order. With 9 vertices, index 8 is the last one there is.
  nodeIn(d, "Skeleton")["object"]["influence"] = json::parse(R"([
    {"bone": "Lower", "falloff": 0.5, "strength": 1, "selected": 7, "vertexCount": 0, "excluded": []},
    {"bone": "", "falloff": 3, "strength": 2, "selected": 0, "vertexCount": 9, "excluded": [8, 0]},
    {"bone": "Lower", "falloff": 1.5, "strength": 1, "selected": 1, "vertexCount": 3, "excluded": []}])");
  auto s = mustLoad(d);
  ASSERT_TRUE(s);
  InfluenceTable* t = skeletonIn(*s, "Skeleton")->influence.get();
  // Entries with equal names are neither merged nor dropped, and their order is kept.
  ASSERT_EQ(t->count, 3);
  EXPECT_STREQ(t->entries[0].boneName, "Lower");
  EXPECT_EQ(t->entries[0].record->selected, 7);
  EXPECT_STREQ(t->entries[1].boneName, "");
  EXPECT_EQ(t->entries[1].record->vertexCount, 9u);
  EXPECT_TRUE(isExcluded(t->entries[1].record.get(), 0));
  EXPECT_TRUE(isExcluded(t->entries[1].record.get(), 8));
  EXPECT_FALSE(isExcluded(t->entries[1].record.get(), 4));
  // The later of two equal names is the one the bone finds.
  EXPECT_EQ(lookupInfluence(t, s->findNode("Lower")), t->entries[2].record.get());
}

TEST_F(JsonTest, AnEmptyBoundNodeMeansNoneAndNullLeavesABoneSlotEmpty) {
  json d = formExample();
  json& obj = nodeIn(d, "Skeleton")["object"];
  obj["boundNode"] = "";
  // The null keeps its place, so the bones after it stay at indices 1 and 2 and the count is 3.
  obj["bones"] = json::parse(R"([null, "Lower", "Upper"])");
  auto s = mustLoad(d);
  ASSERT_TRUE(s);
  SkelvaneWarp* warp = skeletonIn(*s, "Skeleton");
  EXPECT_STREQ(warp->boundNodeName, "");
  ASSERT_EQ(warp->boneCount(), 3);
  EXPECT_EQ(warp->boneAt(0), nullptr);
  EXPECT_EQ(warp->boneAt(1), s->findNode("Lower"));
  EXPECT_EQ(warp->boneAt(2), s->findNode("Upper"));
}

TEST_F(JsonTest, NodesMayComeBeforeTheirParentsAndBindToSeveralSkeletonsInOrder) {
  json d = formExample();
  // Now "Lower" comes before its parent "Upper", and "Body" after the skeleton it binds to.
  std::reverse(d["nodes"].begin(), d["nodes"].end());
  // A copy, not a reference: push_back below may move the array's elements, and the new name must
  // not reach the original.
  json second = nodeIn(d, "Skeleton");
  second["name"] = "Second";
  d["nodes"].push_back(second);
  // A braced list of plain strings becomes a json array; only a list made up of pairs with a
  // string first becomes an object.
  nodeIn(d, "Body")["warps"] = {"Second", "Skeleton"};
  nodeIn(d, "Body")["hidden"] = true;
  nodeIn(d, "Upper")["frozen"] = true;
  auto s = mustLoad(d);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->findNode("Lower")->parent(), s->findNode("Upper"));
  scene::Node* body = s->findNode("Body");
  ASSERT_EQ(body->numWarps(), 2);
  // Bindings follow the order of "warps", not of the nodes: "Second" is last in the node list but
  // bound first.
  EXPECT_EQ(dynamic_cast<SkelvaneMod*>(body->warp(0))->warp, skeletonIn(*s, "Second"));
  EXPECT_EQ(dynamic_cast<SkelvaneMod*>(body->warp(1))->warp, skeletonIn(*s, "Skeleton"));
  EXPECT_TRUE(body->IsHidden());
  EXPECT_TRUE(s->findNode("Upper")->IsFrozen());
  // Freezing "Upper" does not freeze its child.
  EXPECT_FALSE(s->findNode("Lower")->IsFrozen());
}

}  // namespace
