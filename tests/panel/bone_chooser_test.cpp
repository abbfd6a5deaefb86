// Choosing the skeleton object's bones: what the dialog lists, and how the
// chosen list replaces the bones and their influence records.
#include <string>
#include <vector>

#include "support/chooser_fixture.h"
#include "panel/choosers.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

// Starts each test with bones C and D in the skeleton object and the meshes A and B free to be
// added. The records of C and D get values that differ from a new record's 1.0, 1.0 and
// unselected, so a kept record can be told from a fresh one.
class BoneChooserTest : public ChooserTest {
 protected:
  void SetUp() override {
    a = mesh("A", 8);
    b = mesh("B", 8);
    // The chain's root has no bone above it, so it cannot be listed; C and D hang below it and
    // can.
    chainRoot = bone("Chain", {0, 0, 0});
    c = link("C", chainRoot);
    d = link("D", c);
    // The second argument is the number of vertices that each bone's record covers.
    setBones({c, d}, 12);
    record(c)->falloff = 0.25f;
    record(c)->strength = 3.0f;
    record(c)->selected = 1;
    setExcluded(record(c), 3, true);
    // Vertex 11 is the last of the 12, so a copy of the exclusion set that stops short would lose
    // it.
    setExcluded(record(c), 11, true);
    record(d)->falloff = 0.5f;
  }

  scene::Node *a, *b, *chainRoot, *c, *d;
};

TEST_F(BoneChooserTest, DialogListsPossibleBonesInSceneOrderWithTheCurrentBonesHighlighted) {
  scene.createNode("Marker", nullptr, new scene::DummyObject);
  scene::Node* e = mesh("E", 4);
  // The answer is queued before the call because the dialog takes it as soon as it opens.
  ip.queuePickCancel();
  EXPECT_FALSE(chooseBones());

  const scene::CoreInterface::PickDialog& dialog = lastDialog();
  EXPECT_EQ(dialog.title, "Add/remove bones for Skelvane");
  EXPECT_EQ(dialog.buttonText, "Select");
  EXPECT_FALSE(dialog.singleSelection);
  // Neither the skeleton itself, nor a bone without a bone parent, nor a dummy.
  EXPECT_EQ(dialog.listed, (std::vector<std::string>{"A", "B", "C", "D", e->GetName()}));
  EXPECT_EQ(dialog.highlighted, (std::vector<std::string>{"C", "D"}));
}

TEST_F(BoneChooserTest, ChosenListReplacesTheBonesKeepingTheRecordsOfThoseThatStay) {
  ip.queuePick({"A", "B", "C"});
  EXPECT_TRUE(chooseBones());

  EXPECT_EQ(bones(), (std::vector<INode*>{a, b, c}));
  ASSERT_EQ(warp->influence->count, 3);
  // Entries stand in the same order as the bones, so slot i of the table belongs to bone i.
  EXPECT_STREQ(warp->influence->entries[0].boneName, "A");
  EXPECT_STREQ(warp->influence->entries[1].boneName, "B");
  EXPECT_STREQ(warp->influence->entries[2].boneName, "C");

  const BoneInfluence* kept = record(c);
  // C moves from slot 0 to slot 2, so its record must follow the bone's name and not the slot.
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->falloff, 0.25f);
  EXPECT_EQ(kept->strength, 3.0f);
  EXPECT_EQ(kept->selected, 1);
  EXPECT_EQ(kept->vertexCount, 12u);
  // Every vertex is checked, to catch extra exclusions as well as lost ones.
  for (int v = 0; v < 12; ++v) EXPECT_EQ(isExcluded(kept, v), v == 3 || v == 11) << v;

  for (INode* fresh : {a, b}) {
    const BoneInfluence* r = record(fresh);
    ASSERT_NE(r, nullptr) << fresh->GetName();
    EXPECT_EQ(r->falloff, 1.0f);
    EXPECT_EQ(r->strength, 1.0f);
    EXPECT_EQ(r->selected, 0);
    // A new record covers no vertices yet, even though the kept one beside it covers 12.
    EXPECT_EQ(r->vertexCount, 0u);
  }
  // A bone that is dropped loses both its entry in the table and its listing with the warp.
  EXPECT_EQ(findEntry(warp->influence.get(), "D"), -1);
  EXPECT_EQ(timesListed(d, warp), 0);
}

