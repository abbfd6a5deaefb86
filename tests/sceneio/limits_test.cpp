// The skeleton object at its limits, through the scene file and the JSON
// description: every one of its 4096 bone slots, names as long as an entry
// holds and longer, stored reference counts beyond the slots, and a mesh of a
// million vertices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "file_surgery.h"
#include "scene/graph/box_object.h"
#include "scene/view/core_interface.h"
#include "scene/files/scene_json.h"
#include "scene/files/scenefile.h"
#include "module/classdesc.h"
#include "skeleton_scene.h"

using namespace skelvane;

namespace {

using namespace sceneio;

using RoundTrip = std::function<scene::SceneLoad(scene::Scene&, const scene::ClassDirectory&)>;

struct Format {
  const char* name;
  RoundTrip roundTrip;
};

void PrintTo(const Format& w, std::ostream* os) { *os << w.name; }

const Format FORMATS[] = {
    {"SceneFile",
     [](scene::Scene& s, const scene::ClassDirectory& classes) {
       const auto bytes = scene::encodeScene(s);
       EXPECT_TRUE(bytes) << bytes.error();
       return bytes ? scene::decodeScene(*bytes, "limits.svs", classes)
                    : scene::SceneLoad(scene::Failure{bytes.error()});
     }},
    {"Description",
     [](scene::Scene& s, const scene::ClassDirectory& classes) {
       return scene::readSceneJsonText(scene::sceneJsonText(scene::sceneToJson(s)), "limits.json", classes);
     }},
};

class LimitsTest : public testing::TestWithParam<Format> {
 protected:
  // A skeleton object over the given bone nodes, every entry of its table with
  // its own falloff, bound to a small mesh named boundName.
  SkelvaneWarp* skeleton(const std::vector<std::string>& boneNames, const std::string& boundName) {
    std::vector<INode*> bones;
    for (size_t i = 0; i < boneNames.size(); ++i)
      bones.push_back(boneNode(original, boneNames[i].c_str(), {0, 0, float(i)}, nullptr, 0.1f));
    scene::Node* skin = original.createNode(boundName, nullptr, new scene::EditableMesh(scene::cylinderMesh(1, 4, 2, 4)));
    ClassDesc* desc = classes.findClass(SUPERCLASS_WSM_OBJECT, SKELVANE_WARP_CLASS_ID);
    auto* warp = static_cast<SkelvaneWarp*>(static_cast<Animatable*>(desc->Create(false)));
    original.createNode("Skeleton", nullptr, warp);
    warp->replaceBones(bones.data(), static_cast<int>(bones.size()));
    std::strncpy(warp->boundNodeName, boundName.c_str(), sizeof warp->boundNodeName - 1);
    warp->influence.reset();
    warp->influence = createInfluenceTable(static_cast<int32_t>(bones.size()));
    for (size_t i = 0; i < bones.size(); ++i) {
      setEntryName(&warp->influence->entries[i], bones[i]->GetName());
      warp->influence->entries[i].record->falloff = falloffOf(i);
    }
    original.bindToWarp(skin, original.findNode("Skeleton"));
    return warp;
  }
  static float falloffOf(size_t i) { return 0.5f + 0.001f * float(i); }

  SkelvaneWarp* reloaded() {
    loaded = GetParam().roundTrip(original, classes);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.ok() ? skeletonOf(*loaded.value()) : nullptr;
  }

  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
  scene::Scene original;
  scene::SceneLoad loaded = scene::Failure{"not loaded yet"};
};

TEST_P(LimitsTest, EveryBoneSlotFilledComesBack) {
  std::vector<std::string> names;
  for (int i = 0; i < MAX_BONES; ++i) names.push_back("B" + std::to_string(i));
  skeleton(names, "Skin");
  SkelvaneWarp* back = reloaded();
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->boneCount(), MAX_BONES);
  ASSERT_EQ(back->influence->count, MAX_BONES);
  for (int i = 0; i < MAX_BONES; ++i) {
    ASSERT_NE(back->boneAt(i), nullptr) << i;
    ASSERT_STREQ(back->boneAt(i)->GetName(), names[i].c_str());
    const BoneInfluence* r = lookupInfluence(back->influence.get(), back->boneAt(i));
    ASSERT_NE(r, nullptr) << i;
    ASSERT_EQ(r->falloff, falloffOf(size_t(i))) << i;
  }
}

