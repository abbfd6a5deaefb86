// SMD files: the header precheck lets every nodes section that ends through
// to the reader, which makes bones of the nodes and a mesh of the triangles.
#include <gtest/gtest.h>

#include <string>

#include "asset_files.h"
#include "scene/import/asset_import.h"
#include "scene_probe.h"

namespace {

using assettest::TempFolder;

const std::string TRIANGLES =
    "triangles\nskin\n"
    "0 0 0 0 0 0 1 0 0 1 0 1\n0 1 0 0 0 0 1 1 0 1 0 1\n1 0 0 6 0 0 1 0 1 1 1 1\nend\n";

struct SmdCase {
  const char* name;
  std::string text;
  int bones = 2;
};

class SmdImport : public testing::TestWithParam<SmdCase> {};

TEST_P(SmdImport, NodesBecomeBonesAndTrianglesAMesh) {
  TempFolder folder;
  const std::string path = folder.file("model.smd");
  assettest::writeText(path, GetParam().text);
  scene::Scene s;
  std::string error;
  scene::ImportResult result;
  ASSERT_TRUE(scene::importAsset(path, s, error, &result)) << error;
  EXPECT_EQ(result.boneNodes, GetParam().bones);
  EXPECT_EQ(result.meshNodes, 1);
  const scene::Node* forearm = s.findNode("forearm");
  ASSERT_NE(forearm, nullptr);
  EXPECT_TRUE(assettest::isBone(const_cast<scene::Node*>(forearm)));
}

const std::string NODES = "version 1\nnodes\n0 \"root\" -1\n1 \"forearm\" 0\n";
const std::string SKELETON = "skeleton\ntime 0\n0 0 0 0 0 0 0\n1 0 0 5 0 0 0\nend\n";

INSTANTIATE_TEST_SUITE_P(Ends, SmdImport,
                         testing::Values(SmdCase{"end", NODES + "end\n" + SKELETON + TRIANGLES},
                                         SmdCase{"capitals", NODES + "END\n" + SKELETON + TRIANGLES},
                                         // A name whose closing quote is missing ends at its line;
                                         // its node is made before the name is read.
                                         SmdCase{"open_quote", NODES + "2 \"tip\nend\n" + SKELETON + TRIANGLES, 3},
                                         SmdCase{"blank_line", NODES + "\nend\n" + SKELETON + TRIANGLES},
                                         SmdCase{"crlf", "version 1\r\nnodes\r\n0 \"root\" -1\r\n1 \"forearm\" 0\r\n"
                                                         "end\r\n" + SKELETON + TRIANGLES}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
