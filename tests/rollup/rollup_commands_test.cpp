// The rollup's buttons, each clicked as the user does it, with the host's
// dialogs answered from their scripts.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/editstate.h"
#include "editor/editorstate.h"
#include "prx/prx_image.h"
#include "support/rollup_fixture.h"
#include "support/temp_folder.h"

using namespace skelvane;

namespace {

// Records the part and message of every notification a target sends it.
class PartRecorder : public ReferenceMaker {
 public:
  // Registers the recorder as a dependent of target, which is what makes target's notifications
  // arrive in NotifyRefChanged().
  explicit PartRecorder(ReferenceTarget* target) { MakeRefByID(FOREVER, 0, target); }
  // Drops the reference, so the target, which lives on, no longer notifies a destroyed recorder.
  ~PartRecorder() override { DeleteAllRefsFromMe(); }
  SClass_ID SuperClassID() override { return 0x7E57; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return target_; }
  void SetReference(int i, RefTargetHandle t) override { target_ = t; }
  RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage m) override {
    // Only change messages are kept; the others are answered with success and forgotten.
    if (m == kRefMsgChange) parts.push_back(part);
    return REF_SUCCEED;
  }
  // Full re-evaluations asked for: topology and geometry together.
  int refreshes() const { return static_cast<int>(std::count(parts.begin(), parts.end(), PartID(3))); }
  // In order of arrival. refreshes() counts the entries that equal 3 exactly, so a part with
  // another bit set doesn't count.
  std::vector<PartID> parts;

 private:
  // Null until MakeRefByID() stores the target through SetReference().
  RefTargetHandle target_ = nullptr;
};

// Runs the rollup's commands on three nodes, Chain, C and D, each linked to the one before. The
// object starts without bones: a test calls setBones() or picks them, and prepares records and
// queued answers before the click that uses them.
class RollupCommandTest : public RollupTest {
 protected:
  void SetUp() override {
    chain = bone("Chain", {0, 0, 0});
    c = link("C", chain);
    d = link("D", c);
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> all;
    for (const platform::RecordedMessage& m : ws.messages()) all.push_back(m.caption + "|" + m.text);
    return all;
  }

  // chain is never made a bone, so it shows whether a command reaches past the bone list.
  scene::Node *chain, *c, *d;
};

TEST_F(RollupCommandTest, AssignInstallsTheChosenBonesAndRefreshes) {
  open();
  // Attached after open(), so that only what the click sends is counted.
  PartRecorder recorder(warp->paramBlock);
  // The answer must be waiting before the click, because the dialog runs inside it.
  ip.queuePick({"C", "D"});
  click(IDC_ASSIGN);
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
  EXPECT_EQ(lastDialog().title, "Add/remove bones for Skelvane");
  // Selected bones / all bones: a newly assigned bone is not selected.
  EXPECT_EQ(text(IDC_SELECTION_LABEL), "0 / 2");
  EXPECT_EQ(recorder.refreshes(), 1);
}

TEST_F(RollupCommandTest, AssignCancelledChangesNothingAndDoesNotRefresh) {
  setBones({c});
  open();
  PartRecorder recorder(warp->paramBlock);
  ip.queuePickCancel();
  click(IDC_ASSIGN);
  EXPECT_EQ(bones(), std::vector<INode*>{c});
  EXPECT_EQ(recorder.refreshes(), 0);
}

TEST_F(RollupCommandTest, AssignClearsTheGroupCheckBoxesFirst) {
  setBones({c, d});
  open();
  click(IDC_FALLOFF_CHECK);
  // Makes sure the flag was set, or the zero checked below would prove nothing.
  ASSERT_EQ(param(PARAM_FALLOFF_FLAG), 1);
  ip.queuePickCancel();
  click(IDC_ASSIGN);
  EXPECT_EQ(param(PARAM_FALLOFF_FLAG), 0);
  EXPECT_FALSE(checked(IDC_FALLOFF_CHECK));
}

TEST_F(RollupCommandTest, SelectMarksTheGroupAndShowsIt) {
  setBones({c, d});
  // C starts selected so that the pick of D is seen to replace the selection, not to add to it.
  record(c)->selected = 1;
  open();
  PartRecorder recorder(warp->paramBlock);
  ip.queuePick({"D"});
  click(IDC_SELECT_GROUP);
  EXPECT_EQ(lastDialog().title, "Select bones for group operations");
  EXPECT_EQ(record(c)->selected, 0);
  EXPECT_EQ(record(d)->selected, 1);
  // A single selected bone is shown by name, none or several as a count.
  EXPECT_EQ(text(IDC_SELECTION_LABEL), "<D> / 2");
  EXPECT_EQ(recorder.refreshes(), 1);
}

