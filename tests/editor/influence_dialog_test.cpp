// The "Bones' influence" dialog, run from dialog scripts on a headless screen
// that also notes what each dialog showed when it opened.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/editorstate.h"
#include "editor/influence_dialog.h"
#include "platform/headless/headless.h"
#include "model/editstate.h"
#include "support/warp_fixture.h"

using namespace skelvane;

namespace {

using platform::ScriptStep;

// The control numbers must agree with those in the dialog's template, because both the scripted
// steps and the reading of shown texts find controls by them.
constexpr int OK = 1039, CANCEL = 1040, LABEL = 1042, FALLOFF_CHECK = 1043, STRENGTH_CHECK = 1044,
              FALLOFF = 1045, STRENGTH = 1046;

// What a dialog showed right after its initialisation.
struct Shown {
  // The texts are kept as displayed, not as numbers, so the tests can check the formatting itself.
  std::string label, falloff, strength;
  bool falloffChecked, strengthChecked;
  platform::Rect frame;
};

// Notes the dialogs by wrapping their handler: dialogBox puts a Noting in front of the real one,
// and the headless base class runs the script as usual.
class NotingWindowSystem : public platform::HeadlessWindowSystem {
 public:
  intptr_t dialogBox(platform::ModuleHandle module, const platform::DialogTemplate& dialog, platform::Window owner,
                     platform::WindowHandler* proc) override {
    // A local object is enough here because the base call returns only when the dialog has ended,
    // so the wrapper outlives every event sent to it.
    Noting noting{*this, *proc};
    return HeadlessWindowSystem::dialogBox(module, dialog, owner, &noting);
  }
  std::vector<Shown> shown;

 private:
  struct Noting : platform::WindowHandler {
    Noting(NotingWindowSystem& ws, platform::WindowHandler& proc) : ws(ws), proc(proc) {}
    long handle(platform::Window w, platform::WindowEvent& e) override {
      // The real handler goes first, since it is what fills the controls. Reading them before this
      // call would note an uninitialised dialog.
      const long answer = proc.handle(w, e);
      if (e.kind == platform::EventKind::InitDialog) {
        Shown s{text(w, LABEL), text(w, FALLOFF), text(w, STRENGTH), ws.isDialogButtonChecked(w, FALLOFF_CHECK),
                ws.isDialogButtonChecked(w, STRENGTH_CHECK), {}};
        // Fills the frame left empty above, with the position the dialog has after its own
        // initialisation.
        ws.getWindowRect(w, s.frame);
        // Entries accumulate over all dialogs of a test, so shown[1] is the second one opened and
        // an empty list proves that none was.
        ws.shown.push_back(s);
      }
      return answer;
    }
    std::string text(platform::Window w, int id) {
      // Longer than the 300-character name used below, so a cut to 255 seen by that test comes
      // from the dialog and not from this buffer.
      char buf[512];
      ws.getWindowText(ws.getDialogItem(w, id), buf, sizeof buf);
      return buf;
    }
    NotingWindowSystem& ws;
    platform::WindowHandler& proc;
  };
};

class InfluenceDialog : public WarpTest {
 protected:
  // The window system is installed before anything else so that it is in place when the editor's
  // window is made. Editor and dialog state are global and the dialog remembers its check boxes,
  // so both are reset to keep the tests independent of their order.
  InfluenceDialog() {
    previousWindowSystem_ = platform::installWindowSystem(&ws);
    influenceEditor() = InfluenceEditor{};
    influenceEditor().window.handle = ws.createPlainWindow({0, 0, 385, 425});
    influenceDialogState() = InfluenceDialogState{};
    editState().editedWarp = warp;
    editState().editInterface = &ip;
  }
  // Clears the global pointers while the objects they point to, owned by the base fixture, still
  // exist. The previous window system goes back last, before the member ws is destroyed.
  ~InfluenceDialog() override {
    influenceDialogState() = InfluenceDialogState{};
    influenceEditor() = InfluenceEditor{};
    editState().editedWarp = nullptr;
    editState().editInterface = nullptr;
    platform::installWindowSystem(previousWindowSystem_);
  }

