// Choosing the bound node: what the dialog lists, the checks on the chosen
// node, and the resizing of the bones' exclusion sets to its point count.
#include <cstring>
#include <string>
#include <vector>

#include "support/chooser_fixture.h"
#include "panel/choosers.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

// The line breaks are a line feed followed by a carriage return, and the comparison with the
// message is exact.
const char* const NOT_BOUND_TEXT =
    "You have selected an object that is not currently\n\rbound to the Skelvane space warp\n\r\n\r"
    "Please bind it first\n\rthen select it as the Bound Node";

// The bones are A and B, and Body is the usual candidate with 8 points. The bound name starts as
// Old, which no node carries, so finding it again after a refusal proves that nothing was written.
class BoundNodeChooserTest : public ChooserTest {
 protected:
  void SetUp() override {
    a = mesh("A", 8);
    b = mesh("B", 8);
    body = mesh("Body", 8);
    setBones({a, b});
    std::strcpy(warp->boundNodeName, "Old");
  }
  // Gives the bones fresh records of these vertex counts.
  void setCounts(uint32_t countA, uint32_t countB) {
    // Slot 0 is A and slot 1 is B. The whole record is replaced, so falloff, strength, selection
    // and exclusions must be set after this call, not before.
    for (int i = 0; i < 2; ++i) {
      warp->influence->entries[i].record = newInfluence(i == 0 ? countA : countB);
    }
  }
  std::vector<uint32_t> counts() { return {record(a)->vertexCount, record(b)->vertexCount}; }

  scene::Node *a, *b, *body;
};

TEST_F(BoundNodeChooserTest, DialogListsEveryNodeButTheBonesWithTheBoundNodeHighlighted) {
  // Body2 and body are near misses: only a match of the whole name, case included, may be
  // highlighted.
  mesh("Body2", 8);
  mesh("body", 8);
  scene.createNode("Marker", nullptr, new scene::DummyObject);
  std::strcpy(warp->boundNodeName, "Body");
  ip.queuePickCancel();
  EXPECT_FALSE(chooseBoundNode());

  const scene::CoreInterface::PickDialog& dialog = lastDialog();
  EXPECT_EQ(dialog.title, "Select bound node");
  EXPECT_EQ(dialog.buttonText, "Select");
  EXPECT_TRUE(dialog.singleSelection);
  // The skeleton and the dummy are offered although acceptBoundNode() refuses them. The list
  // leaves out only bones; what a node is gets checked after the choice.
  EXPECT_EQ(dialog.listed, (std::vector<std::string>{"Skeleton", "Body", "Body2", "body", "Marker"}));
  EXPECT_EQ(dialog.highlighted, std::vector<std::string>{"Body"});
}

TEST_F(BoundNodeChooserTest, ABoundMeshIsAcceptedAndEmptySetsTakeItsPointCount) {
  ASSERT_NE(scene.bindToWarp(body, warpNode), nullptr);
  record(a)->falloff = 0.3f;
  record(a)->selected = 1;
  ip.queuePick({"Body"});
  EXPECT_TRUE(chooseBoundNode());
  EXPECT_STREQ(warp->boundNodeName, "Body");
  // The sets were empty, so giving them 8 vertices loses nothing and needs no question.
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_EQ(counts(), (std::vector<uint32_t>{8, 8}));
  for (int v = 0; v < 8; ++v) EXPECT_FALSE(isExcluded(record(a), v)) << v;
  // Resizing a set must leave the other values of its record alone.
  EXPECT_EQ(record(a)->falloff, 0.3f);
  EXPECT_EQ(record(a)->selected, 1);
}