TEST_F(BoneChooserTest, BonesTakeTheOrderOfTheChoice) {
  // This order is neither the scene's nor the old one: D goes from slot 1 to 0 and C from 0 to 2,
  // each with its own falloff.
  ip.queuePick({"D", "A", "C"});
  EXPECT_TRUE(chooseBones());
  EXPECT_EQ(bones(), (std::vector<INode*>{d, a, c}));
  EXPECT_EQ(record(d)->falloff, 0.5f);
  EXPECT_EQ(record(c)->falloff, 0.25f);
}

TEST_F(BoneChooserTest, ConfirmingWithNoNodeChosenChangesNothing) {
  // The address is kept as well as the contents, because even an equal table built anew would
  // count as a change.
  const InfluenceTable* table = warp->influence.get();
  const std::vector<EntryImage> before = tableImage();
  ip.queuePick({});
  // The result is true because the dialog was confirmed; it does not say that the bones changed.
  EXPECT_TRUE(chooseBones());
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
  EXPECT_EQ(warp->influence.get(), table);
  EXPECT_EQ(tableImage(), before);
}

TEST_F(BoneChooserTest, CancelReturnsFalseAndChangesNothing) {
  const std::vector<EntryImage> before = tableImage();
  ip.queuePickCancel();
  EXPECT_FALSE(chooseBones());
  // An empty script cancels too.
  EXPECT_FALSE(chooseBones());
  // Both calls opened a dialog, so both false results come from cancelling and not from an earlier
  // exit.
  EXPECT_EQ(ip.pickDialogs().size(), 2u);
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
  EXPECT_EQ(tableImage(), before);
}

TEST_F(BoneChooserTest, WithoutAnInterfaceNoDialogIsShown) {
  editState().editInterface = nullptr;
  // A valid choice is waiting, so if a dialog did open, the bones would change and the test would
  // fail.
  ip.queuePick({"A"});
  EXPECT_FALSE(chooseBones());
  EXPECT_TRUE(ip.pickDialogs().empty());
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
}

// Two nodes of one name: the first equal pair, taking i before j, names the
// message, and nothing changes, however many other names are distinct.
TEST_F(BoneChooserTest, DuplicateNamesAreReportedAndChangeNothing) {
  scene::Node* x1 = mesh("X", 8);
  scene::Node* y1 = mesh("Y", 8);
  scene::Node* x2 = mesh("X2", 8);
  scene::Node* y2 = mesh("Y2", 8);
  // The nodes are made under distinct names and only then renamed, so that two nodes end up with
  // one name.
  x2->SetName("X");
  y2->SetName("Y");
  struct Case {
    std::vector<INode*> nodes;
    const char* named;
  };
  // In the third case X1 at 0 is compared with every later node before Y1 at 1 is tried, so the
  // pair 0 and 3 wins over the closer pair 1 and 2. In the last case Y's pair 1 and 4 likewise
  // comes before X's pair 2 and 3.
  const Case cases[] = {
      {{x1, x2}, "X"},
      {{a, x1, b, x2}, "X"},
      {{x1, y1, y2, x2}, "X"},
      {{y1, x1, y2, x2}, "Y"},
      {{a, y1, x1, x2, y2}, "Y"},
  };
  const std::vector<EntryImage> before = tableImage();
  for (const Case& k : cases) {
    ws.clearMessages();
    // The leading colons pick the free function, since the fixture has its own setBones(). Calling
    // it directly fixes the order of the nodes without a dialog.
    EXPECT_FALSE(::setBones(warp, &ip, k.nodes.data(), static_cast<int>(k.nodes.size())));
    const platform::RecordedMessage m = onlyMessage();
    EXPECT_EQ(m.caption, "Duplicate bone names");
    EXPECT_EQ(m.text, std::string("Bone: ") + k.named + "\n\r\n\rBone names should be unique");
    EXPECT_EQ(m.type, platform::MSGBOX_OK | platform::MSGBOX_ICONERROR);
    EXPECT_EQ(m.owner, mainWindow);
    EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
    EXPECT_EQ(tableImage(), before);
  }
}

