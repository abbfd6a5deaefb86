// Dialogs from templates: a modal run driven by the user's steps, the keys
// and close box that end it, automatic check boxes, edit boxes, and the
// custom edit with its spinner.
#include <cstdlib>

#include "behaviour_fixture.h"
#include "platform/resources.h"

namespace platform_test {
namespace {

using platform::COMMAND_CANCEL;
using platform::COMMAND_OK;
using platform::ControlKind;
using platform::DialogControl;

// The tests use these ids both to find a control with getDialogItem and to recognise it in the
// command field of an event.
constexpr int EDIT = 1001, FALLOFF = 1002, STRENGTH = 1003, LOCKED = 1004, APPLY = 1005, VALUE = 1030,
              SPINNER = 1038;

// LOCKED starts out disabled, and VALUE is the edit in which SPINNER shows its number. The ids of
// OK and Cancel are the platform's own, as Enter, Escape and the close box report those.
const DialogControl CONTROLS[] = {
    {EDIT, ControlKind::EditBox, "", 10, 10, 80, 12, platform::CONTROL_BORDER},
    {FALLOFF, ControlKind::AutoCheckBox, "Falloff", 10, 30, 60, 10, 0},
    {STRENGTH, ControlKind::AutoCheckBox, "Strength", 10, 44, 60, 10, platform::CONTROL_TEXT_LEFT},
    {LOCKED, ControlKind::AutoCheckBox, "Locked", 10, 58, 60, 10, platform::CONTROL_DISABLED},
    {VALUE, ControlKind::CustomEdit, "", 10, 72, 28, 10, 0},
    {SPINNER, ControlKind::Spinner, "", 40, 72, 7, 10, 0},
    {APPLY, ControlKind::PushButton, "Apply", 10, 90, 40, 14, 0},
    {COMMAND_OK, ControlKind::DefaultPushButton, "OK", 60, 90, 40, 14, 0},
    {COMMAND_CANCEL, ControlKind::PushButton, "Cancel", 110, 90, 40, 14, 0},
};

// The number of controls is taken from the array, so a row added to CONTROLS needs no change here.
const platform::DialogTemplate DIALOG{0,
                                      "TEST_DIALOG",
                                      platform::DIALOG_POPUP | platform::DIALOG_CAPTION | platform::DIALOG_SYSMENU |
                                          platform::DIALOG_MODALFRAME,
                                      20,
                                      20,
                                      160,
                                      110,
                                      "MS Sans Serif",
                                      8,
                                      "Bones' influence",
                                      CONTROLS,
                                      int(std::size(CONTROLS))};

// Uses two recorders: the inherited handler gets the owner's events and dialogHandler those of the
// dialogs. That keeps the owner's events out of the lists, so the first entry in dialogHandler is
// the dialog's first event.
class DialogBehaviour : public BehaviourTest {
 protected:
  void SetUp() override {
    // makeWindow also enters the window in made, so the base class destroys it after the test.
    owner = makeWindow(platform::WINDOW_OVERLAPPED_PLAIN | platform::WINDOW_SYSMENU, {0, 0, 400, 400});
    ASSERT_NE(owner, nullptr);
    ws.showWindow(owner, true);
    driver->processEvents();
  }

  void TearDown() override {
    // Has to happen before the base class destroys the owner. A dialog still open may get events
    // while its owner goes, and the reaction may hold references to locals of a test that has
    // already returned.
    dialogHandler.react = nullptr;
    BehaviourTest::TearDown();
  }

  // Ends the dialog with the command it gets for OK or Cancel.
  void endOnOkOrCancel() {
    dialogHandler.react = [this](Window w, WindowEvent& e) -> long {
      // Other commands, such as a change in an edit box, are left unhandled and do not end the
      // dialog.
      if (e.kind == EventKind::Command && (e.command == COMMAND_OK || e.command == COMMAND_CANCEL)) {
        ws.endDialog(w, e.command);
        return 1;
      }
      return 0;
    };
  }

  // Keeps the order of arrival, so one comparison checks both which controls sent this code and in
  // what sequence.
  std::vector<int> commandsWith(int notifyCode) const {
    std::vector<int> out;
    for (const Recorder::Seen& s : dialogHandler.commands())
      if (s.notifyCode == notifyCode) out.push_back(s.command);
    return out;
  }

