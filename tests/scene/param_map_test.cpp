// Parameter maps in the command panel: the controls show the block in the
// dimension's units, the user's changes reach the block, and the object's
// dialog procedure gets the rest.
#include <cmath>

#include "panel_fixture.h"

namespace paneltest {
namespace {

class ParamMapTest : public PanelTest {
 protected:
  // The block is filled before the panel opens the object, so the first display comes from
  // creating the map and not from change notices. A failed assertion here keeps the test body from
  // running with a null map.
  void SetUp() override {
    a.block->SetValue(P_ON, 0, 1);
    a.block->SetValue(P_TIME, 0, 480);
    a.block->SetValue(P_FLOAT, 0, 2.5f);
    a.block->SetValue(P_INT, 0, -3);
    panel.editObject(&a);
    ASSERT_NE(mapA, nullptr);
    ASSERT_NE(rollup(), nullptr);
  }
};

TEST_F(ParamMapTest, ControlsShowTheBlockInTheDimensionsUnits) {
  EXPECT_TRUE(checked(ON_CHECK));
  // 480 ticks are 3 frames.
  EXPECT_EQ(spinner(TIME_SPIN), 3.0);
  EXPECT_EQ(text(TIME_EDIT), "3");
  EXPECT_EQ(spinner(FLOAT_SPIN), 2.5);
  EXPECT_EQ(text(FLOAT_EDIT), "2.5");
  EXPECT_EQ(spinner(INT_SPIN), -3.0);
  EXPECT_EQ(text(INT_EDIT), "-3");
  EXPECT_EQ(mapA->GetParamBlock(), a.block);
}

TEST_F(ParamMapTest, RollupIsAChildOfThePanelTitledByTheMap) {
  char title[64];
  ws.getWindowText(rollup(), title, sizeof title);
  // The title given at creation wins over the template's own caption.
  EXPECT_STREQ(title, "Panel object");
  EXPECT_EQ(panel.rollups().front()->title(), "Panel object");
  EXPECT_EQ(mapA->GetHWnd(), rollup());
  // Template size 100 x 80 dialog units at 6 x 13 base units, at the panel's top-left corner.
  const platform::Rect inner = rect(rollup()), outer = rect(panelWindow);
  EXPECT_EQ(inner.left, outer.left);
  EXPECT_EQ(inner.top, outer.top);
  // Horizontal units are a quarter of the base width and vertical ones an eighth of the base
  // height: 100 x 6 / 4 = 150 and 80 x 13 / 8 = 130.
  EXPECT_EQ(inner.right - inner.left, 150);
  EXPECT_EQ(inner.bottom - inner.top, 130);
}

struct TypedCase {
  int edit;
  const char* typed;
  int param;
  float stored;  // in the block's units
};

// A frame is 160 ticks, so 10 frames store 1600. Clamping is done in the shown units, before
// conversion: 250 becomes 100 frames, then 16000 ticks.
TEST_F(ParamMapTest, TypedValuesReachTheBlockConvertedAndClamped) {
  const TypedCase cases[] = {
      {TIME_EDIT, "10", P_TIME, 1600.0f},                                        // frames to ticks
      {TIME_EDIT, "250", P_TIME, 16000.0f},                                      // clamped to 100 frames
      {FLOAT_EDIT, "7.75", P_FLOAT, 7.75f}, {FLOAT_EDIT, "0.1", P_FLOAT, 0.5f},  // clamped to the low limit
      {INT_EDIT, "4.6", P_INT, 5.0f},                                            // an integer spinner rounds
      {INT_EDIT, "-9", P_INT, -5.0f},
  };
  for (const TypedCase& k : cases) {
    type(k.edit, k.typed);
    // GetFloat reads the time and integer parameters as well, so one column of expected values
    // serves all three types.
    EXPECT_FLOAT_EQ(a.block->GetFloat(k.param), k.stored) << k.typed;
  }
}

TEST_F(ParamMapTest, TimeSpinnerStoresWholeTicks) {
  type(TIME_EDIT, "2");
  EXPECT_EQ(a.block->GetInt(P_TIME), 320);
  // Writing through a spinner must leave the parameter a time value and not turn it into a float.
  EXPECT_EQ(a.block->GetParameterType(P_TIME), TYPE_TIMEVALUE);
}

// Unreadable text is not taken as zero, which the low limit would turn into 0.5: the block keeps
// 2.5 and the field shows it again.
TEST_F(ParamMapTest, TextThatIsNoNumberLeavesTheBlockAndShowsItsValue) {
  type(FLOAT_EDIT, "abc");
  EXPECT_FLOAT_EQ(a.block->GetFloat(P_FLOAT), 2.5f);
  EXPECT_EQ(text(FLOAT_EDIT), "2.5");
}

TEST_F(ParamMapTest, CheckBoxWritesZeroOrOne) {
  // The box starts checked, because SetUp stored 1, so the first click clears it.
  ws.clickDialogControl(rollup(), ON_CHECK);
  EXPECT_EQ(a.block->GetInt(P_ON), 0);
  ws.clickDialogControl(rollup(), ON_CHECK);
  EXPECT_EQ(a.block->GetInt(P_ON), 1);
}

// The values are set on the block directly and no Invalidate follows: the map hears of the changes
// as a dependent of the block.
TEST_F(ParamMapTest, ChangesOfTheBlockShowAtOnce) {
  a.block->SetValue(P_ON, 0, 0);
  a.block->SetValue(P_TIME, 0, 1600);
  a.block->SetValue(P_FLOAT, 0, 9.0f);
  a.block->SetValue(P_INT, 0, 2);
  EXPECT_FALSE(checked(ON_CHECK));
  EXPECT_EQ(spinner(TIME_SPIN), 10.0);
  EXPECT_EQ(text(TIME_EDIT), "10");
  EXPECT_EQ(text(FLOAT_EDIT), "9");
  EXPECT_EQ(spinner(INT_SPIN), 2.0);
}

TEST_F(ParamMapTest, ProcedureIsCalledWithTheHostsTime) {
  ip.SetTime(4800, false);
  // Drops the entry of the initialisation, leaving just the click to be counted.
  a.proc.times.clear();
  ws.clickDialogControl(rollup(), GO_BUTTON);
  ASSERT_EQ(a.proc.times.size(), 1u);
  EXPECT_EQ(a.proc.times.front(), 4800);
}

TEST_F(ParamMapTest, InitialisationReachesTheProcedureOnceWithTheRollup) {
  // The object sets its procedure after the map is created, so the message is sent when the
  // procedure is set and not when the window is made.
  ASSERT_EQ(a.proc.messages(), std::vector<unsigned>{DLGMSG_INITDIALOG});
  EXPECT_EQ(a.proc.calls.front().window, rollup());
  EXPECT_EQ(a.proc.calls.front().map, mapA);
}

TEST_F(ParamMapTest, OtherCommandsGoToTheProcedurePacked) {
  a.proc.calls.clear();
  ws.clickDialogControl(rollup(), GO_BUTTON);
  ws.clickDialogControl(rollup(), ON_CHECK);
  type(FLOAT_EDIT, "3");
  // Three user actions, one call: the check box and the edit field belong to parameter
  // descriptions and are dealt with by the map, while the button has no description.
  ASSERT_EQ(a.proc.calls.size(), 1u);
  const ProcCall& c = a.proc.calls.front();
  EXPECT_EQ(c.msg, DLGMSG_COMMAND);
  EXPECT_EQ(c.id, GO_BUTTON);
  EXPECT_EQ(c.notifyCode, platform::NOTIFY_CLICKED);
  EXPECT_EQ(c.lParam, reinterpret_cast<LPARAM>(item(GO_BUTTON)));
  EXPECT_EQ(c.window, rollup());
}

TEST_F(ParamMapTest, ProcedureSetLaterGetsItsInitialisationThenAReplacedOneIsLetGo) {
  RecordingProc later;
  mapA->SetUserDlgProc(&later);
  EXPECT_EQ(later.messages(), std::vector<unsigned>{DLGMSG_INITDIALOG});
  EXPECT_EQ(a.proc.released, 1);
  EXPECT_EQ(later.released, 0);
  // Putting the first procedure back also matters for the end of the test, as the map would
  // otherwise still hold a pointer to the local one.
  mapA->SetUserDlgProc(&a.proc);
  EXPECT_EQ(later.released, 1);
}

TEST_F(ParamMapTest, SetParamBlockShowsAndWritesTheOtherBlock) {
  IParamBlock* other = newBlock();
  // Gives the new block an owner, in place of the one that b made for itself.
  b.ReplaceReference(0, other);
  other->SetValue(P_TIME, 0, 160);
  other->SetValue(P_FLOAT, 0, 6.0f);
  mapA->SetParamBlock(other);
  // Nothing was stored for the check box in this block, and it shows as unchecked although the
  // first block holds 1.
  EXPECT_FALSE(checked(ON_CHECK));
  EXPECT_EQ(spinner(TIME_SPIN), 1.0);
  EXPECT_EQ(spinner(FLOAT_SPIN), 6.0);

  type(FLOAT_EDIT, "4");
  // Both blocks are read, since a map that wrote to the old one as well would pass the first check
  // alone.
  EXPECT_FLOAT_EQ(other->GetFloat(P_FLOAT), 4.0f);
  EXPECT_FLOAT_EQ(a.block->GetFloat(P_FLOAT), 2.5f);
  // The first block no longer shows.
  a.block->SetValue(P_FLOAT, 0, 8.0f);
  EXPECT_EQ(spinner(FLOAT_SPIN), 4.0);
}

TEST_F(ParamMapTest, InvalidateReadsTheBlockAgain) {
  // Setting the spinner from the program does not write to the block, so the two disagree until
  // the map reads the block again.
  ws.setSpinnerValue(item(INT_SPIN), 4);
  mapA->Invalidate();
  EXPECT_EQ(spinner(INT_SPIN), -3.0);
}

TEST_F(ParamMapTest, DeleteMapDestroysTheRollupAndLetsTheProcedureGo) {
  const platform::Window w = rollup();
  DestroyCPParamMap(mapA);
  // The shared pointer is cleared by hand because the map was not closed through EndEditParams,
  // which otherwise does it.
  mapA = nullptr;
  EXPECT_FALSE(ws.isWindow(w));
  EXPECT_TRUE(panel.rollups().empty());
  EXPECT_EQ(a.proc.released, 1);
  EXPECT_EQ(a.proc.messages().back(), DLGMSG_DESTROY);
  // The block outlives the map: its owner still refers to it.
  EXPECT_EQ(a.block->Dependents().size(), 1u);
}

TEST_F(ParamMapTest, RollupsStackTopToBottom) {
  IParamMap* second =
      CreateCPParamMap(DESCS, static_cast<int>(std::size(DESCS)), b.block, &ip, &module, ROLLUP, "Second", 0);
  ASSERT_NE(second, nullptr);
  const int top = rect(panelWindow).top;
  // The second rollup starts right below the first, which is 130 pixels high, and moves up to the
  // panel's top once the first is gone.
  EXPECT_EQ(rect(second->GetHWnd()).top, top + 130);
  DestroyCPParamMap(mapA);
  mapA = nullptr;
  EXPECT_EQ(rect(second->GetHWnd()).top, top);
  // No object's pointer knows this map, so the test has to destroy it itself.
  DestroyCPParamMap(second);
}

TEST(ParamMapWithoutPanelTest, NoPanelOrNoTemplateMakesNoMap) {
  platform::HeadlessWindowSystem ws;
  platform::installWindowSystem(&ws);
  scene::Scene scene;
  scene::CoreInterface ip(scene);
  platform::ModuleInstance module{"panel-test.dlm", &RESOURCES};
  // No object refers to this block, so it survives the failed attempts and is ended explicitly
  // below.
  IParamBlock* pb = newBlock();
  EXPECT_EQ(CreateCPParamMap(DESCS, 4, pb, &ip, &module, ROLLUP, "x", 0), nullptr);
  {
    // The inner scope ends the panel before the interface, to show that a panel signs off when it
    // is destroyed.
    scene::CommandPanel panel(ip, ws.createPlainWindow({0, 0, 100, 100}));
    EXPECT_EQ(ip.commandPanel(), &panel);
    // First a template number the module does not have, then no module at all; neither may leave a
    // rollup behind.
    EXPECT_EQ(CreateCPParamMap(DESCS, 4, pb, &ip, &module, ROLLUP + 1, "x", 0), nullptr);
    EXPECT_EQ(CreateCPParamMap(DESCS, 4, pb, &ip, nullptr, ROLLUP, "x", 0), nullptr);
    EXPECT_TRUE(panel.rollups().empty());
  }
  EXPECT_EQ(ip.commandPanel(), nullptr);
  pb->DeleteThis();
  platform::installWindowSystem(nullptr);
}

}  // namespace
}  // namespace paneltest
