// Files the import refuses: one sentence naming the file, and a scene left as
// it was, however the file is broken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "asset_files.h"
#include "scene/asset_import.h"
#include "scene/helper_objects.h"

namespace {

using assettest::TempFolder;

std::string head(const std::string& path, size_t bytes) { return assettest::readText(path).substr(0, bytes); }

std::string noise(size_t bytes, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(bytes, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

struct BrokenFile {
  const char* name;
  // Puts the file at the path (or leaves nothing there).
  std::function<void(const std::string& path)> make;
  const char* problem;  // part of the sentence, when the cause is ours to word
};

void write(const std::string& path, const std::string& text) { assettest::writeText(path, text); }

const std::string PLY_VERTICES =
    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n";

const BrokenFile CASES[] = {
    {"missing.obj", [](const std::string&) {}, "does not exist"},
    {"folder.obj", [](const std::string& p) { std::filesystem::create_directory(p); }, "folder"},
    // Opening a pipe nobody writes to would wait for ever.
    {"pipe.obj", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
    {"empty.obj", [](const std::string& p) { write(p, ""); }, "empty"},
    // Cut inside the vertices: no face is left.
    {"cut.obj", [](const std::string& p) { write(p, head(assettest::model("OBJ/WusonOBJ.obj"), 60000)); }, nullptr},
    // Cut inside the header: the header never ends.
    {"cut-header.ply", [](const std::string& p) { write(p, head(assettest::model("PLY/cube.ply"), 100)); },
     "end_header"},
    // Cut after the header, inside the vertices.
    {"cut-body.ply", [](const std::string& p) { write(p, head(assettest::model("PLY/cube.ply"), 220)); }, nullptr},
    {"huge-count.ply", [](const std::string& p) { write(p, PLY_VERTICES + "element face 3000000000\nend_header\n"); },
     "more elements"},
    // A real test model of assimp's declares this many vertices.
    {"huge-count.off", [](const std::string& p) { write(p, "OFF\n353535235358 6 0\n-0.5 -0.5 0.5\n"); },
     "more vertices and faces"},
    {"garbage.obj", [](const std::string& p) { write(p, noise(5000, 1)); }, nullptr},
    {"garbage.fbx", [](const std::string& p) { write(p, noise(5000, 2)); }, nullptr},
    {"garbage.bin", [](const std::string& p) { write(p, noise(5000, 3)); }, nullptr},
    {"garbage.ply", [](const std::string& p) { write(p, "ply\n" + noise(5000, 4)); }, nullptr},
    // Text that reads as an OBJ of no faces at all.
    {"words.obj", [](const std::string& p) { write(p, "just some words\nand more words\n"); },
     "no meshes and no animation"},
    {"bad-index.ply", [](const std::string& p) {
       write(p, PLY_VERTICES + "element face 1\nproperty list uchar int vertex_index\nend_header\n"
                               "0 0 0\n1 0 0\n0 1 0\n3 0 1 7\n");
     }, nullptr},
};

class ImportRefusal : public testing::TestWithParam<BrokenFile> {};

TEST_P(ImportRefusal, NamesTheFileAndLeavesTheScene) {
  const BrokenFile& c = GetParam();
  TempFolder folder;
  const std::string path = folder.file(c.name);
  c.make(path);

  scene::Scene scene;
  scene::Node* before = scene.createNode("Existing", nullptr, new scene::DummyObject);
  std::string error;
  scene::ImportResult result;
  EXPECT_FALSE(scene::importAsset(path, scene, error, &result));

  EXPECT_EQ(error.rfind("Cannot import \"" + path + "\": ", 0), 0u) << error;
  EXPECT_EQ(error.back(), '.') << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  if (c.problem) {
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
  ASSERT_EQ(scene.nodes().size(), 1u);
  EXPECT_EQ(scene.nodes()[0], before);
  EXPECT_EQ(result.top, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportRefusal, testing::ValuesIn(CASES), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

}  // namespace