TEST_F(RollupCommandTest, SelectWithoutBonesOpensNoDialog) {
  open();
  click(IDC_SELECT_GROUP);
  EXPECT_TRUE(ip.pickDialogs().empty());
}

TEST_F(RollupCommandTest, BoundNodeButtonAcceptsAMeshAndShowsIt) {
  setBones({c});
  mesh("Body", 6);
  open();
  ip.queuePick({"Body"});
  click(IDC_BOUND_NODE);
  EXPECT_EQ(lastDialog().title, "Select bound node");
  EXPECT_STREQ(warp->boundNodeName, "Body");
  EXPECT_EQ(text(IDC_BOUND_NODE), "<Body>");
  // The bone's record takes on the vertex count of the mesh, 6.
  EXPECT_EQ(record(c)->vertexCount, 6u);
}

TEST_F(RollupCommandTest, HideAndShowBonesTouchOnlyThoseThatNeedIt) {
  setBones({c, d});
  // D is hidden beforehand, so hiding has one bone left to change and showing has two.
  d->Hide(true);
  open();
  const int redraws = ip.redrawCount();
  click(IDC_HIDE_BONES);
  EXPECT_TRUE(c->IsHidden());
  EXPECT_TRUE(d->IsHidden());
  EXPECT_FALSE(chain->IsHidden());
  click(IDC_SHOW_BONES);
  EXPECT_FALSE(c->IsHidden());
  EXPECT_FALSE(d->IsHidden());
  // One redraw for each command, not for each bone changed: 2 here, where counting bones would
  // give 3.
  EXPECT_EQ(ip.redrawCount(), redraws + 2);
}

TEST_F(RollupCommandTest, BoneCommandsWithoutBonesDoNothing) {
  open();
  const int redraws = ip.redrawCount();
  click(IDC_HIDE_BONES);
  click(IDC_SHOW_BONES);
  click(IDC_INFLUENCE_EDITOR);
  EXPECT_EQ(ip.redrawCount(), redraws);
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_FALSE(chain->IsHidden());
}

TEST_F(RollupCommandTest, HideAndShowBoundNodeRedrawOnlyOnAChange) {
  scene::Node* body = mesh("Body", 6);
  // The bound node is kept by name and looked up in the scene, so setting the name is enough.
  std::strcpy(warp->boundNodeName, "Body");
  open();
  const int redraws = ip.redrawCount();
  click(IDC_HIDE_BOUND_NODE);
  EXPECT_TRUE(body->IsHidden());
  click(IDC_HIDE_BOUND_NODE);
  // The second click finds the node hidden already and causes no redraw.
  EXPECT_EQ(ip.redrawCount(), redraws + 1);
  click(IDC_SHOW_BOUND_NODE);
  EXPECT_FALSE(body->IsHidden());
  click(IDC_SHOW_BOUND_NODE);
  EXPECT_EQ(ip.redrawCount(), redraws + 2);
}

TEST_F(RollupCommandTest, BoundNodeMissingFromTheSceneMakesShowAndHideDoNothing) {
  std::strcpy(warp->boundNodeName, "Gone");
  open();
  const int redraws = ip.redrawCount();
  click(IDC_HIDE_BOUND_NODE);
  click(IDC_SHOW_BOUND_NODE);
  EXPECT_EQ(ip.redrawCount(), redraws);
}

TEST_F(RollupCommandTest, RefreshShowsTheCurrentSelectionAndClearsTheGroupFlags) {
  setBones({c, d});
  open();
  click(IDC_STRENGTH_CHECK);
  // Changed behind the rollup's back; the controls follow when Refresh is clicked.
  record(d)->selected = 1;
  record(d)->falloff = 0.25f;
  click(IDC_REFRESH);
  EXPECT_EQ(text(IDC_SELECTION_LABEL), "<D> / 2");
  // The record holds a fraction and the spinner a percentage: 0.25 * 100 = 25.
  EXPECT_EQ(spinner(IDC_FALLOFF_SPIN), 25.0);
  EXPECT_EQ(param(PARAM_STRENGTH_FLAG), 0);
  EXPECT_FALSE(checked(IDC_STRENGTH_CHECK));
}

TEST_F(RollupCommandTest, InfluenceEditorOpensTheEditorAfterShowingTheSelection) {
  setBones({c});
  open();
  click(IDC_FALLOFF_CHECK);
  click(IDC_INFLUENCE_EDITOR);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(editState().editorOpen);
  EXPECT_TRUE(ws.isWindow(influenceEditor().window.handle));
  // The selection is shown before the editor opens.
  EXPECT_EQ(param(PARAM_FALLOFF_FLAG), 0);
}