  // Bones named B0, B1, ..., each with a record of 4 vertices.
  void makeBones(int n) {
    std::vector<INode*> nodes;
    for (int i = 0; i < n; ++i) nodes.push_back(bone(("B" + std::to_string(i)).c_str(), {float(i), 0, 0}));
    setBones(nodes, 4);
  }
  // Null when the bone has no record, as after releaseEntry. setRecord does not check for that, so
  // it needs a bone that still has one.
  BoneInfluence* recordOf(int i) { return record(warp->boneAt(i)); }
  // Leaving out the last argument deselects the bone, which the group tests use for the bones that
  // must stay untouched.
  void setRecord(int i, float falloff, float strength, bool selected = false) {
    BoneInfluence* r = recordOf(i);
    r->falloff = falloff;
    r->strength = strength;
    r->selected = selected;
  }
  // The steps are queued first because the dialog consumes them inside editInfluence. The result
  // is 1 after OK and 0 after a cancel or a refusal; bone -1 asks for a group edit. Tests that
  // pass no steps look only at what was shown.
  int run(int bone, std::vector<ScriptStep> steps) {
    ws.queueDialogScript(std::move(steps));
    return editInfluence(bone, nullptr);
  }

  NotingWindowSystem ws;

  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
};

ScriptStep setText(int id, const char* text) { return {ScriptStep::SetText, id, text}; }
ScriptStep click(int id) { return {ScriptStep::Click, id, ""}; }
ScriptStep uncheck(int id) { return {ScriptStep::Uncheck, id, ""}; }
// Key presses and the close box address the dialog as a whole, so the control number is an unused
// 0.
ScriptStep press(ScriptStep::Kind key) { return {key, 0, ""}; }

// The record holds a factor and the dialog a percentage: 0.5 is shown as 50, and an untouched OK
// divides it by 100 again and gives back exactly 0.5.
TEST_F(InfluenceDialog, OneBoneShowsItsNameFalloffInPercentAndStrength) {
  makeBones(2);
  setRecord(1, 0.5f, 2.0f);
  EXPECT_EQ(run(1, {click(OK)}), 1);
  ASSERT_EQ(ws.shown.size(), 1u);
  EXPECT_EQ(ws.shown[0].label, "B1");
  EXPECT_EQ(ws.shown[0].falloff, "50");
  EXPECT_EQ(ws.shown[0].strength, "2");
  EXPECT_TRUE(ws.shown[0].falloffChecked);
  EXPECT_TRUE(ws.shown[0].strengthChecked);
  EXPECT_EQ(recordOf(1)->falloff, 0.5f);
  EXPECT_EQ(recordOf(1)->strength, 2.0f);
}

TEST_F(InfluenceDialog, OkStoresTheTypedValuesIntoTheBonesRecordOnly) {
  makeBones(2);
  setExcluded(recordOf(1), 3, true);
  recordOf(1)->selected = 1;
  // 250 percent is stored as the factor 2.5, while the strength is stored as typed. Bone 0 keeps
  // its initial 1 and 1, which shows that only the named bone is written.
  EXPECT_EQ(run(1, {setText(FALLOFF, "250"), setText(STRENGTH, "0.75"), click(OK)}), 1);
  EXPECT_EQ(recordOf(1)->falloff, 2.5f);
  EXPECT_EQ(recordOf(1)->strength, 0.75f);
  // The rest of the record is its own.
  EXPECT_EQ(recordOf(1)->selected, 1);
  EXPECT_EQ(recordOf(1)->vertexCount, 4u);
  EXPECT_TRUE(isExcluded(recordOf(1), 3));
  EXPECT_EQ(recordOf(0)->falloff, 1.0f);
  EXPECT_EQ(recordOf(0)->strength, 1.0f);
}

TEST_F(InfluenceDialog, ABoneWithoutARecordShowsTheDefaults) {
  makeBones(2);
  // Removes the whole entry, unlike the next test, which empties only the record inside it. The
  // defaults are a factor of 1, shown as 100, and a strength of 1.
  releaseEntry(warp->influence.get(), 0);
  ASSERT_EQ(recordOf(0), nullptr);
  EXPECT_EQ(run(0, {click(OK)}), 1);
  ASSERT_EQ(ws.shown.size(), 1u);
  EXPECT_EQ(ws.shown[0].falloff, "100");
  EXPECT_EQ(ws.shown[0].strength, "1");
}

// A bone added to the list has its entry but no record until something stores one.
TEST_F(InfluenceDialog, ABoneWhoseEntryHasNoRecordGainsADefaultOneOnOk) {
  makeBones(2);
  const int entry = findEntry(warp->influence.get(), warp->boneAt(0)->GetName());
  ASSERT_GE(entry, 0);
  // Empties the record but leaves the entry in place, so OK has to create a new record under an
  // existing name. Its values come from the defaults the dialog showed, and it starts out
  // deselected.
  warp->influence->entries[entry].record = {};
  EXPECT_EQ(run(0, {click(OK)}), 1);
  ASSERT_NE(recordOf(0), nullptr);
  EXPECT_EQ(recordOf(0)->falloff, 1.0f);
  EXPECT_EQ(recordOf(0)->strength, 1.0f);
  EXPECT_EQ(recordOf(0)->selected, 0);
}

TEST_F(InfluenceDialog, ValuesBelowTheFloorAreShownAsZero) {
  makeBones(1);
  // One value is negative and the other positive but below the 1e-8 floor, since 5e-9 is half of
  // it. Both are shown as a plain 0.
  setRecord(0, -0.5f, 5e-9f);
  run(0, {});
  ASSERT_EQ(ws.shown.size(), 1u);
  EXPECT_EQ(ws.shown[0].falloff, "0");
  EXPECT_EQ(ws.shown[0].strength, "0");
}

TEST_F(InfluenceDialog, BothBoxesOffStoresTheRecordUnchangedAndIsRemembered) {
  makeBones(1);
  setRecord(0, 0.5f, 2.0f);
  // New texts are typed although both boxes are off, to prove that the boxes and not the texts
  // decide what is written. OK still returns 1.
  EXPECT_EQ(run(0, {uncheck(FALLOFF_CHECK), uncheck(STRENGTH_CHECK), setText(FALLOFF, "10"),
                    setText(STRENGTH, "7"), click(OK)}),
            1);
  EXPECT_EQ(recordOf(0)->falloff, 0.5f);
  EXPECT_EQ(recordOf(0)->strength, 2.0f);
  // The next run opens with both boxes as they were left.
  run(0, {});
  ASSERT_EQ(ws.shown.size(), 2u);
  EXPECT_FALSE(ws.shown[1].falloffChecked);
  EXPECT_FALSE(ws.shown[1].strengthChecked);
}

TEST_F(InfluenceDialog, TheUncheckedFalloffBoxLeavesTheFalloffAndStaysUnchecked) {
  makeBones(1);
  setRecord(0, 0.5f, 2.0f);
  EXPECT_EQ(run(0, {uncheck(FALLOFF_CHECK), setText(FALLOFF, "10"), setText(STRENGTH, "3"), click(OK)}), 1);
  EXPECT_EQ(recordOf(0)->falloff, 0.5f);
  EXPECT_EQ(recordOf(0)->strength, 3.0f);
  // The falloff box is not touched in this run. It is still off from the run before, so the typed
  // 10 is ignored once more.
  EXPECT_EQ(run(0, {setText(FALLOFF, "10"), click(OK)}), 1);
  ASSERT_EQ(ws.shown.size(), 2u);
  EXPECT_FALSE(ws.shown[1].falloffChecked);
  EXPECT_TRUE(ws.shown[1].strengthChecked);
  EXPECT_EQ(recordOf(0)->falloff, 0.5f);
}

// Bones 0, 2 and 3 are selected, hence the label 3 / 5, and bone 3 supplies the shown 25 and 3.
// Only the falloff is typed, but the strength box is checked too, so the shown strength 3 also
// replaces the 4 of bone 0 and the 6 of bone 2. Bones 1 and 4 keep both values.
TEST_F(InfluenceDialog, GroupEditShowsTheHighestSelectedBoneAndWritesEverySelectedOne) {
  makeBones(5);
  setRecord(0, 0.1f, 4.0f, true);
  setRecord(1, 0.2f, 5.0f);
  setRecord(2, 0.3f, 6.0f, true);
  setRecord(3, 0.25f, 3.0f, true);
  setRecord(4, 0.5f, 8.0f);
  EXPECT_EQ(run(-1, {setText(FALLOFF, "40"), click(OK)}), 1);
  ASSERT_EQ(ws.shown.size(), 1u);
  EXPECT_EQ(ws.shown[0].label, "3 / 5");
  EXPECT_EQ(ws.shown[0].falloff, "25");
  EXPECT_EQ(ws.shown[0].strength, "3");
  const float falloffs[5] = {0.4f, 0.2f, 0.4f, 0.4f, 0.5f};
  const float strengths[5] = {3.0f, 5.0f, 3.0f, 3.0f, 8.0f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(recordOf(i)->falloff, falloffs[i]) << i;
    EXPECT_EQ(recordOf(i)->strength, strengths[i]) << i;
  }
}

TEST_F(InfluenceDialog, GroupEditWithoutSelectedBonesTellsSoOverTheEditorWindow) {
  makeBones(3);
  // The request is refused before any dialog opens, so the queued click is not used and the result
  // is 0 as for a cancel.
  EXPECT_EQ(run(-1, {click(OK)}), 0);
  EXPECT_TRUE(ws.shown.empty());
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages()[0].caption, "No bones selected");
  EXPECT_EQ(ws.messages()[0].text, "Select some bones first");
  EXPECT_EQ(ws.messages()[0].owner, influenceEditor().window.handle);
  EXPECT_EQ(ws.messages()[0].type, platform::MSGBOX_OK);
}

