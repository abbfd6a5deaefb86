// OFF files with face lines the reader passes over: as long as they do not
// outnumber the faces the header declares, the precheck lets the file
// through and the usable faces are read.
#include <gtest/gtest.h>

#include <string>

#include "asset_files.h"
#include "scene/import/asset_import.h"
#include "scene_probe.h"

namespace {

using assettest::TempFolder;

struct OffCase {
  const char* name;
  const char* text;
  int faces;
};

class OffFaceLines : public testing::TestWithParam<OffCase> {};

TEST_P(OffFaceLines, UsableFacesAreRead) {
  TempFolder folder;
  const std::string path = folder.file("model.off");
  assettest::writeText(path, GetParam().text);
  scene::Scene s;
  std::string error;
  scene::ImportResult result;
  ASSERT_TRUE(scene::importAsset(path, s, error, &result)) << error;
  ASSERT_EQ(result.meshNodes, 1);
  const Mesh* mesh = assettest::meshOf(result.top);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->getNumFaces(), GetParam().faces);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OffFaceLines,
    testing::Values(OffCase{"empty_face_then_face", "OFF\n3 2 0\n0 0 0\n1 0 1\n0 1 0\n0\n3 0 1 2\n", 1},
                    OffCase{"comment_between_faces", "OFF\n3 2 0\n0 0 0\n1 0 1\n0 1 0\n3 0 1 2\n# c\n3 0 2 1\n", 1},
                    OffCase{"blank_lines_everywhere", "OFF\n\n3 2 0\n0 0 0\n\n1 0 1\n0 1 0\n\n3 0 1 2\n\n3 0 2 1\n", 2},
                    OffCase{"joined_counts", "OFF3 1 0\n0 0 0\n1 0 1\n0 1 0\n3 0 1 2\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