// Assign, Import PRX, Select and the bound-node button close an open editor
// first; ending the edit closes it too.
TEST_F(RollupCommandTest, CommandsThatChangeTheSkeletonCloseTheEditorFirst) {
  setBones({c, d});
  // Each pass opens the rollup anew and closes it at the end, so the commands are tested apart.
  for (int id : {IDC_ASSIGN, IDC_IMPORT_PRX, IDC_SELECT_GROUP, IDC_BOUND_NODE}) {
    open();
    click(IDC_INFLUENCE_EDITOR);
    ASSERT_TRUE(editState().editorOpen) << id;
    platform::Window editor = influenceEditor().window.handle;
    // Both kinds of dialog get a cancel, whichever the command opens. An answer left over is
    // another cancel and can't change a later pass.
    ip.queuePickCancel();
    ws.queueOpenFile("");
    click(id);
    EXPECT_FALSE(editState().editorOpen) << id;
    EXPECT_FALSE(ws.isWindow(editor)) << id;
    panel.editObject(nullptr);
  }
  open();
  click(IDC_INFLUENCE_EDITOR);
  ASSERT_TRUE(editState().editorOpen);
  panel.editObject(nullptr);
  EXPECT_FALSE(editState().editorOpen);
}

TEST_F(RollupCommandTest, AboutShowsTheStringTableTextWithTheBuildAndEdition) {
  open();
  click(IDC_ABOUT);
  const platform::RecordedMessage m = onlyMessage();
  EXPECT_EQ(m.caption, "About Skelvane MAX");
  EXPECT_EQ(m.type, platform::MSGBOX_OK | platform::MSGBOX_ICONINFORMATION);
  EXPECT_EQ(m.owner, mainWindow);
  // rfind() with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(m.text.rfind("Skelvane MAX v.1.0 - skeletal deformation plug-in\r\n", 0), 0u);
  const std::string last = m.text.substr(m.text.rfind("\r\n") + 2);
  EXPECT_EQ(last.rfind("build 8.18.96  - ", 0), 0u) << last;
  // Something must follow the dash; which edition it names is left open.
  EXPECT_GT(last.size(), std::string("build 8.18.96  - ").size());
}

TEST_F(RollupCommandTest, ImportPrxReadsTheChosenFileOntoTheObject) {
  TempFolder folder;
  PrxImage prx;
  prx.bones = {{"C", 0.4f, 2.0f, {1, 1, 1}, 1}, {"D", 0.7f, 1.0f, {1, 1, 1}, 0}};
  const std::string path = folder.file("rig.prx");
  writeBytes(path, prx.bytes());
  // Frame 10 at 160 ticks a frame, so that the 0 checked below shows the import resetting it.
  warp->paramBlock->SetValue(PARAM_MASTER_FRAME, 0, 1600);
  open();
  PartRecorder recorder(warp->paramBlock);
  ws.queueOpenFile(path);
  click(IDC_IMPORT_PRX);

  ASSERT_EQ(ws.openFileRequests().size(), 1u);
  EXPECT_EQ(ws.openFileRequests().front().title, "Select PRX file to import data from");
  EXPECT_EQ(bones(), (std::vector<INode*>{c, d}));
  EXPECT_EQ(text(IDC_SELECTION_LABEL), "<C> / 2");
  // The import keeps the falloff relative to the bone's size; the spinner shows it in percent.
  ASSERT_NE(record(c), nullptr);
  // Compared with the record, not with the file's 0.4, since the import rescales it.
  EXPECT_FLOAT_EQ(spinner(IDC_FALLOFF_SPIN), record(c)->falloff * 100.0f);
  // 1.0 is the default falloff, so this shows that the import set a value.
  EXPECT_NE(record(c)->falloff, 1.0f);
  EXPECT_EQ(spinner(IDC_STRENGTH_SPIN), 2.0);
  EXPECT_EQ(spinner(IDC_MASTER_FRAME_SPIN), 0.0);
  EXPECT_EQ(recorder.refreshes(), 1);
  // Without a bound node the exclusions wait; the import says so.
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages().front().caption, "Bone exclusion data can't be imported now");
}

TEST_F(RollupCommandTest, ImportPrxCancelledLeavesTheBonesButStillRefreshes) {
  setBones({c});
  open();
  PartRecorder recorder(warp->paramBlock);
  ws.queueOpenFile("");
  click(IDC_IMPORT_PRX);
  EXPECT_EQ(bones(), std::vector<INode*>{c});
  // Unlike a cancelled Assign, a cancelled import sends the refresh all the same.
  EXPECT_EQ(recorder.refreshes(), 1);
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(RollupCommandTest, RefreshKeepsTheMasterFrame) {
  open();
  type(IDC_MASTER_FRAME_EDIT, "7");
  ip.queuePick({"C"});
  click(IDC_ASSIGN);
  // Assign refreshes the controls but leaves the typed frame: 7 * 160 = 1120 ticks.
  EXPECT_EQ(param(PARAM_MASTER_FRAME), 7 * 160);
}

}  // namespace
