// Saving and loading scenes of the host's own classes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_scene.h"
#include "scene/files/scenefile.h"
#include "scene_compare.h"
#include "support/temp_folder.h"

namespace {

using sceneio::buildHostScene;
using sceneio::expectSameScene;

// An empty class list, so whatever loads here comes from the host's own classes.
const scene::ClassList NO_PLUGINS{};

TEST(SceneRoundTripTest, EveryNodeControllerAndHostObjectComesBack) {
  scene::Scene original;
  buildHostScene(original);
  TempFolder folder;
  const std::string path = folder.file("host.svs");
  // An empty error means success; comparing the text instead of a flag prints the message when
  // saving fails.
  ASSERT_EQ(scene::saveScene(original, path).error(), "");

  scene::SceneLoad loaded = scene::loadScene(path, NO_PLUGINS);
  ASSERT_EQ(loaded.error(), "");
  ASSERT_TRUE(loaded.ok());
  expectSameScene(original, *loaded.value());
}

TEST(SceneRoundTripTest, TheRootListsItsChildrenInTheirOrder) {
  scene::Scene original;
  buildHostScene(original);
  const auto bytes = scene::encodeScene(original);
  ASSERT_TRUE(bytes) << bytes.error();
  // Decoding works on the bytes in memory; the test creates no file of the name passed here.
  scene::SceneLoad loaded = scene::decodeScene(*bytes, "order.svs", NO_PLUGINS);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  std::vector<std::string> names;
  for (scene::Node* c : loaded.value()->root()->children()) names.push_back(c->GetName());
  // Fixes the number of the root's direct children as well as their order.
  EXPECT_THAT(names, testing::ElementsAre("Chassis", "Bone01", "Helper", "Spare Box"));
}

TEST(SceneRoundTripTest, AnInstancedObjectStaysOneObject) {
  scene::Scene original;
  buildHostScene(original);
  const auto bytes = scene::encodeScene(original);
  ASSERT_TRUE(bytes) << bytes.error();
  scene::SceneLoad loaded = scene::decodeScene(*bytes, "instances.svs", NO_PLUGINS);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  Object* box = loaded.value()->findNode("Chassis")->GetObjectRef();
  ASSERT_NE(box, nullptr);
  // The same pointer is required, not an equal object. expectSameScene compares contents and would
  // accept two separate copies.
  EXPECT_EQ(loaded.value()->findNode("Spare Box")->GetObjectRef(), box);
  // One dependent for each of the two nodes, so loading leaves no further reference registered on
  // the object.
  EXPECT_EQ(box->Dependents().size(), 2u);
}

// Saving what was loaded gives the same bytes: nothing is lost or reordered.
TEST(SceneRoundTripTest, SavingALoadedSceneGivesTheSameBytes) {
  scene::Scene original;
  buildHostScene(original);
  const auto first = scene::encodeScene(original);
  ASSERT_TRUE(first) << first.error();
  scene::SceneLoad loaded = scene::decodeScene(*first, "again.svs", NO_PLUGINS);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const auto second = scene::encodeScene(*loaded.value());
  ASSERT_TRUE(second) << second.error();
  // Also covers saved data that expectSameScene does not look at, such as anything about warps
  // beyond their number. It requires the encoder to give the same bytes for the same scene each
  // time.
  EXPECT_EQ(*first, *second);
}

TEST(SceneRoundTripTest, AnEmptySceneLoadsAsAnEmptyScene) {
  scene::Scene empty;
  const auto bytes = scene::encodeScene(empty);
  ASSERT_TRUE(bytes) << bytes.error();
  scene::SceneLoad loaded = scene::decodeScene(*bytes, "empty.svs", NO_PLUGINS);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  // A scene without nodes is a valid result of loading, not an error.
  EXPECT_TRUE(loaded.value()->nodes().empty());
}

}  // namespace
