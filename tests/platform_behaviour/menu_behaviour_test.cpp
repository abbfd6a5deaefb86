// The menu bar a window gets from its class's menu resource: initial check
// marks, checking by command, and clicks arriving as commands.
#include "behaviour_fixture.h"
#include "platform/resources.h"

namespace platform_test {
namespace {

using platform::MENU_CHECKED;
using platform::MENU_GRAYED;
using platform::MENU_SEPARATOR;
using platform::MenuItem;

// Tests address items by these numbers, not by position, so they must differ from each other and
// from 40099, which stands for an unknown command.
constexpr int FRONT = 40005, BACK = 40006, USER = 40011, GRAYED = 40012, CLOSE = 40003;

// The count 5 in BAR must follow this table, separator included. USER is the one item that starts
// checked and GRAYED the one that cannot be chosen.
const MenuItem VIEWS[] = {
    {"&Front", FRONT, 0, nullptr, 0},
    {"Bac&k", BACK, 0, nullptr, 0},
    {"", 0, MENU_SEPARATOR, nullptr, 0},
    {"&User", USER, MENU_CHECKED, nullptr, 0},
    {"&Grayed", GRAYED, MENU_GRAYED, nullptr, 0},
};
// The first entry opens VIEWS and has no command of its own; the second is a command placed
// directly on the bar.
const MenuItem BAR[] = {
    {"&Views", 0, 0, VIEWS, 5},
    {"&Close", CLOSE, 0, nullptr, 0},
};
const platform::MenuTemplate MENUS[] = {{"IDR_TEST_MENU", BAR, 2}};

class MenuBehaviour : public BehaviourTest {
 protected:
  void SetUp() override {
    // The tables have to be hooked up before makeWindow, which is given the module and the menu's
    // name to find them by.
    directory.menus = MENUS;
    directory.menuCount = 1;
    module.resources = &directory;
    window = makeWindow(platform::WINDOW_OVERLAPPED_PLAIN | platform::WINDOW_SYSMENU, {0, 0, 385, 425}, nullptr,
                        0xFFFFFF, &module, "IDR_TEST_MENU");
    ASSERT_NE(window, nullptr);
    ws.showWindow(window, true);
    driver->processEvents();
    // Drops what creating and showing the window recorded, so the tests see only events they
    // caused.
    handler.seen.clear();
  }

  platform::ResourceDirectory directory{nullptr, 0, nullptr, 0};
  platform::ModuleInstance module;
  Window window = nullptr;
};

TEST_F(MenuBehaviour, ChecksStartAsTheResourceSays) {
  // Only MENU_CHECKED counts as a check: the grayed item reads as unchecked, as does the one on
  // the bar.
  const struct {
    int command;
    bool checked;
  } cases[] = {{FRONT, false}, {BACK, false}, {USER, true}, {GRAYED, false}, {CLOSE, false}};
  for (auto c : cases) EXPECT_EQ(ws.isMenuItemChecked(window, c.command), c.checked) << c.command;
}

TEST_F(MenuBehaviour, CheckMarksMoveByCommand) {
  // The result tells whether the item was found, not its earlier state: it is true both for USER,
  // which was checked, and for BACK, which was not.
  EXPECT_TRUE(ws.checkMenuItem(window, USER, false));
  EXPECT_TRUE(ws.checkMenuItem(window, BACK, true));
  EXPECT_FALSE(ws.isMenuItemChecked(window, USER));
  EXPECT_TRUE(ws.isMenuItemChecked(window, BACK));
  // Checking one item leaves its neighbours alone; the program has to clear the old mark itself,
  // as done for USER above.
  EXPECT_FALSE(ws.isMenuItemChecked(window, FRONT));
  // An unknown command is refused, and asking for it afterwards still gives false.
  EXPECT_FALSE(ws.checkMenuItem(window, 40099, true));
  EXPECT_FALSE(ws.isMenuItemChecked(window, 40099));
}

TEST_F(MenuBehaviour, ClickedItemsArriveAsCommandsOfTheWindow) {
  // An unchecked item, a checked one and one directly on the bar, which must all report in the
  // same way.
  for (int command : {FRONT, USER, CLOSE}) {
    // Cleared in each round so that exactly one command is expected every time.
    handler.seen.clear();
    driver->clickMenuItem(window, command);
    driver->processEvents();
    std::vector<Recorder::Seen> commands = handler.commands();
    ASSERT_EQ(commands.size(), 1u) << command;
    EXPECT_EQ(commands[0].window, window);
    EXPECT_EQ(commands[0].command, command);
    EXPECT_EQ(commands[0].notifyCode, platform::NOTIFY_CLICKED);
  }
  // A click leaves the check marks to the program.
  EXPECT_TRUE(ws.isMenuItemChecked(window, USER));
  EXPECT_FALSE(ws.isMenuItemChecked(window, FRONT));
}

TEST_F(MenuBehaviour, GrayedItemSendsNothing) {
  driver->clickMenuItem(window, GRAYED);
  driver->processEvents();
  EXPECT_TRUE(handler.commands().empty());
}

TEST_F(MenuBehaviour, WindowWithoutMenuHasNoItems) {
  // Made without a module or menu name. The command exists in the fixture's other window, so a
  // lookup that was not tied to the window asked about would show up here.
  Window bare = makeWindow(platform::WINDOW_OVERLAPPED_PLAIN, {0, 0, 200, 200});
  EXPECT_FALSE(ws.checkMenuItem(bare, USER, true));
  EXPECT_FALSE(ws.isMenuItemChecked(bare, USER));
}

}  // namespace
}  // namespace platform_test
