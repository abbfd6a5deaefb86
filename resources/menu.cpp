#include <iterator>

#include "resources/resources.h"

namespace skelvane {

namespace {

using platform::MenuItem;

// The seven views, in the order the user reads them; their command numbers
// follow the editor's view indices instead (Front, Back, Right, Left, Top,
// Bottom, User). The editor checks the active view itself.
constexpr MenuItem VIEWS[] = {
    {"&Front", 40005, 0, nullptr, 0},  {"Bac&k", 40006, 0, nullptr, 0},  {"&Top", 40009, 0, nullptr, 0},
    {"&Bottom", 40010, 0, nullptr, 0}, {"&Right", 40007, 0, nullptr, 0}, {"&Left", 40008, 0, nullptr, 0},
    {"&User", 40011, 0, nullptr, 0},
};

// The Influence Editor's menu bar: the views, and a command straight on the bar to close the editor.
constexpr MenuItem EDITOR_BAR[] = {
    {"&Views", 0, 0, VIEWS, static_cast<int>(std::size(VIEWS))},
    {"&Close", 40003, 0, nullptr, 0},
};

constexpr platform::MenuTemplate MENUS[] = {
    {"IDR_SVE_MENU", EDITOR_BAR, static_cast<int>(std::size(EDITOR_BAR))},
};

}  // namespace

std::span<const platform::MenuTemplate> menuTemplates() { return MENUS; }

}  // namespace skelvane
