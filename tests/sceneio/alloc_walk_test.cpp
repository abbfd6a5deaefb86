// Loading a scene file with each of the plug-in's heap requests refused in
// turn: the whole load is refused in one sentence or the scene comes back
// complete, nothing leaks, and the next load of the same file succeeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/files/scenefile.h"
#include "module/classdesc.h"
#include "skeleton_scene.h"
#include "support/allocation_walk.h"
#include "support/allocation_watch.h"

using namespace skelvane;

namespace {

struct LoadWorld {
  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
  scene::SceneLoad loaded = scene::Failure{"not loaded yet"};
};

// The skinned scene's file, made once outside every watch.
const std::vector<uint8_t>& skinnedFile() {
  static const std::vector<uint8_t> bytes = [] {
    scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
    scene::Scene s;
    sceneio::buildSkinnedScene(s, classes);
    auto bytes = scene::encodeScene(s);
    return bytes ? std::move(*bytes) : std::vector<uint8_t>();
  }();
  return bytes;
}

std::vector<uint8_t> encoded(scene::Scene& s) {
  auto bytes = scene::encodeScene(s);
  return bytes ? std::move(*bytes) : std::vector<uint8_t>();
}

TEST(SceneFileAllocationWalk, ALoadIsRefusedWholeOrComesBackComplete) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  ASSERT_FALSE(skinnedFile().empty());
  int refused = 0;
  AllocationWalk<LoadWorld> walk;
  walk.scenario = [](LoadWorld& w) { w.loaded = scene::decodeScene(skinnedFile(), "walk.svs", w.classes); };
  walk.look = [&](LoadWorld& w, size_t failedSize) {
    if (w.loaded.ok()) {
      // A refusal the plug-in got round must not have cost any data.
      EXPECT_EQ(encoded(*w.loaded.value()), skinnedFile());
      return;
    }
    ++refused;
    EXPECT_GT(failedSize, 0u);
    EXPECT_EQ(w.loaded.error().rfind("scene file 'walk.svs' ", 0), 0u) << w.loaded.error();
    EXPECT_EQ(w.loaded.error().find('\n'), std::string::npos) << w.loaded.error();
  };
  walk.afterwards = [](LoadWorld& w) {
    w.loaded = scene::decodeScene(skinnedFile(), "walk.svs", w.classes);
    ASSERT_TRUE(w.loaded.ok()) << w.loaded.error();
    EXPECT_EQ(encoded(*w.loaded.value()), skinnedFile());
    w.loaded = scene::Failure{"not loaded yet"};
  };
  // The skeleton object's table and records, the binding's cache and the
  // mesh: a handful of requests at the least.
  walk.everyRequest(4);
  EXPECT_GT(refused, 0) << "some refusal must reach the loader";
}

}  // namespace
