// The names of a rollup's commands for the undo history: a control keeps its
// text while it shows its template's; one that shows a value is named by the
// innermost group box around it.
#include <gtest/gtest.h>

#include <iterator>

#include "scene/view/control_captions.h"

namespace {

using platform::ControlKind;

constexpr platform::DialogControl CONTROLS[] = {
    {1, ControlKind::GroupBox, "Bones", 0, 0, 100, 40, 0},
    {2, ControlKind::PushButton, "Assign", 4, 10, 40, 12, 0},
    {3, ControlKind::GroupBox, "Bound node", 0, 50, 100, 60, 0},
    {4, ControlKind::GroupBox, "Inner", 2, 70, 96, 30, 0},
    {5, ControlKind::PushButton, "None", 4, 58, 90, 12, 0},
    {6, ControlKind::PushButton, "Pick", 4, 80, 40, 12, 0},
    {7, ControlKind::PushButton, "Refresh", 0, 120, 100, 12, 0},
    // Reaches out of the group box: not inside it.
    {8, ControlKind::PushButton, "Wide", 50, 20, 80, 12, 0},
};
constexpr platform::DialogTemplate DIALOG = {
    101, nullptr, platform::DIALOG_CHILD, 0, 0, 100, 140, "", 8, "Rollup", CONTROLS,
    static_cast<int>(std::size(CONTROLS))};

TEST(ControlCaptions, AControlShowingAValueIsNamedByItsInnermostGroupBox) {
  struct Case {
    int id;
    const char* shown;
    const char* name;
  };
  const scene::ControlCaptions captions(DIALOG);
  for (const Case& c : {Case{2, "Assign", "Assign"}, Case{5, "<None>", "Bound node"}, Case{5, "None", "None"},
                        Case{6, "<Arm>", "Inner"}, Case{7, "<Arm>", "<Arm>"}, Case{8, "<Arm>", "<Arm>"},
                        Case{99, "Other", "Other"}}) {
    EXPECT_EQ(captions.name(c.id, c.shown), c.name) << c.id << " " << c.shown;
  }
}

}  // namespace
