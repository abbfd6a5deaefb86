// The automation table's PRX import, as the host's command line calls it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prx_fixture.h"
#include "module/automation.h"

using namespace skelvane;

namespace {

// Reaches the PRX import through the function table instead of calling it directly, and pins down
// its 1 or 0 result. Each test builds its scene with the fixture, writes a file, calls the table
// entry, then checks both the skeleton object and the recorded messages.
class PrxAutomationTest : public PrxTest {
 protected:
  const SkelvaneAutomation* table = SkelvaneAutomationTable();
};

TEST_F(PrxAutomationTest, ImportIsTheThirdOperation) {
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->version, 6);
  EXPECT_NE(table->setBones, nullptr);
  EXPECT_NE(table->acceptBoundNode, nullptr);
  EXPECT_NE(table->importPrxFile, nullptr);
  EXPECT_NE(table->editorPicture, nullptr);
  EXPECT_NE(table->editorInfluencePicture, nullptr);
  EXPECT_NE(table->setExclusions, nullptr);
  EXPECT_NE(table->deformationWeights, nullptr);
  EXPECT_NE(table->boneFrame, nullptr);
}

TEST_F(PrxAutomationTest, AWarningStillCountsAsImported) {
  scene::Node* a = box("A", {0, 0, 0});
  const std::string path = write("a.prx", PrxImage{{{"A", 4.0f, 2.0f, {1, 1, 1}, 1}}, {}}.bytes());
  // No mesh is bound here, so the exclusions are left out with a warning, yet the bones are set
  // and the result stays 1.
  EXPECT_EQ(table->importPrxFile(warp, path.c_str()), 1);
  EXPECT_EQ(bones(), std::vector<INode*>{a});
  // The record holds half of the file's 4.0.
  EXPECT_FLOAT_EQ(record(a)->falloff, 2.0f);
  EXPECT_EQ(shown(), std::vector<std::string>{NO_BOUND_NODE});
  EXPECT_EQ(ws.messages().front().owner, mainWindow);
}

TEST_F(PrxAutomationTest, AFailedReadOrAnotherObjectIsZero) {
  box("A", {0, 0, 0});
  const std::string missing = folder.file("missing.prx");
  EXPECT_EQ(table->importPrxFile(warp, missing.c_str()), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{"Can't open file to read|" + missing});
  EXPECT_EQ(warp->boneCount(), 0);

  // Emptied so that the later check covers only the three refused calls, which must be silent.
  ws.clearMessages();
  const std::string path = write("a.prx", PrxImage{{{"A"}}, {}}.bytes());
  // The node is passed here, not the skeleton object it carries.
  EXPECT_EQ(table->importPrxFile(warpNode, path.c_str()), 0);
  EXPECT_EQ(table->importPrxFile(nullptr, path.c_str()), 0);
  EXPECT_EQ(table->importPrxFile(warp, nullptr), 0);
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_EQ(warp->boneCount(), 0);
}

}  // namespace
