// A skeleton object's own state: construction, identity, parameters, their
// names and dimensions, validity and cloning.
#include <cstring>
#include <string>

#include "narrowing_block.h"
#include "model/iconmesh.h"
#include "support/warp_fixture.h"

using namespace skelvane;

namespace {

TEST_F(WarpTest, NewObjectHasOnlyItsParameterBlock) {
  EXPECT_EQ(warp->NumRefs(), 1);
  EXPECT_EQ(warp->refCount, 1);
  EXPECT_EQ(warp->boneCount(), 0);
  EXPECT_EQ(warp->boneAt(0), nullptr);
  // False because there is no bone, the same answer as after compacting a list of holes.
  EXPECT_FALSE(warp->compactBones());
  EXPECT_STREQ(warp->boundNodeName, "");
  ASSERT_NE(warp->influence.get(), nullptr);
  EXPECT_EQ(warp->influence->count, 0);
  // The accessor gives the object's own table, not a copy, and parameters() does the same for the
  // block.
  EXPECT_EQ(warp->influenceTable(), warp->influence.get());

  ASSERT_NE(warp->paramBlock, nullptr);
  EXPECT_EQ(warp->GetReference(0), warp->paramBlock);
  EXPECT_EQ(warp->parameters(), warp->paramBlock);
  EXPECT_EQ(timesListed(warp->paramBlock, warp), 1);
  EXPECT_EQ(warp->paramBlock->NumParams(), 7);
  EXPECT_EQ(warp->paramBlock->Version(), 1u);
}

TEST_F(WarpTest, ParametersHaveTheirTypesAndDefaults) {
  IParamBlock* pb = warp->paramBlock;
  // Listed in parameter index order, 0 to 6. The time value at index 1 is read through GetInt
  // below.
  const ParamType types[] = {TYPE_INT, TYPE_TIMEVALUE, TYPE_FLOAT, TYPE_INT, TYPE_FLOAT, TYPE_INT, TYPE_FLOAT};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(pb->GetParameterType(i), types[i]) << i;
  EXPECT_EQ(pb->GetInt(PARAM_OFF), 0);
  EXPECT_EQ(pb->GetInt(PARAM_MASTER_FRAME), 0);
  EXPECT_FLOAT_EQ(pb->GetFloat(PARAM_MIN_WIDTH), 0.001f);
  EXPECT_EQ(pb->GetInt(PARAM_FALLOFF_FLAG), 0);
  EXPECT_FLOAT_EQ(pb->GetFloat(PARAM_FALLOFF), 100.0f);
  EXPECT_EQ(pb->GetInt(PARAM_STRENGTH_FLAG), 0);
  EXPECT_FLOAT_EQ(pb->GetFloat(PARAM_STRENGTH), 1.0f);
}

TEST_F(WarpTest, IdentityAndTextsComeFromTheStringTable) {
  std::string s;
  warp->GetClassName(s);
  EXPECT_EQ(s, "Skelvane");
  EXPECT_EQ(warp->GetObjectName(), "Skelvane");
  EXPECT_EQ(warp->ClassID(), Class_ID(0x25055820, 0x25055821));
  EXPECT_EQ(warp->SuperClassID(), 0x830u);
  EXPECT_EQ(warp->NumSubs(), 1);
  // The index is ignored: even 1 and 5, beyond the single sub-animation reported, give the
  // parameter block and the same name.
  for (int i : {0, 1, 5}) {
    EXPECT_EQ(warp->SubAnim(i), warp->paramBlock) << i;
    EXPECT_EQ(warp->SubAnimName(i), "Skelvane Space Warp") << i;
  }
  EXPECT_EQ(warp->Eval(160).obj, warp);
}

// Three bones of 14 vertices and 24 faces each make 42 and 72. The bones share no vertices, so
// each can be checked against bone 0 by an offset.
TEST_F(WarpTest, IconIsThreeCrossedBones) {
  const Mesh& m = warp->iconMesh;
  ASSERT_EQ(m.getNumVerts(), 42);
  ASSERT_EQ(m.getNumFaces(), 72);
  EXPECT_TRUE(m.EdgeListEnabled());
  EXPECT_TRUE(m.facesValid());
  const Box3 box = m.getBoundingBox();
  // Three of these limits are the tips checked at the end: vertex 13 gives the largest x, vertex
  // 26 the smallest y and vertex 40 the largest z.
  EXPECT_EQ(box.pmin, Point3(-0.650718f, -0.648582f, -0.633534f));
  EXPECT_EQ(box.pmax, Point3(0.646212f, 0.648348f, 0.663395f));
  for (int f = 0; f < 72; ++f) {
    const Face& face = m.faces[f];
    EXPECT_EQ(face.smGroup, 0u) << f;
    EXPECT_EQ(face.flags & EDGE_ALL, EDGE_ALL) << f;
    // Bone k repeats bone 0's faces on its own fourteen vertices.
    const DWORD shift = 14 * DWORD(f / 24);
    // Face 50 belongs to bone 2, as 50 / 24 = 2, and must equal face 2 with 28 added to each
    // vertex index.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(face.v[c], m.faces[f % 24].v[c] + shift) << f;
  }
  EXPECT_EQ(m.faces[0].v[0], 0u);
  EXPECT_EQ(m.faces[0].v[1], 4u);
  EXPECT_EQ(m.faces[0].v[2], 1u);
  EXPECT_EQ(m.faces[23].v[0], 11u);
  EXPECT_EQ(m.faces[23].v[1], 12u);
  EXPECT_EQ(m.faces[23].v[2], 9u);
  // Tips: bone 0 along x, bone 1 along y, bone 2 along z.
  EXPECT_EQ(m.verts[13], Point3(0.646212f, 0.03276f, 0.01493f));
  // Vertex 26 is vertex 12 of bone 1, 14 + 12, and its tip points to negative y. Vertex 40 is
  // vertex 12 of bone 2, 28 + 12.
  EXPECT_EQ(m.verts[26], Point3(-0.03513f, -0.648582f, 0.014931f));
  EXPECT_EQ(m.verts[40], Point3(-0.002253f, 0.03276f, 0.663395f));
}

TEST(IconMesh, RebuildingReplacesWhatTheMeshHeld) {
  Mesh m;
  // Too many vertices and too few faces, so the rebuild has to shrink one array and grow the
  // other.
  m.setNumVerts(100);
  m.setNumFaces(3);
  buildIconMesh(m);
  EXPECT_EQ(m.getNumVerts(), ICON_VERTEX_COUNT);
  EXPECT_EQ(m.getNumFaces(), ICON_FACE_COUNT);
  EXPECT_TRUE(m.facesValid());
}

struct NameCase {
  int index;
  const char* name;
};

TEST_F(WarpTest, ParameterNameQuery) {
  const NameCase cases[] = {{0, ""},        {1, "Master frame"},  {2, "Min. Width"}, {3, "Falloff flag"},
                            {4, "Falloff"}, {5, "Strength flag"}, {6, "Strength"},   {7, ""},
                            {-1, ""}};
  for (const NameCase& c : cases) {
    GetParamName rec;
    // The old text must be overwritten even where there is no name to give. Index 0 is a real
    // parameter but answers with an empty name, just like -1 and 7 outside the block, and the
    // query still ends with REF_STOP.
    rec.name = "stale";
    rec.index = c.index;
    EXPECT_EQ(askParamName(warp, warp->paramBlock, rec), REF_STOP) << c.index;
    EXPECT_EQ(rec.name, c.name) << c.index;
    EXPECT_EQ(rec.index, c.index);
  }
}

TEST_F(WarpTest, ParameterDimensionQueryGivesTimeForTheMasterFrameOnly) {
  // Runs one step past both ends of the block. Those indices get the default dimension and are not
  // left unanswered.
  for (int index = -1; index <= 7; ++index) {
    GetParamDim rec;
    rec.index = index;
    EXPECT_EQ(askParamDim(warp, warp->paramBlock, rec), REF_STOP) << index;
    EXPECT_EQ(rec.dim, index == PARAM_MASTER_FRAME ? stdTimeDim : defaultDim) << index;
  }
}

TEST_F(WarpTest, OtherMessagesAnswerSucceedAndChangeNothing) {
  scene::Node* a = bone("A", {0, 0, 0});
  setBones({a});
  PartID part = PART_ALL;
  // Each message comes once from a bone and once from the parameter block. None may empty the
  // slot, clear the entry's name or alter the part mask.
  for (RefMessage m : {0, 1, 33, 79, 81, 250, 253, 1000}) {
    EXPECT_EQ(warp->NotifyRefChanged(FOREVER, a, part, m), REF_SUCCEED) << m;
    EXPECT_EQ(warp->NotifyRefChanged(FOREVER, warp->paramBlock, part, m), REF_SUCCEED) << m;
  }
  EXPECT_EQ(bones(), std::vector<INode*>{a});
  EXPECT_EQ(warp->influence->count, 1);
  EXPECT_STREQ(warp->influence->entries[0].boneName, "A");
  EXPECT_EQ(part, PART_ALL);
}

TEST_F(WarpTest, DefaultParametersAreValidForever) {
  for (TimeValue t : {TIME_NEGINFINITY, -160, 0, 4800, TIME_POSINFINITY}) EXPECT_EQ(warp->ObjectValidity(t), FOREVER);
}

// Each case narrows one parameter's reads; only parameters 1 to 6 count.
TEST_F(WarpTest, ValidityIsNarrowedByParametersOneToSix) {
  // Parameter i narrows to [800 - 10(i + 1), 800 + i + 1], so index 2 gives [770, 803]. The
  // intervals all differ, and a validity taken from the wrong parameter would be noticed.
  constexpr TimeValue t = 800;
  for (int index = 0; index < 7; ++index) {
    auto* block = new NarrowingBlock;
    block->narrowing[index] = Interval(t - 10 * (index + 1), t + index + 1);
    // The object takes over the block, so the test does not delete it; each round puts a new one
    // in reference 0.
    ASSERT_EQ(warp->ReplaceReference(0, block), REF_SUCCEED);
    ASSERT_EQ(warp->paramBlock, block);

    // Parameter 0 does have a narrow interval here, and the result must stay FOREVER regardless.
    const Interval expected = index == 0 ? FOREVER : block->narrowing[index];
    EXPECT_EQ(warp->ObjectValidity(t), expected) << index;
    // Six reads, none of parameter 0 and each at the time asked for: reading at another time would
    // give a validity that does not belong to t.
    for (const NarrowingBlock::Read& r : block->reads) {
      EXPECT_NE(r.index, 0);
      EXPECT_EQ(r.t, t);
    }
    EXPECT_EQ(block->reads.size(), 6u) << index;
  }
}

TEST_F(WarpTest, ValiditiesOfSeveralParametersIntersect) {
  auto* block = new NarrowingBlock;
  block->narrowing[1] = Interval(-100, 900);
  block->narrowing[6] = Interval(0, 2000);
  warp->ReplaceReference(0, block);
  // [-100, 900] and [0, 2000] share [0, 900]. Adding [1000, 3000] leaves nothing in common, which
  // must give an empty interval and not a reversed or partial one.
  EXPECT_EQ(warp->ObjectValidity(10), Interval(0, 900));
  block->narrowing[3] = Interval(1000, 3000);
  EXPECT_TRUE(warp->ObjectValidity(10).Empty());
}

TEST_F(WarpTest, CloneCopiesTheParametersAndNothingElse) {
  IParamBlock* pb = warp->paramBlock;
  // Five parameters get values other than their defaults, while the two flags stay at 0 and are
  // checked as such in the clone.
  pb->SetValue(PARAM_OFF, 0, 1);
  pb->SetValue(PARAM_MASTER_FRAME, 0, 320);
  pb->SetValue(PARAM_MIN_WIDTH, 0, 0.25f);
  pb->SetValue(PARAM_FALLOFF, 0, 55.0f);
  pb->SetValue(PARAM_STRENGTH, 0, 2.5f);
  scene::Node* a = bone("A", {0, 0, 0});
  scene::Node* b = bone("B", {0, 0, 10}, a);
  setBones({a, b}, 4);
  std::strcpy(warp->boundNodeName, "Body");

  RemapDir remap;
  auto* clone = dynamic_cast<SkelvaneWarp*>(warp->Clone(remap));
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone->paramBlock, nullptr);
  EXPECT_NE(clone->paramBlock, pb);
  EXPECT_EQ(clone->NumRefs(), 1);
  EXPECT_EQ(clone->boneCount(), 0);
  EXPECT_STREQ(clone->boundNodeName, "");
  ASSERT_NE(clone->influence.get(), nullptr);
  EXPECT_EQ(clone->influence->count, 0);
  EXPECT_EQ(clone->iconMesh.getNumFaces(), 72);
  // The clone has no bones, so it must not be entered as a dependent of a either; such an entry
  // would tie the node to an object that does not use it.
  EXPECT_EQ(timesListed(a, clone), 0);
  EXPECT_EQ(timesListed(clone->paramBlock, clone), 1);

