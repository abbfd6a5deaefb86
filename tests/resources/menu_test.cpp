/*
 * Checks the editor's menu template as data: its items, command numbers and Alt letters, without
 * opening a menu. The tests look the menu up by name in a fresh module instance and stop if it is
 * missing. The template is a tree of two levels, where an item with a null items pointer is a
 * command and the first bar item holds the popup.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>

#include "platform/resources.h"
#include "resources/resources.h"

using namespace skelvane;

namespace {

struct ItemCase {
  const char* text;
  int command;
};

// In menu order, which is not command order: Top (40009) comes before Right (40007).
const ItemCase VIEWS[] = {
    {"&Front", 40005}, {"Bac&k", 40006}, {"&Top", 40009},  {"&Bottom", 40010},
    {"&Right", 40007}, {"&Left", 40008}, {"&User", 40011},
};

class MenuResourceTest : public ::testing::Test {
 protected:
  platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};
};

TEST_F(MenuResourceTest, BarHoldsTheViewsPopupThenClose) {
  const platform::MenuTemplate* menu = platform::findMenu(&module, "IDR_SVE_MENU");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->itemCount, 2);
  const platform::MenuItem& views = menu->items[0];
  EXPECT_STREQ(views.text, "&Views");
  EXPECT_EQ(views.command, 0);
  EXPECT_NE(views.items, nullptr);
  const platform::MenuItem& close = menu->items[1];
  EXPECT_STREQ(close.text, "&Close");
  EXPECT_EQ(close.command, 40003);
  EXPECT_EQ(close.items, nullptr);
  EXPECT_EQ(close.itemCount, 0);
  EXPECT_EQ(close.flags, 0u);
}

TEST_F(MenuResourceTest, ViewsPopupListsTheSevenViewsInReadingOrder) {
  const platform::MenuTemplate* menu = platform::findMenu(&module, "IDR_SVE_MENU");
  ASSERT_NE(menu, nullptr);
  const platform::MenuItem& views = menu->items[0];
  // Ends the test on a wrong count, because the loop uses i to index VIEWS as well.
  ASSERT_EQ(views.itemCount, static_cast<int>(std::size(VIEWS)));
  for (int i = 0; i < views.itemCount; ++i) {
    const platform::MenuItem& item = views.items[i];
    SCOPED_TRACE(VIEWS[i].text);
    EXPECT_STREQ(item.text, VIEWS[i].text);
    EXPECT_EQ(item.command, VIEWS[i].command);
    EXPECT_EQ(item.items, nullptr);
    // The editor checks the active view when it opens; the template checks none.
    EXPECT_EQ(item.flags, 0u);
  }
}

TEST_F(MenuResourceTest, ViewCommandsCoverTheViewIndicesOnce) {
  const platform::MenuTemplate* menu = platform::findMenu(&module, "IDR_SVE_MENU");
  ASSERT_NE(menu, nullptr);
  std::set<int> commands;
  for (int i = 0; i < menu->items[0].itemCount; ++i) commands.insert(menu->items[0].items[i].command);
  // A set hides repeats, but among the seven items required above a repeated command would leave
  // another number out.
  EXPECT_EQ(commands, (std::set<int>{40005, 40006, 40007, 40008, 40009, 40010, 40011}));
}

// Alt plus the marked letter must reach exactly one item of a menu level.
TEST_F(MenuResourceTest, MnemonicsAreDistinctWithinEachLevel) {
  const platform::MenuTemplate* menu = platform::findMenu(&module, "IDR_SVE_MENU");
  ASSERT_NE(menu, nullptr);
  auto check = [](const platform::MenuItem* items, int count) {
    std::set<char> letters;
    for (int i = 0; i < count; ++i) {
      const char* amp = std::strchr(items[i].text, '&');
      // A failed ASSERT returns from the lambda only, so the other level is still checked.
      ASSERT_NE(amp, nullptr) << items[i].text;
      // insert().second is false for a letter already taken, whether upper or lower case. Back
      // passes with k, as b belongs to Bottom.
      EXPECT_TRUE(letters.insert(static_cast<char>(std::tolower(amp[1]))).second) << items[i].text;
    }
  };
  check(menu->items, menu->itemCount);
  check(menu->items[0].items, menu->items[0].itemCount);
}

TEST_F(MenuResourceTest, OnlyTheEditorMenuExists) {
  EXPECT_EQ(menuTemplates().size(), 1u);
  EXPECT_EQ(platform::findMenu(&module, "IDR_SVE"), nullptr);
  EXPECT_EQ(platform::findMenu(&module, nullptr), nullptr);
}

}  // namespace