TEST_F(InfluenceDialog, RefusesWithoutObjectOrBone) {
  makeBones(2);
  // Two bones occupy slots 0 and 1, so 2 is the first index past the end. Unlike the empty group
  // edit, these refusals are silent: no message box appears either.
  EXPECT_EQ(run(2, {click(OK)}), 0) << "no slot 2";
  editState().editedWarp = nullptr;
  EXPECT_EQ(run(0, {click(OK)}), 0);
  EXPECT_TRUE(ws.shown.empty());
  EXPECT_TRUE(ws.messages().empty());
}

struct TypedCase {
  const char* falloffText;
  const char* strengthText;
  // The expected values are those in the record, so the falloff is a factor and not the typed
  // percentage.
  float falloff, strength;
};

TEST_F(InfluenceDialog, TypedNumbersFollowTheDecimalConversionAndTheFloors) {
  // Leading spaces and a plus sign are accepted and reading stops at the first character that does
  // not fit, so 2.5e1x gives 25 and abc gives 0. A strength of 1e-8 is kept while 1e-9 becomes 0:
  // the floor itself still counts as a value.
  const TypedCase cases[] = {
      // 5e-7 percent is a factor of 5e-9, below the 1e-8 floor.
      {"0.0000005", "-2", 0.0f, 0.0f},
      {"-5", "-0", 0.0f, 0.0f},
      {"  150", "2.5e1x", 1.5f, 25.0f},
      {"abc", "1e-9", 0.0f, 0.0f},
      {"+75.", "1e-8", 0.75f, 1e-8f},
      {"", ".5", 0.0f, 0.5f},
  };
  makeBones(1);
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(std::string(c.falloffText) + " / " + c.strengthText);
    // Starting each case from nonzero values makes sure that an expected 0 was written by this
    // case and not left over from the one before.
    setRecord(0, 0.5f, 2.0f);
    ASSERT_EQ(run(0, {setText(FALLOFF, c.falloffText), setText(STRENGTH, c.strengthText), click(OK)}), 1);
    EXPECT_EQ(recordOf(0)->falloff, c.falloff);
    EXPECT_EQ(recordOf(0)->strength, c.strength);
    // Zero, never a negative zero.
    EXPECT_FALSE(std::signbit(recordOf(0)->falloff));
    EXPECT_FALSE(std::signbit(recordOf(0)->strength));
  }
}