// The question comes only when a set that covers vertices covers another
// number of them than the node has points.
TEST_F(BoundNodeChooserTest, AsksOnlyWhenANonEmptySetHasAnotherVertexCount) {
  struct Case {
    uint32_t countA, countB;
    bool asked;
  };
  // Body has 8 points. With 8 and 0 the empty set is ignored and the other matches, so nothing is
  // asked; with 0 and 5 the single mismatch is enough. With 5 and 12 both differ, but there is
  // still just one question.
  const Case cases[] = {
      {0, 0, false}, {8, 8, false}, {8, 0, false}, {0, 8, false},
      {12, 8, true}, {0, 5, true},  {5, 12, true},
  };
  for (const Case& k : cases) {
    ws.clearMessages();
    setCounts(k.countA, k.countB);
    // An unexpected question gets the default answer, No, and fails the case.
    if (k.asked) ws.queueAnswer(platform::ANSWER_YES);
    EXPECT_TRUE(acceptBoundNode(warp, &ip, "Body")) << k.countA << " " << k.countB;
    EXPECT_EQ(ws.messages().size(), k.asked ? 1u : 0u) << k.countA << " " << k.countB;
    // Whether asked or not, both sets end up with the node's 8 vertices.
    EXPECT_EQ(counts(), (std::vector<uint32_t>{8, 8})) << k.countA << " " << k.countB;
  }
}

TEST_F(BoundNodeChooserTest, TheQuestionNamesTheNodeAndOffersYesAndNo) {
  setCounts(12, 0);
  ws.queueAnswer(platform::ANSWER_NO);
  ip.queuePick({"Body"});
  // The node was chosen and confirmed in the dialog, but answering No makes the whole call return
  // false, unlike in the bone chooser.
  EXPECT_FALSE(chooseBoundNode());
  const platform::RecordedMessage m = onlyMessage();
  EXPECT_EQ(m.caption, "Number of vertices has changed");
  EXPECT_EQ(m.text,
            "Vertices list for one or more bones\n\rhas vertices count different from <Body>\n\r\n\r"
            "Reset vertices list?");
  EXPECT_EQ(m.type, platform::MSGBOX_YESNO);
  EXPECT_EQ(m.owner, mainWindow);
}

TEST_F(BoundNodeChooserTest, AnyAnswerButYesChangesNothing) {
  // Cancel and no answer at all must count as No, so the code has to test for Yes and not for No.
  for (int answer : {platform::ANSWER_NO, platform::ANSWER_CANCEL, platform::ANSWER_NONE}) {
    setCounts(12, 0);
    // Vertex 10 lies beyond Body's 8 points, so if the sets were resized before the answer came,
    // this exclusion would be lost and the comparison would fail.
    setExcluded(record(a), 10, true);
    const std::vector<EntryImage> before = tableImage();
    ws.queueAnswer(answer);
    EXPECT_FALSE(acceptBoundNode(warp, &ip, "Body")) << answer;
    EXPECT_STREQ(warp->boundNodeName, "Old");
    EXPECT_EQ(tableImage(), before) << answer;
  }
}

TEST_F(BoundNodeChooserTest, YesResizesTheSetsKeepingTheBitsOfSurvivingVertices) {
  // A shrinks from 12 to 8 and B grows from 5 to 8, so one answer covers both directions.
  setCounts(12, 5);
  for (int v : {2, 7, 11}) setExcluded(record(a), v, true);
  setExcluded(record(b), 4, true);
  record(b)->strength = 2.0f;
  ws.queueAnswer(platform::ANSWER_YES);
  EXPECT_TRUE(acceptBoundNode(warp, &ip, "Body"));

  EXPECT_STREQ(warp->boundNodeName, "Body");
  EXPECT_EQ(counts(), (std::vector<uint32_t>{8, 8}));
  for (int v = 0; v < 8; ++v) {
    // Of 2, 7 and 11 the last is gone with its vertex; 7 is the highest that survives.
    EXPECT_EQ(isExcluded(record(a), v), v == 2 || v == 7) << v;
    // B keeps its exclusion of 4, and the added vertices 5 to 7 start out not excluded.
    EXPECT_EQ(isExcluded(record(b), v), v == 4) << v;
  }
  EXPECT_EQ(record(b)->strength, 2.0f);
}