  Recorder dialogHandler;
  Window owner = nullptr;
};

TEST_F(DialogBehaviour, ModalRunGivesInitDialogThenTheStepsAndReturnsTheEndValue) {
  Window dialog = nullptr;
  std::string typed;
  bool ticked = false, ownerEnabledDuring = true;
  dialogHandler.react = [&](Window w, WindowEvent& e) -> long {
    // dialogBox returns only the end value, so the window is noted here to check afterwards that
    // it is gone.
    if (e.kind == EventKind::InitDialog) dialog = w;
    if (e.kind != EventKind::Command) return 0;
    ownerEnabledDuring = ownerEnabledDuring && ws.isWindowEnabled(owner);
    if (e.command == COMMAND_OK) {
      char text[64];
      // The controls have to be read before the dialog ends, because its window no longer exists
      // once dialogBox returns.
      ws.getWindowText(ws.getDialogItem(w, EDIT), text, sizeof text);
      typed = text;
      ticked = ws.isDialogButtonChecked(w, FALLOFF);
      // A number unrelated to the button's id shows that dialogBox returns what endDialog was
      // given.
      ws.endDialog(w, 42);
    }
    return 1;
  };
  // The steps have to be queued beforehand, since dialogBox does not return until the dialog has
  // ended.
  driver->scriptNextDialog({{DialogStep::SetText, EDIT, "0.75"}, {DialogStep::Check, FALLOFF, ""},
                            {DialogStep::Click, COMMAND_OK, ""}});
  EXPECT_EQ(ws.dialogBox(nullptr, DIALOG, owner, &dialogHandler), 42);

  ASSERT_FALSE(dialogHandler.seen.empty());
  EXPECT_EQ(dialogHandler.seen.front().kind, EventKind::InitDialog);
  EXPECT_EQ(typed, "0.75");
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(ws.isWindowEnabled(owner));
  EXPECT_FALSE(ws.isWindow(dialog));
  // Setting the whole text counts as one change, not one for each character, and ticking the box
  // is reported as a click just like the button.
  EXPECT_EQ(commandsWith(platform::NOTIFY_EDIT_CHANGED), std::vector<int>{EDIT});
  EXPECT_EQ(commandsWith(platform::NOTIFY_CLICKED), (std::vector<int>{FALLOFF, COMMAND_OK}));
}

TEST_F(DialogBehaviour, EnterEscapeAndTheCloseBoxSendTheirCommands) {
  const struct {
    DialogStep::Kind step;
    intptr_t result;
  } cases[] = {{DialogStep::PressEnter, COMMAND_OK},
               {DialogStep::PressEscape, COMMAND_CANCEL},
               {DialogStep::CloseBox, COMMAND_CANCEL}};
  // One reaction serves all three runs, as it passes on whichever command arrives.
  endOnOkOrCancel();
  for (auto c : cases) {
    // Clears the previous run's events, so that the first command looked at below belongs to this
    // one.
    dialogHandler.seen.clear();
    driver->scriptNextDialog({{c.step, 0, ""}});
    EXPECT_EQ(ws.dialogBox(nullptr, DIALOG, owner, &dialogHandler), c.result) << c.step;
    ASSERT_FALSE(dialogHandler.commands().empty()) << c.step;
    EXPECT_EQ(dialogHandler.commands().front().command, c.result) << c.step;
    // The modal run must give the owner back enabled, which also matters for the next case with
    // the same owner.
    EXPECT_TRUE(ws.isWindowEnabled(owner)) << c.step;
  }
}

TEST_F(DialogBehaviour, AutomaticCheckBoxesToggleWithTheirTextOnEitherSide) {
  Window d = ws.createDialog(nullptr, DIALOG, owner, &dialogHandler);
  ASSERT_NE(d, nullptr);
  // Each box is clicked twice, so the test sees it go on and off again.
  for (int id : {FALLOFF, STRENGTH}) {
    EXPECT_FALSE(ws.isDialogButtonChecked(d, id)) << id;
    driver->clickDialogControl(d, id);
    driver->processEvents();
    EXPECT_TRUE(ws.isDialogButtonChecked(d, id)) << id;
    driver->clickDialogControl(d, id);
    driver->processEvents();
    EXPECT_FALSE(ws.isDialogButtonChecked(d, id)) << id;
  }
  EXPECT_EQ(driver->controlText(d, FALLOFF), "Falloff");
  EXPECT_EQ(driver->controlText(d, STRENGTH), "Strength");
  EXPECT_EQ(commandsWith(platform::NOTIFY_CLICKED), (std::vector<int>{FALLOFF, FALLOFF, STRENGTH, STRENGTH}));
  for (const Recorder::Seen& s : dialogHandler.commands()) {
    EXPECT_EQ(s.window, d);
    // The event carries the control's window as well as its id, and both must name the same
    // control.
    EXPECT_EQ(s.control, ws.getDialogItem(d, s.command));
  }

  // Ticking a box from code sends no notification: the count stays at the 4 commands from two
  // clicks on each of two boxes.
  EXPECT_TRUE(ws.checkDialogButton(d, FALLOFF, true));
  EXPECT_TRUE(ws.isDialogButtonChecked(d, FALLOFF));
  EXPECT_EQ(dialogHandler.commands().size(), 4u);
  // made does not contain this dialog, so the test destroys it itself.
  ws.destroyWindow(d);
}

TEST_F(DialogBehaviour, DisabledControlsIgnoreClicks) {
  Window d = ws.createDialog(nullptr, DIALOG, owner, &dialogHandler);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(driver->controlEnabled(d, LOCKED));
  driver->clickDialogControl(d, LOCKED);
  driver->processEvents();
  EXPECT_FALSE(ws.isDialogButtonChecked(d, LOCKED));
  EXPECT_TRUE(dialogHandler.commands().empty());

  // The same click must work once the control is enabled; this shows that the first one failed
  // because of the disabled state and did not merely miss the box.
  ws.enableWindow(ws.getDialogItem(d, LOCKED), true);
  driver->clickDialogControl(d, LOCKED);
  driver->processEvents();
  EXPECT_TRUE(ws.isDialogButtonChecked(d, LOCKED));
  ws.destroyWindow(d);
}

TEST_F(DialogBehaviour, PushButtonsAndEditBoxesOfAModelessDialogNotifyIt) {
  Window d = ws.createDialog(nullptr, DIALOG, owner, &dialogHandler);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(dialogHandler.seen.front().kind, EventKind::InitDialog);
  driver->clickDialogControl(d, APPLY);
  driver->typeIntoDialogControl(d, EDIT, "upper arm");
  driver->processEvents();
  std::vector<Recorder::Seen> commands = dialogHandler.commands();
  // Stops the test if the count is wrong, as the checks below index both entries. Typing the nine
  // characters is expected to give a single change notification.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].command, APPLY);
  EXPECT_EQ(commands[0].notifyCode, platform::NOTIFY_CLICKED);
  EXPECT_EQ(commands[1].command, EDIT);
  EXPECT_EQ(commands[1].notifyCode, platform::NOTIFY_EDIT_CHANGED);
  EXPECT_EQ(commands[1].control, ws.getDialogItem(d, EDIT));
  EXPECT_EQ(driver->controlText(d, EDIT), "upper arm");
  // Unlike a modal run, a modeless dialog leaves its owner enabled.
  EXPECT_TRUE(ws.isWindowEnabled(owner));
  ws.destroyWindow(d);
}

TEST_F(DialogBehaviour, SpinnerShowsItsValueInTheBuddyEdit) {
  Window d = ws.createDialog(nullptr, DIALOG, owner, &dialogHandler);
  ASSERT_NE(d, nullptr);
  Window spinner = ws.getDialogItem(d, SPINNER);
  // shown is the text expected in the buddy edit and kept the value expected in the spinner. The
  // two differ from value in the last two cases: 25 is cut to the maximum 10, and -3 is raised to
  // the minimum 2. Whole numbers appear without decimals even when integer is false, as with 100.
  const struct {
    double minimum, maximum, value;
    bool integer;
    const char* shown;
    double kept;
  } cases[] = {{0, 1000000, 1.5, false, "1.5", 1.5},     {0, 1000000, 100, false, "100", 100},
               {0.000001, 1000000, 0.001, false, "0.001", 0.001}, {0, 1000000, 7, true, "7", 7},
               {0, 10, 25, false, "10", 10},             {2, 10, -3, true, "2", 2}};
  for (auto c : cases) {
    ASSERT_TRUE(ws.setupSpinner(spinner, c.minimum, c.maximum, c.value, 0.1, c.integer));
    EXPECT_EQ(driver->controlText(d, VALUE), c.shown) << c.value;
    EXPECT_DOUBLE_EQ(ws.spinnerValue(spinner), c.kept) << c.value;
  }
  ASSERT_TRUE(ws.setupSpinner(spinner, 0, 10, 1, 0.1, false));
  // Going past the maximum is not an error: the call still reports success and the spinner holds
  // 10.
  EXPECT_TRUE(ws.setSpinnerValue(spinner, 12.5));
  EXPECT_DOUBLE_EQ(ws.spinnerValue(spinner), 10);
  EXPECT_EQ(driver->controlText(d, VALUE), "10");
  EXPECT_TRUE(ws.setSpinnerValue(spinner, 2.25));
  EXPECT_EQ(driver->controlText(d, VALUE), "2.25");
  // None of the changes above came from the user, so the dialog must not be notified of them.
  EXPECT_TRUE(dialogHandler.commands().empty());
  ws.destroyWindow(d);
}

TEST_F(DialogBehaviour, TypingANumberAndEnterInTheBuddySetsTheSpinnerClamped) {
  std::vector<double> values;
  std::vector<std::string> shown;
  dialogHandler.react = [&](Window w, WindowEvent& e) -> long {
    // The range has to be set here, because dialogBox returns only after the end and the scripted
    // steps already need it.
    if (e.kind == EventKind::InitDialog) ws.setupSpinner(ws.getDialogItem(w, SPINNER), 0, 10, 1.5, 0.1, false);
    if (e.kind != EventKind::Command) return 0;
    if (e.command == SPINNER && e.notifyCode == platform::NOTIFY_SPINNER_CHANGED) {
      // Value and text are read during the notification itself, so both must already be clamped
      // when it arrives.
      values.push_back(ws.spinnerValue(e.control));
      char text[32];
      ws.getWindowText(ws.getDialogItem(w, VALUE), text, sizeof text);
      shown.push_back(text);
    }
    if (e.command == COMMAND_OK) ws.endDialog(w, COMMAND_OK);
    return 1;
  };
  // Each SetText is followed by an Enter, and only three values are expected, so the text alone
  // must not change the spinner. With the range 0 to 10, the entry 2.5 is kept, 50 becomes 10 and
  // -1 becomes 0.
  driver->scriptNextDialog({{DialogStep::SetText, VALUE, "2.5"},
                            {DialogStep::PressEnter, 0, ""},
                            {DialogStep::SetText, VALUE, "50"},
                            {DialogStep::PressEnter, 0, ""},
                            {DialogStep::SetText, VALUE, "-1"},
                            {DialogStep::PressEnter, 0, ""},
                            {DialogStep::Click, COMMAND_OK, ""}});
  EXPECT_EQ(ws.dialogBox(nullptr, DIALOG, owner, &dialogHandler), COMMAND_OK);
  EXPECT_EQ(values, (std::vector<double>{2.5, 10, 0}));
  EXPECT_EQ(shown, (std::vector<std::string>{"2.5", "10", "0"}));
  EXPECT_EQ(commandsWith(platform::NOTIFY_EDIT_ENTER), (std::vector<int>{VALUE, VALUE, VALUE}));
  // Enter in the custom edit stays there: OK came from the click alone.
  EXPECT_EQ(commandsWith(platform::NOTIFY_CLICKED), std::vector<int>{COMMAND_OK});
}

TEST_F(DialogBehaviour, TypingIntoTheBuddyOfAModelessDialogSetsTheSpinner) {
  Window d = ws.createDialog(nullptr, DIALOG, owner, &dialogHandler);
  ASSERT_NE(d, nullptr);
  Window spinner = ws.getDialogItem(d, SPINNER);
  ASSERT_TRUE(ws.setupSpinner(spinner, 0, 1000, 100, 5, true));
  // No Enter is given separately; once the events are processed the spinner must hold 55 and have
  // reported one change for the two digits.
  driver->typeIntoDialogControl(d, VALUE, "55");
  driver->processEvents();
  EXPECT_DOUBLE_EQ(ws.spinnerValue(spinner), 55);
  EXPECT_EQ(commandsWith(platform::NOTIFY_SPINNER_CHANGED), std::vector<int>{SPINNER});
  ws.destroyWindow(d);
}

TEST_F(DialogBehaviour, ChildDialogLivesInsideItsParentAndGoesWithIt) {
  // Works on a copy, since the other tests share the constant DIALOG with its popup style.
  platform::DialogTemplate rollup = DIALOG;
  rollup.style = platform::DIALOG_CHILD;
  rollup.x = rollup.y = 0;
  Window child = ws.createDialog(nullptr, rollup, owner, &dialogHandler);
  ASSERT_NE(child, nullptr);
  ASSERT_FALSE(dialogHandler.seen.empty());
  EXPECT_EQ(dialogHandler.seen.front().kind, EventKind::InitDialog);
  EXPECT_EQ(dialogHandler.seen.front().window, child);

  platform::Rect outer{}, inner{};
  // Both rectangles are asserted first, because a failed call would leave them zero and the
  // comparisons below would then hold without meaning anything.
  ASSERT_TRUE(ws.getWindowRect(owner, outer));
  ASSERT_TRUE(ws.getWindowRect(child, inner));
  EXPECT_GE(inner.left, outer.left);
  EXPECT_GE(inner.top, outer.top);
  EXPECT_LE(inner.right, outer.right);
  EXPECT_LE(inner.bottom, outer.bottom);

  // Only the owner is destroyed, and the child has to go with it. The clean-up afterwards skips
  // the owner, as it is no longer a window.
  ws.destroyWindow(owner);
  EXPECT_FALSE(ws.isWindow(child));
}

}  // namespace
}  // namespace platform_test
