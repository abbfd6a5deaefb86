// Saving and loading a skinned scene: the skeleton object's own record, its
// references (parameter block and bones) and the binding on the mesh, through
// the real module loaded by the plug-in manager and through the descriptors
// linked into this program.
#include <gtest/gtest.h>

#include <memory>

#include "scene/view/core_interface.h"
#include "scene/plugins/plugin_manager.h"
#include "scene/files/scenefile.h"
#include "module/classdesc.h"
#include "skeleton_scene.h"

using namespace skelvane;

namespace {

using namespace sceneio;

enum class Classes { Module, Linked };

class SkeletonRoundTripTest : public testing::TestWithParam<Classes> {
 protected:
  void SetUp() override {
    if (GetParam() == Classes::Module) {
      plugins.loadFolder(SKELVANE_MODULE_DIR);
      ASSERT_TRUE(plugins.reports().empty()) << plugins.reports().front();
    }
    warp = buildSkinnedScene(original, classes());
    ASSERT_NE(warp, nullptr);
  }
  const scene::ClassDirectory& classes() const {
    if (GetParam() == Classes::Module) return plugins;
    return linked;
  }
  std::vector<uint8_t> encode(scene::Scene& s) {
    auto bytes = scene::encodeScene(s);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? *bytes : std::vector<uint8_t>{};
  }

  // Declared first: the scenes, whose objects may run module code, go before it.
  scene::PluginManager plugins;
  scene::ClassList linked{&SkelvaneWarpDesc, &SkelvaneModDesc};
  scene::Scene original;
  SkelvaneWarp* warp = nullptr;
};

TEST_P(SkeletonRoundTripTest, SkeletonBindingAndDeformationComeBack) {
  std::vector<std::vector<Point3>> before;
  {
    scene::CoreInterface ip(original);
    for (TimeValue t : {0, 5 * TICKS_PER_FRAME, 10 * TICKS_PER_FRAME}) before.push_back(deformedSkin(original, t));
  }
  // The binding moves the skin, or the comparison after loading proves nothing.
  ASSERT_FALSE(before[2].empty());
  EXPECT_NE(before[2][0], before[0][0]);

  const std::vector<uint8_t> bytes = encode(original);
  scene::SceneLoad loaded = scene::decodeScene(bytes, "skin.svs", classes());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  scene::Scene& copy = *loaded.value();

  expectSameSkeleton(warp, skeletonOf(copy), copy);
  scene::Node* skin = copy.findNode("Skin");
  ASSERT_EQ(skin->numWarps(), 1);
  Modifier* binding = skin->warp(0);
  EXPECT_EQ(binding->ClassID(), SKELVANE_MOD_CLASS_ID);
  EXPECT_EQ(binding->GetReference(0), skeletonOf(copy));
  EXPECT_EQ(binding->GetReference(1), skin);
  EXPECT_EQ(binding->GetName(), BINDING_NAME);
  EXPECT_EQ(binding->GetFlags(), BINDING_FLAGS);

  scene::CoreInterface ip(copy);
  int frame = 0;
  for (TimeValue t : {0, 5 * TICKS_PER_FRAME, 10 * TICKS_PER_FRAME}) {
    EXPECT_EQ(deformedSkin(copy, t), before[frame]) << "at " << t;
    ++frame;
  }
}

TEST_P(SkeletonRoundTripTest, SavingTheLoadedSceneGivesTheSameBytes) {
  const std::vector<uint8_t> first = encode(original);
  scene::SceneLoad loaded = scene::decodeScene(first, "skin.svs", classes());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(encode(*loaded.value()), first);
}

// A bone deleted before saving leaves a hole in the bone list; it stays a hole.
TEST_P(SkeletonRoundTripTest, AnEmptyBoneSlotStaysEmpty) {
  ASSERT_TRUE(original.deleteNode(original.findNode("Thigh")));
  ASSERT_EQ(warp->boneCount(), 3);
  ASSERT_EQ(warp->boneAt(1), nullptr);
  scene::SceneLoad loaded = scene::decodeScene(encode(original), "holes.svs", classes());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  SkelvaneWarp* copy = skeletonOf(*loaded.value());
  ASSERT_EQ(copy->boneCount(), 3);
  EXPECT_STREQ(copy->boneAt(0)->GetName(), "Pelvis");
  EXPECT_EQ(copy->boneAt(1), nullptr);
  EXPECT_STREQ(copy->boneAt(2)->GetName(), "Shin");
  EXPECT_TRUE(copy->compactBones());
  EXPECT_EQ(copy->boneCount(), 2);
}

// The skin's binding is the first object of a plug-in class the file holds.
TEST_P(SkeletonRoundTripTest, WithoutThePlugInTheLoadFailsAndNamesTheClass) {
  const scene::ClassList none{};
  scene::SceneLoad loaded = scene::decodeScene(encode(original), "skin.svs", none);
  EXPECT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(),
            "scene file 'skin.svs' needs the class (0x36596560, 0x36596561) of super class 0x820, which no loaded "
            "plug-in offers");
}

INSTANTIATE_TEST_SUITE_P(Classes, SkeletonRoundTripTest, testing::Values(Classes::Module, Classes::Linked),
                         [](const auto& info) { return info.param == Classes::Module ? "Module" : "Linked"; });

}  // namespace
