// The module's automation table for the host's command line.
#include <cstring>
#include <vector>

#include "support/chooser_fixture.h"
#include "module/automation.h"
#include "module/startup.h"
#include "platform/resources.h"
#include "resources/resources.h"

using namespace skelvane;

namespace {

class AutomationTest : public ChooserTest {
 protected:
  // The messages of the refusals come from the module's string table.
  void SetUp() override {
    ASSERT_EQ(SkelvaneModuleEntry(&module_), 1);
    a = mesh("A", 8);
    b = mesh("B", 8);
    body = mesh("Body", 6);
    // One bone with a falloff other than the default 1.0, so the tests can tell a record that was
    // kept from a new one.
    setBones({a}, 6);
    record(a)->falloff = 0.6f;
  }

  void TearDown() override {
    // Ends the module while the base fixture still stands, the reverse of the order in which they
    // were set up.
    SkelvaneModuleExit();
    ChooserTest::TearDown();
  }

  // The module entry is given this object's address, so it is a member and lives past the exit
  // call in TearDown.
  platform::ModuleInstance module_{"skelvane.dlm", SkelvaneResources()};
  // Fetched while the fixture is constructed, before SetUp runs the module entry: the table must
  // be available without it.
  const SkelvaneAutomation* table = SkelvaneAutomationTable();
  scene::Node *a, *b, *body;
};

TEST_F(AutomationTest, TableIsComplete) {
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->version, SKELVANE_AUTOMATION_VERSION);
  EXPECT_NE(table->setBones, nullptr);
  EXPECT_NE(table->acceptBoundNode, nullptr);
  EXPECT_EQ(SkelvaneAutomationTable(), table);
}

TEST_F(AutomationTest, SetBonesInstallsTheListOnASkeletonObject) {
  // b goes in front, so a moves from slot 0 to slot 1. It keeps its 0.6 falloff, and b, new to the
  // list, starts with 1.0.
  const std::vector<INode*> nodes{b, a};
  EXPECT_EQ(table->setBones(warp, nodes.data(), 2), 1);
  EXPECT_EQ(bones(), nodes);
  EXPECT_EQ(record(a)->falloff, 0.6f);
  EXPECT_EQ(record(b)->falloff, 1.0f);
}

TEST_F(AutomationTest, RefusalsReturnZeroAndChangeNothing) {
  scene::DummyObject dummy;
  const std::vector<INode*> nodes{b};
  const std::vector<INode*> twice{b, b};
  EXPECT_EQ(table->setBones(nullptr, nodes.data(), 1), 0);
  EXPECT_EQ(table->setBones(&dummy, nodes.data(), 1), 0);
  EXPECT_EQ(table->setBones(body->GetObjectRef(), nodes.data(), 1), 0);
  EXPECT_EQ(table->setBones(warp, nodes.data(), 0), 0);
  // A null object, an object of another class and an empty list are refused silently. A duplicate
  // is reported to the user, and the old list and table stay.
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_EQ(table->setBones(warp, twice.data(), 2), 0);
  EXPECT_EQ(onlyMessage().caption, "Duplicate bone names");
  EXPECT_EQ(onlyMessage().owner, mainWindow);
  EXPECT_EQ(bones(), std::vector<INode*>{a});
  EXPECT_EQ(warp->influence->count, 1);
}

TEST_F(AutomationTest, AcceptBoundNodeMakesTheNodeTheBoundNode) {
  EXPECT_EQ(table->acceptBoundNode(warp, "Body"), 1);
  EXPECT_STREQ(warp->boundNodeName, "Body");
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(AutomationTest, AcceptBoundNodeRefusesWithTheUsualMessages) {
  scene::DummyObject dummy;
  EXPECT_EQ(table->acceptBoundNode(&dummy, "Body"), 0);
  EXPECT_EQ(table->acceptBoundNode(nullptr, "Body"), 0);
  EXPECT_EQ(table->acceptBoundNode(warp, nullptr), 0);
  EXPECT_TRUE(ws.messages().empty());

  EXPECT_EQ(table->acceptBoundNode(warp, "Nowhere"), 0);
  EXPECT_EQ(onlyMessage().caption, "Node not found");
  // Clears the first refusal so that onlyMessage sees the second alone.
  ws.clearMessages();
  // This name is found, so the caption names the node instead of saying it is missing. The bound
  // name stays empty after each refusal.
  EXPECT_EQ(table->acceptBoundNode(warp, "Skeleton"), 0);
  EXPECT_EQ(onlyMessage().caption, "Node Skeleton");
  EXPECT_EQ(warp->boundNodeName[0], '\0');
}

}  // namespace