TEST_F(BoneChooserTest, DuplicateNamesChosenInTheDialogChangeNothing) {
  scene::Node* other = mesh("Other", 8);
  other->SetName("A");
  // The name A is given twice because two nodes now carry it, and both are to be chosen.
  ip.queuePick({"B", "A", "A"});
  // chooseBones() still returns true: it reports that the dialog was confirmed, not that
  // setBones() accepted the nodes.
  EXPECT_TRUE(chooseBones());
  EXPECT_EQ(onlyMessage().text, "Bone: A\n\r\n\rBone names should be unique");
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
}

TEST_F(BoneChooserTest, DistinctNamesShowNoMessage) {
  ip.queuePick({"A", "B", "C", "D"});
  EXPECT_TRUE(chooseBones());
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_EQ(bones(), (std::vector<INode*>{a, b, c, d}));
}

// Entries keep 255 characters of a name: names that agree that far would share
// one record, so they count as duplicates; the message gives the whole name.
TEST_F(BoneChooserTest, LongNamesAreComparedAsTheTableKeepsThem) {
  // The stem alone fills the 255 characters that an entry keeps, so the endings that tell the two
  // names apart are cut off.
  const std::string stem(255, 'n');
  scene::Node* first = mesh(stem + "-first", 8);
  scene::Node* second = mesh(stem + "-second", 8);
  const std::vector<INode*> both{first, second};
  EXPECT_FALSE(::setBones(warp, &ip, both.data(), 2));
  EXPECT_EQ(onlyMessage().text, "Bone: " + stem + "-first\n\r\n\rBone names should be unique");
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));

  // A single long name is a bone like any other and keeps its record.
  ws.clearMessages();
  const std::vector<INode*> one{first, a};
  ASSERT_TRUE(::setBones(warp, &ip, one.data(), 2));
  EXPECT_EQ(std::string(warp->influence->entries[0].boneName), stem);
  record(first)->falloff = 0.75f;
  const std::vector<INode*> again{a, first};
  ASSERT_TRUE(::setBones(warp, &ip, again.data(), 2));
  // The record is found through the cut name as the bone moves from slot 0 to 1. Looking for the
  // whole name would find no entry and leave the default falloff of 1.0.
  EXPECT_EQ(record(first)->falloff, 0.75f);
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(BoneChooserTest, MoreNodesThanBoneSlotsAreRefusedWholeNamingTheLimit) {
  std::vector<INode*> many;
  // The loop includes MAX_BONES itself and so makes one node too many, N0 to N4096, 4097 in all.
  for (int i = 0; i <= MAX_BONES; ++i) many.push_back(scene.createNode("N" + std::to_string(i)));
  const std::vector<EntryImage> before = tableImage();
  // The list is refused as a whole, not cut to the first 4096 nodes.
  EXPECT_FALSE(::setBones(warp, &ip, many.data(), MAX_BONES + 1));
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages()[0].caption, "Too many bones");
  EXPECT_NE(ws.messages()[0].text.find("4097 bones were chosen"), std::string::npos);
  EXPECT_NE(ws.messages()[0].text.find("At most 4096 bones"), std::string::npos);
  EXPECT_EQ(ws.messages()[0].owner, mainWindow);
  ws.clearMessages();
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
  EXPECT_EQ(tableImage(), before);

  // Exactly as many as there are slots fit.
  EXPECT_TRUE(::setBones(warp, &ip, many.data(), MAX_BONES));
  EXPECT_EQ(warp->boneCount(), MAX_BONES);
  // The last slot, 4095, is where a limit that is off by one would show.
  EXPECT_EQ(warp->boneAt(MAX_BONES - 1), many[MAX_BONES - 1]);
  EXPECT_EQ(warp->influence->count, MAX_BONES);
  EXPECT_STREQ(warp->influence->entries[MAX_BONES - 1].boneName, many[MAX_BONES - 1]->GetName());
}

TEST_F(BoneChooserTest, ATableWithANoneIsRefused) {
  const std::vector<INode*> withNone{a, nullptr, b};
  // One null among valid nodes is enough to refuse the whole list.
  EXPECT_FALSE(::setBones(warp, &ip, withNone.data(), 3));
  // So is a null array with a count above zero, which must be caught before the first node is
  // read.
  EXPECT_FALSE(::setBones(warp, &ip, nullptr, 2));
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
  // Both refusals are silent, unlike those for duplicate names and too many bones.
  EXPECT_TRUE(ws.messages().empty());
}

}  // namespace
