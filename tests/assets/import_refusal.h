#pragma once
// What every refused import must look like: one sentence naming the file,
// and the scene it was to go into left as it was.
#include <gtest/gtest.h>

#include <string>

#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"

namespace assettest {

// "Cannot import "PATH": ...problem...." on one line; an empty problem
// leaves the wording open.
inline void expectRefusal(const std::string& path, const std::string& error, const std::string& problem) {
  EXPECT_EQ(error.rfind("Cannot import \"" + path + "\": ", 0), 0u) << error;
  EXPECT_NE(error.find(problem), std::string::npos) << error;
  EXPECT_EQ(error.back(), '.') << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// A scene with one node in it, to see that a refused import leaves it so.
struct SceneWithOneNode {
  scene::Scene scene;
  scene::Node* existing = scene.createNode("Existing", nullptr, new scene::DummyObject);

  void expectUnchanged() {
    ASSERT_EQ(scene.nodes().size(), 1u);
    EXPECT_EQ(scene.nodes()[0], existing);
    EXPECT_EQ(existing->parent(), scene.root());
  }
};

}  // namespace assettest