  IParamBlock* cp = clone->paramBlock;
  EXPECT_EQ(cp->GetInt(PARAM_OFF), 1);
  EXPECT_EQ(cp->GetInt(PARAM_MASTER_FRAME), 320);
  EXPECT_FLOAT_EQ(cp->GetFloat(PARAM_MIN_WIDTH), 0.25f);
  EXPECT_EQ(cp->GetInt(PARAM_FALLOFF_FLAG), 0);
  EXPECT_FLOAT_EQ(cp->GetFloat(PARAM_FALLOFF), 55.0f);
  EXPECT_EQ(cp->GetInt(PARAM_STRENGTH_FLAG), 0);
  EXPECT_FLOAT_EQ(cp->GetFloat(PARAM_STRENGTH), 2.5f);

  // The copy is the clone's own.
  pb->SetValue(PARAM_MASTER_FRAME, 0, 640);
  EXPECT_EQ(cp->GetInt(PARAM_MASTER_FRAME), 320);
  // Deleted before the last checks, which then show that ending the clone leaves the source's
  // block and bones untouched.
  clone->DeleteMe();
  EXPECT_EQ(pb->GetInt(PARAM_MASTER_FRAME), 640);
  EXPECT_EQ(bones(), (std::vector<INode*>{a, b}));
}

TEST_F(WarpTest, DeletingTheObjectReleasesItsBonesAndParameterBlock) {
  scene::Node* a = bone("A", {0, 0, 0});
  scene::Node* b = bone("B", {0, 0, 10}, a);
  setBones({a, b, a});
  bool blockDeleted = false;
  // The block reports its own deletion through the flag, which is declared first and so outlives
  // it.
  warp->ReplaceReference(0, new NarrowingBlock(&blockDeleted));
  ASSERT_EQ(timesListed(a, warp), 2);

  // Deletes the node and not the object, which goes with it, so warp must not be used after this
  // line. The flag and the nodes tell what was released; A itself stays in the scene.
  ASSERT_TRUE(scene.deleteNode(warpNode));
  EXPECT_TRUE(blockDeleted);
  EXPECT_FALSE(a->HasDependents());
  EXPECT_FALSE(b->HasDependents());
  EXPECT_EQ(scene.findNode("A"), a);
}

}  // namespace