// The nodes keep their whole names; an entry keeps 255 characters, by which
// the bone still finds its record after the round trip. The bound node's
// name fits the object's 511.
TEST_P(LimitsTest, LongNamesAreKeptAsFarAsTheyFit) {
  const std::vector<std::string> names = {std::string(255, 'a'), std::string(256, 'b'), std::string(300, 'c'),
                                          std::string(255, 'd') + "-first"};
  const std::string bound(300, 's');
  skeleton(names, bound);
  SkelvaneWarp* back = reloaded();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::string(back->boundNodeName), bound);
  ASSERT_EQ(back->boneCount(), int(names.size()));
  ASSERT_EQ(back->influence->count, int(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(back->boneAt(int(i)), nullptr);
    EXPECT_EQ(std::string(back->boneAt(int(i))->GetName()), names[i]);
    EXPECT_EQ(std::string(back->influence->entries[i].boneName), names[i].substr(0, 255));
    const BoneInfluence* r = lookupInfluence(back->influence.get(), back->boneAt(int(i)));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->falloff, falloffOf(i));
  }
  // The bound node is found by its whole name: the skin deforms as before.
  scene::CoreInterface ip(*loaded.value());
  const ObjectState& os = loaded.value()->findNode(bound)->EvalWorldState(5 * TICKS_PER_FRAME);
  ASSERT_NE(os.obj, nullptr);
  EXPECT_GT(os.obj->NumPoints(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, LimitsTest, testing::ValuesIn(FORMATS),
                         [](const testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

// A stored reference count beyond the slots is held to them: the bones that
// are stored come back in their slots, the slots after them stay empty and
// the skin deforms exactly as before.
TEST(StoredReferenceCount, AboveTheSlotsIsHeldToThem) {
  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
  scene::Scene original;
  SkelvaneWarp* warp = buildSkinnedScene(original, classes);
  ASSERT_NE(warp, nullptr);
  const TimeValue t = 7 * TICKS_PER_FRAME;
  std::vector<Point3> before;
  {
    scene::CoreInterface ip(original);
    before = deformedSkin(original, t);
  }
  const auto saved = scene::encodeScene(original);
  ASSERT_TRUE(saved) << saved.error();

  for (int32_t stored : {MAX_BONES + 1, MAX_BONES + 2, 5000, INT32_MAX}) {
    SCOPED_TRACE(stored);
    Bytes bytes = *saved;
    patch(bytes, findChunk(bytes, CHUNK_REFCOUNT).payload, stored);
    reseal(bytes);
    scene::SceneLoad loaded = scene::decodeScene(bytes, "many.svs", classes);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    SkelvaneWarp* back = skeletonOf(*loaded.value());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->refCount, MAX_BONES + 1);
    EXPECT_EQ(back->NumRefs(), MAX_BONES + 1);
    for (int i = 0; i < warp->boneCount(); ++i)
      EXPECT_STREQ(back->boneAt(i)->GetName(), warp->boneAt(i)->GetName());
    EXPECT_EQ(back->boneAt(warp->boneCount()), nullptr);
    EXPECT_EQ(back->boneAt(MAX_BONES - 1), nullptr);
    EXPECT_EQ(back->boneAt(MAX_BONES), nullptr);
    scene::CoreInterface ip(*loaded.value());
    EXPECT_EQ(deformedSkin(*loaded.value(), t), before);
    EXPECT_TRUE(back->compactBones());
    EXPECT_EQ(back->boneCount(), warp->boneCount());
  }
}

// A mesh of a million vertices, bound and deformed once: one bone, a box that
// moves along x, carries every vertex with it.
TEST(MillionVertices, AreBoundAndDeformedOnce) {
  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
  scene::Scene s;
  scene::Node* bone = s.createNode("Mover", nullptr, new scene::BoxObject(4, 4, 4));
  scene::Controller c;
  c.setPositionKey(0, {0, 0, 0});
  c.setPositionKey(10 * TICKS_PER_FRAME, {10, 0, 0});
  bone->setController(c);
  const Mesh rest = scene::cylinderMesh(5, 100, 999, 1000);
  ASSERT_GE(rest.getNumVerts(), 1000000);
  scene::Node* skin = s.createNode("Skin", nullptr, new scene::EditableMesh(rest));

  auto* warp = static_cast<SkelvaneWarp*>(
      static_cast<Animatable*>(classes.findClass(SUPERCLASS_WSM_OBJECT, SKELVANE_WARP_CLASS_ID)->Create(false)));
  scene::Node* skeletonNode = s.createNode("Skeleton", nullptr, warp);
  INode* bones[] = {bone};
  warp->replaceBones(bones, 1);
  std::strcpy(warp->boundNodeName, "Skin");
  warp->influence.reset();
  warp->influence = createInfluenceTable(1);
  setEntryName(&warp->influence->entries[0], "Mover");
  warp->influence->entries[0].record = newInfluence(static_cast<uint32_t>(rest.getNumVerts()));
  ASSERT_NE(warp->influence->entries[0].record.get(), nullptr);
  ASSERT_NE(s.bindToWarp(skin, skeletonNode), nullptr);

  scene::CoreInterface ip(s);
  const ObjectState& os = skin->EvalWorldState(10 * TICKS_PER_FRAME);
  ASSERT_NE(os.obj, nullptr);
  ASSERT_EQ(os.obj->NumPoints(), rest.getNumVerts());
  int off = 0;
  for (int i = 0; i < rest.getNumVerts(); ++i) {
    const Point3 moved = os.obj->GetPoint(i) - rest.verts[i];
    if (std::fabs(moved.x - 10) > 1e-3f || std::fabs(moved.y) > 1e-3f || std::fabs(moved.z) > 1e-3f) ++off;
  }
  EXPECT_EQ(off, 0);
}

}  // namespace