TEST_F(BoundNodeChooserTest, ANodeThatCannotBeFoundIsReported) {
  const std::string tooLong(600, 'q');
  mesh(tooLong, 8);
  struct Case {
    std::string name;
    std::string shown;
  };
  // The object keeps 511 characters of a name; a longer one is looked up as
  // kept, so it cannot reach a node whose name goes on.
  const Case cases[] = {{"Ghost", "Ghost"}, {"body", "body"}, {"", ""}, {tooLong, tooLong.substr(0, 511)}};
  // Ghost has no node, and body differs from Body in case alone. The empty name is looked up like
  // any other and shown as empty text. The name of 600 characters is shown as the 511 that were
  // looked up.
  for (const Case& k : cases) {
    ws.clearMessages();
    EXPECT_FALSE(acceptBoundNode(warp, &ip, k.name.c_str()));
    const platform::RecordedMessage m = onlyMessage();
    EXPECT_EQ(m.caption, "Node not found");
    EXPECT_EQ(m.text, k.shown);
    EXPECT_EQ(m.type, platform::MSGBOX_OK);
    EXPECT_EQ(m.owner, mainWindow);
    // The name may be stored only after the node has passed its checks; even a cut name must not
    // be left behind.
    EXPECT_STREQ(warp->boundNodeName, "Old");
  }
}

// The dialog hands over 255 characters of a longer name, which then finds no
// node.
TEST_F(BoundNodeChooserTest, ALongNameChosenInTheDialogIsLookedUpCut) {
  const std::string name(300, 'z');
  mesh(name, 8);
  ip.queuePick({name});
  EXPECT_FALSE(chooseBoundNode());
  // The 300 characters are cut to 255 by the dialog, well under the object's own limit of 511, so
  // they are not cut again.
  EXPECT_EQ(onlyMessage().text, name.substr(0, 255));
  EXPECT_STREQ(warp->boundNodeName, "Old");
}

TEST_F(BoundNodeChooserTest, ANodeThatIsNotADeformableGeometricObjectIsReported) {
  scene.createNode("Marker", nullptr, new scene::DummyObject);
  // Rigid is geometry but cannot be deformed, so being geometry is not enough. Empty has no object
  // at all, which the check must cope with.
  scene.createNode("Rigid", nullptr, new RigidGeometry);
  scene.createNode("Empty");
  link("Link", bone("Chain", {0, 0, 0}));
  // A's 12 vertices would bring up the question about vertex counts if that check ran first.
  // Expecting one message, the one about the node, fixes the order: first the kind of object, then
  // the counts.
  setCounts(12, 0);
  const std::vector<EntryImage> before = tableImage();
  for (const char* name : {"Marker", "Rigid", "Empty", "Chain", "Link", "Skeleton"}) {
    ws.clearMessages();
    EXPECT_FALSE(acceptBoundNode(warp, &ip, name)) << name;
    const platform::RecordedMessage m = onlyMessage();
    EXPECT_EQ(m.caption, std::string("Node ") + name);
    EXPECT_EQ(m.text, NOT_BOUND_TEXT);
    EXPECT_EQ(m.type, platform::MSGBOX_OK);
    EXPECT_EQ(m.owner, mainWindow);
    EXPECT_STREQ(warp->boundNodeName, "Old");
    EXPECT_EQ(tableImage(), before) << name;
  }
}

TEST_F(BoundNodeChooserTest, CancelOrConfirmingWithoutANodeChangesNothing) {
  setCounts(0, 0);
  ip.queuePickCancel();
  EXPECT_FALSE(chooseBoundNode());
  ip.queuePick({});
  // Confirming an empty choice returns false here, while the bone chooser returns true for it.
  EXPECT_FALSE(chooseBoundNode());
  // A bone cannot be chosen: it is not listed.
  ip.queuePick({"A"});
  EXPECT_FALSE(chooseBoundNode());
  // All three calls opened a dialog, so none of them gave up earlier.
  EXPECT_EQ(ip.pickDialogs().size(), 3u);
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_STREQ(warp->boundNodeName, "Old");
  EXPECT_EQ(counts(), (std::vector<uint32_t>{0, 0}));
}

TEST_F(BoundNodeChooserTest, WithoutAnInterfaceNoDialogIsShown) {
  editState().editInterface = nullptr;
  // Body would be accepted if a dialog opened, so the unchanged name below shows that none did.
  ip.queuePick({"Body"});
  EXPECT_FALSE(chooseBoundNode());
  EXPECT_TRUE(ip.pickDialogs().empty());
  EXPECT_STREQ(warp->boundNodeName, "Old");
}

}  // namespace