TEST_F(InfluenceDialog, OnlyTheFirst31CharactersAreRead) {
  makeBones(1);
  // The first 31 characters are a 1 and thirty zeros, which make 1e30. If the final 5 were read as
  // well, the result would be about 1e31.
  const std::string digits = "1" + std::string(30, '0') + "5";  // 32 characters
  ASSERT_EQ(run(0, {setText(STRENGTH, digits.c_str()), click(OK)}), 1);
  EXPECT_EQ(recordOf(0)->strength, 1e30f);
}

TEST_F(InfluenceDialog, ShowsSixSignificantDigitsAndStoresThemWhenLeftAlone) {
  makeBones(1);
  // The factor becomes 12.3457 percent on screen, and OK stores what the text says, so even an
  // untouched dialog rounds the record to 0.123457.
  setRecord(0, 0.123456789f, 3.14159265f);
  ASSERT_EQ(run(0, {click(OK)}), 1);
  EXPECT_EQ(ws.shown[0].falloff, "12.3457");
  EXPECT_EQ(ws.shown[0].strength, "3.14159");
  // Dividing the percentage by 100 may differ from the literal in the last bits, so this
  // comparison allows for rounding. The strength is read without a division and can be compared
  // exactly.
  EXPECT_FLOAT_EQ(recordOf(0)->falloff, 0.123457f);
  EXPECT_EQ(recordOf(0)->strength, 3.14159f);
}

