/*
 * Checks the module's dialog resources against tables of expected controls and checks the lookups
 * that find them. The fixture's module hands out the resource directory, the tests fetch a dialog
 * from it by number or by name, and expectControls compares it with a table entry by entry.
 * Further tests walk all dialog templates for rules that hold whatever the layout, such as unique
 * ids and controls that stay inside their dialog. The last test looks up resources in modules that
 * lack them and expects null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/resources.h"
#include "resources/resources.h"

using namespace skelvane;

namespace {

using platform::ControlKind;

// One expected control. The position and size are compared exactly, so moving a control in the
// resources means changing its row here too.
struct ControlCase {
  int id;
  ControlKind kind;
  const char* text;
  int x, y, w, h;
  unsigned style;  // the bits of CHECKED_STYLE the control must have
};

// The style bits whose presence these tables pin down.
constexpr unsigned CHECKED_STYLE = platform::CONTROL_TEXT_LEFT | platform::CONTROL_BORDER |
                                   platform::CONTROL_AUTO_HSCROLL | platform::CONTROL_DISABLED;
constexpr unsigned LEFT = platform::CONTROL_TEXT_LEFT;
// The plain edit boxes must have both bits. The custom edits expect 0, which means that they must
// have none of the checked bits.
constexpr unsigned FIELD = platform::CONTROL_BORDER | platform::CONTROL_AUTO_HSCROLL;

constexpr ControlKind BUTTON = ControlKind::PushButton, DEFAULT_BUTTON = ControlKind::DefaultPushButton,
                      GROUP = ControlKind::GroupBox, LABEL = ControlKind::StaticText, CHECK = ControlKind::AutoCheckBox,
                      EDIT = ControlKind::EditBox, CUSTEDIT = ControlKind::CustomEdit, SPINNER = ControlKind::Spinner;

// Compared by index, so the order of the rows matters as much as their content. Ids are unique
// only within one dialog: 1039 is a spinner here and the OK button in INFLUENCE. The space at the
// end of "None " is part of the expected text.
const ControlCase ROLLUP[] = {
    {1013, BUTTON, "About", 7, 4, 93, 13, 0},
    {1012, BUTTON, "Influence Editor", 7, 19, 93, 13, 0},
    {1069, GROUP, "Bones", 8, 35, 93, 41, 0},
    {1015, BUTTON, "Assign", 11, 47, 43, 13, 0},
    {1017, BUTTON, "Import PRX", 55, 47, 43, 13, 0},
    {1067, BUTTON, "Hide", 11, 61, 43, 13, 0},
    {1065, BUTTON, "Show", 55, 61, 43, 13, 0},
    {1053, GROUP, "Bound node", 8, 80, 93, 43, 0},
    {1055, BUTTON, "None", 14, 92, 82, 13, 0},
    {1068, BUTTON, "Hide", 14, 106, 40, 13, 0},
    {1066, BUTTON, "Show", 55, 106, 40, 13, 0},
    {1016, BUTTON, "Refresh", 8, 127, 93, 13, 0},
    {1063, CHECK, "Turn Deformation Off", 8, 145, 81, 10, 0},
    {1036, LABEL, "Master frame", 11, 162, 43, 8, 0},
    {1030, CUSTEDIT, "", 59, 162, 28, 10, 0},
    {1038, SPINNER, "", 89, 162, 7, 10, 0},
    {1037, LABEL, "Min.width", 11, 175, 32, 8, 0},
    {1031, CUSTEDIT, "", 43, 175, 43, 10, 0},
    {1039, SPINNER, "", 89, 175, 7, 10, 0},
    {1049, GROUP, "Selected bone(s)", 7, 188, 93, 77, 0},
    {1050, LABEL, "None ", 13, 202, 80, 8, 0},
    {1051, BUTTON, "Select", 13, 215, 82, 13, 0},
    {1061, CHECK, "Falloff", 14, 235, 39, 10, LEFT},
    {1032, CUSTEDIT, "", 57, 234, 28, 10, 0},
    {1040, SPINNER, "", 88, 234, 7, 10, 0},
    {1062, CHECK, "Strength", 13, 248, 40, 10, LEFT},
    {1033, CUSTEDIT, "", 57, 248, 28, 10, 0},
    {1041, SPINNER, "", 88, 248, 7, 10, 0},
};

// In tab order.
const ControlCase INFLUENCE[] = {
    {1039, DEFAULT_BUTTON, "OK", 7, 65, 50, 14, 0}, {1040, BUTTON, "Cancel", 129, 65, 50, 14, 0},
    {1041, LABEL, "Bone(s):", 7, 7, 25, 8, 0},      {1042, LABEL, "None", 40, 7, 139, 8, 0},
    {1043, CHECK, "Falloff", 49, 24, 41, 10, LEFT}, {1044, CHECK, "Strength", 49, 42, 41, 10, LEFT},
    {1045, EDIT, "", 96, 22, 40, 14, FIELD},        {1046, EDIT, "", 96, 40, 40, 14, FIELD},
};

class DialogResourceTest : public ::testing::Test {
 protected:
  platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};

  // Every control of the dialog as the table gives it, in the table's order.
  static void expectControls(const platform::DialogTemplate& dialog, std::span<const ControlCase> cases) {
    // Asserted before the loop, which indexes both lists by the same number. A failed assertion
    // leaves only this function, and the calling test goes on.
    ASSERT_EQ(dialog.controlCount, static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
      const ControlCase& want = cases[i];
      const platform::DialogControl& got = dialog.controls[i];
      SCOPED_TRACE("control " + std::to_string(want.id));
      EXPECT_EQ(got.id, want.id);
      EXPECT_EQ(got.kind, want.kind);
      // The text must not be null even for controls without a caption; the tables give those an
      // empty string.
      ASSERT_NE(got.text, nullptr);
      EXPECT_STREQ(got.text, want.text);
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.y, want.y);
      EXPECT_EQ(got.cx, want.w);
      EXPECT_EQ(got.cy, want.h);
      // Bits outside the mask are ignored, while those inside must match in both directions. No
      // row lists the disabled bit, so a disabled control fails here.
      EXPECT_EQ(got.style & CHECKED_STYLE, want.style);
    }
  }
};

TEST_F(DialogResourceTest, RollupIsAChildDialogOfTheGivenSizeAndFont) {
  const platform::DialogTemplate* rollup = platform::findDialog(&module, 101);
  ASSERT_NE(rollup, nullptr);
  EXPECT_EQ(rollup->id, 101);
  EXPECT_EQ(rollup->cx, 108);
  EXPECT_EQ(rollup->cy, 272);
  EXPECT_STREQ(rollup->font, "MS Sans Serif");
  EXPECT_EQ(rollup->pointSize, 8);
  EXPECT_TRUE(rollup->style & platform::DIALOG_CHILD);
  // Fails if either bit is set, since a child dialog here may be neither a popup nor have a title
  // bar.
  EXPECT_FALSE(rollup->style & (platform::DIALOG_POPUP | platform::DIALOG_CAPTION));
  // Titled with string 8 of the module's own table.
  char title[256];
  // The caption is compared with both the string table and the literal, so changing only one of
  // the two strings is noticed.
  ASSERT_GT(platform::loadString(&module, 8, title, sizeof title), 0);
  EXPECT_STREQ(rollup->caption, title);
  EXPECT_STREQ(rollup->caption, "Skelvane Space Warp");
}

TEST_F(DialogResourceTest, RollupControlsStandWhereTheLayoutPutsThem) {
  const platform::DialogTemplate* rollup = platform::findDialog(&module, 101);
  ASSERT_NE(rollup, nullptr);
  expectControls(*rollup, ROLLUP);
}

TEST_F(DialogResourceTest, InfluenceDialogIsAModalPopupWithCaption) {
  const platform::DialogTemplate* dialog = platform::findDialog(&module, "IDD_SVE");
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->caption, "Bones' influence");
  EXPECT_EQ(dialog->cx, 186);
  EXPECT_EQ(dialog->cy, 85);
  EXPECT_STREQ(dialog->font, "MS Sans Serif");
  EXPECT_EQ(dialog->pointSize, 8);
  const unsigned modal =
      platform::DIALOG_POPUP | platform::DIALOG_CAPTION | platform::DIALOG_SYSMENU | platform::DIALOG_MODALFRAME;
  // Comparing with the whole mask requires all four bits; testing for a nonzero result would be
  // satisfied with one.
  EXPECT_EQ(dialog->style & modal, modal);
  EXPECT_FALSE(dialog->style & platform::DIALOG_CHILD);
}

TEST_F(DialogResourceTest, InfluenceDialogControlsInTabOrder) {
  const platform::DialogTemplate* dialog = platform::findDialog(&module, "IDD_SVE");
  ASSERT_NE(dialog, nullptr);
  expectControls(*dialog, INFLUENCE);
}

// Goes through every template, so a dialog added to the list is covered without a new test. Edges
// may touch: the right side x + cx may equal the dialog's width but not exceed it. The lowest
// group of the rollup, for example, ends at 188 + 77 = 265 of 272.
TEST_F(DialogResourceTest, ControlsAreEnabledUniqueAndInsideTheirDialog) {
  for (const platform::DialogTemplate& dialog : dialogTemplates()) {
    SCOPED_TRACE(dialog.name ? dialog.name : std::to_string(dialog.id));
    std::set<int> ids;
    for (int i = 0; i < dialog.controlCount; ++i) {
      const platform::DialogControl& c = dialog.controls[i];
      SCOPED_TRACE("control " + std::to_string(c.id));
      // The insertion reports false when the id is already in the set.
      EXPECT_TRUE(ids.insert(c.id).second) << "two controls share an id";
      EXPECT_FALSE(c.style & platform::CONTROL_DISABLED);
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
      EXPECT_LE(c.x + c.cx, dialog.cx);
      EXPECT_LE(c.y + c.cy, dialog.cy);
    }
  }
}

TEST_F(DialogResourceTest, OnlyOperableControlsTakeTheFocusByTab) {
  for (const platform::DialogTemplate& dialog : dialogTemplates())
    for (int i = 0; i < dialog.controlCount; ++i) {
      const platform::DialogControl& c = dialog.controls[i];
      const bool operable =
          c.kind != ControlKind::GroupBox && c.kind != ControlKind::StaticText && c.kind != ControlKind::Spinner;
      // Checked both ways: an operable control without the tab stop fails, and so does a label,
      // group or spinner that has it. Custom edits count as operable.
      EXPECT_EQ((c.style & platform::CONTROL_TABSTOP) != 0, operable) << "control " << c.id;
    }
}

TEST_F(DialogResourceTest, CustomKindsNameTheHostClasses) {
  EXPECT_STREQ(platform::customControlClass(ControlKind::CustomEdit), "CustEdit");
  EXPECT_STREQ(platform::customControlClass(ControlKind::Spinner), "SpinnerControl");
  for (ControlKind k : {BUTTON, DEFAULT_BUTTON, GROUP, LABEL, CHECK, EDIT})
    EXPECT_EQ(platform::customControlClass(k), nullptr);
}

// Compares addresses, so a lookup has to return the entry of the template list itself, and the
// order of that list is fixed as well. Names are matched with their case, and the text "101" is
// not taken for the number 101.
TEST_F(DialogResourceTest, LookupByIdAndByNameKeepTheirOwnKeys) {
  EXPECT_EQ(platform::findDialog(&module, 101), &dialogTemplates()[0]);
  EXPECT_EQ(platform::findDialog(&module, "IDD_SVE"), &dialogTemplates()[1]);
  // The named dialog has no numeric id to be found by, the numbered one no name.
  EXPECT_EQ(platform::findDialog(&module, 0), nullptr);
  EXPECT_EQ(platform::findDialog(&module, "101"), nullptr);
  EXPECT_EQ(platform::findDialog(&module, static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(platform::findDialog(&module, 102), nullptr);
  EXPECT_EQ(platform::findDialog(&module, "idd_sve"), nullptr);
}

// Covers three ways of having nothing to find: no module, a module without a directory, and a
// directory with only some of its tables filled in.
TEST(ResourceLookupTest, ModulesWithoutTheseResourcesFindNothing) {
  platform::ModuleInstance bare{"bare.dlm", nullptr};
  EXPECT_EQ(platform::findDialog(nullptr, 101), nullptr);
  EXPECT_EQ(platform::findDialog(&bare, "IDD_SVE"), nullptr);
  EXPECT_EQ(platform::findMenu(&bare, "IDR_SVE_MENU"), nullptr);
  EXPECT_EQ(platform::findBitmap(&bare, 104), nullptr);
  EXPECT_EQ(platform::findIcon(nullptr, "SVE_ICON"), nullptr);
  // A directory that lists only strings and cursors has none of the others.
  const platform::ResourceDirectory older = {stringTable().data(), int(stringTable().size()), cursorImages().data(),
                                             int(cursorImages().size())};
  platform::ModuleInstance partial{"partial.dlm", &older};
  // Shows that the partial directory is really searched, so the null results below come from its
  // empty tables.
  EXPECT_NE(platform::findCursorResource(&partial, "IDC_SV_CURSORWAIT"), nullptr);
  EXPECT_EQ(platform::findDialog(&partial, 101), nullptr);
  EXPECT_EQ(platform::findMenu(&partial, "IDR_SVE_MENU"), nullptr);
  EXPECT_EQ(platform::findBitmap(&partial, 104), nullptr);
  EXPECT_EQ(platform::findIcon(&partial, "SVE_ICON"), nullptr);
}

}  // namespace