TEST_F(InfluenceDialog, TheEnterKeyIsOk) {
  makeBones(1);
  EXPECT_EQ(run(0, {setText(STRENGTH, "4"), press(ScriptStep::PressEnter)}), 1);
  EXPECT_EQ(recordOf(0)->strength, 4.0f);
}

TEST_F(InfluenceDialog, CancelEscapeAndTheCloseBoxChangeNothing) {
  // Steps after the cancelling one would press OK if the dialog were still open.
  const ScriptStep cancels[] = {click(CANCEL), press(ScriptStep::PressEscape), press(ScriptStep::CloseBox)};
  makeBones(1);
  setRecord(0, 0.5f, 2.0f);
  for (const ScriptStep& cancel : cancels) {
    SCOPED_TRACE(cancel.kind);
    // Unchecking the box before the cancel tests the remembered state as well: applyFalloff must
    // still be 1 afterwards, so only OK takes the boxes over.
    EXPECT_EQ(run(0, {uncheck(FALLOFF_CHECK), setText(STRENGTH, "9"), cancel, click(OK)}), 0);
    EXPECT_EQ(recordOf(0)->falloff, 0.5f);
    EXPECT_EQ(recordOf(0)->strength, 2.0f);
    EXPECT_EQ(influenceDialogState().applyFalloff, 1);
  }
}

TEST_F(InfluenceDialog, OpensCentredOnTheScreen) {
  makeBones(1);
  // Odd sizes make the halving round when the dialog's size is even: a width of 200 would leave
  // 801 and put the left edge at 400. The size must be set before the dialog opens.
  ws.setScreenSize({1001, 701});
  run(0, {});
  ASSERT_EQ(ws.shown.size(), 1u);
  const platform::Rect& r = ws.shown[0].frame;
  const int width = r.right - r.left, height = r.bottom - r.top;
  EXPECT_GT(width, 0);
  EXPECT_EQ(r.left, (1001 - width) / 2);
  EXPECT_EQ(r.top, (701 - height) / 2);
}

TEST_F(InfluenceDialog, ALongNodeNameIsCutTo255Characters) {
  // The name is 45 characters too long, and the label must be its first 255 characters with
  // nothing added to mark the cut.
  const std::string name(300, 'n');
  setBones({bone(name.c_str(), {0, 0, 0})}, 4);
  run(0, {});
  ASSERT_EQ(ws.shown.size(), 1u);
  EXPECT_EQ(ws.shown[0].label, name.substr(0, 255));
}

}  // namespace
