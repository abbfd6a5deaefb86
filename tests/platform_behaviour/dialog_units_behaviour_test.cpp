// Dialog units to pixels: the rounding every backend shares, and controls
// placed where their template positions convert to with the backend's base
// units for the dialog's font.
#include "behaviour_fixture.h"
#include "platform/dialog_units.h"
#include "platform/resources.h"

namespace platform_test {
namespace {

using platform::ControlKind;
using platform::DialogControl;

// Each row gives a * b / c and the result expected. Exact halves move away from zero on both
// sides: 1 * 6 / 4 is 1.5 and gives 2, -3 * 6 / 4 is -4.5 and gives -5. A negative divisor follows
// the same rule, and a divisor of 0 gives 0 instead of trapping. The last two rows need a product
// wider than 32 bits: 46341 * 46341 is 2147488281, just above the largest int, and half of it
// rounds up to 1073744141.
TEST(MulDivRound, RoundsToNearestWithHalvesAwayFromZero) {
  const struct {
    int a, b, c, expected;
  } cases[] = {
      {10, 6, 4, 15},   {1, 6, 4, 2},       {3, 6, 4, 5},        {-1, 6, 4, -2},   {-3, 6, 4, -5},
      {1, 6, -4, -2},   {-1, -6, 4, 2},     {-1, 6, -4, 2},      {4, 13, 8, 7},    {-4, 13, 8, -7},
      {7, 13, 8, 11},   {5, 13, 8, 8},      {3, 13, 8, 5},       {-3, 13, 8, -5},  {1, 1, 3, 0},
      {2, 1, 3, 1},     {-2, 1, 3, -1},     {0, 13, 8, 0},       {5, 3, 0, 0},     {100000, 100000, 100000, 100000},
      {46341, 46341, 2, 1073744141},
  };
  for (auto c : cases)
    EXPECT_EQ(platform::mulDivRound(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// Shared by both dialog tests, which take their expectations from these rows: id, kind, text, x,
// y, width, height, style. The ids must stay unique because the driver finds controls by id.
// Control 1024 is the one row with the disabled style, and its 1 x 1 size tries the smallest
// extent.
const DialogControl EVERY_KIND[] = {
    {1012, ControlKind::PushButton, "Influence Editor", 7, 19, 93, 13, platform::CONTROL_TABSTOP},
    {1, ControlKind::DefaultPushButton, "OK", 33, 85, 50, 14, platform::CONTROL_TABSTOP},
    {1020, ControlKind::GroupBox, "Group", 3, 140, 101, 58, 0},
    {1021, ControlKind::StaticText, "Master frame", 9, 163, 45, 8, 0},
    {1022, ControlKind::AutoCheckBox, "Falloff", 9, 221, 40, 10, platform::CONTROL_TEXT_LEFT},
    {1023, ControlKind::EditBox, "", 11, 50, 87, 12, platform::CONTROL_BORDER | platform::CONTROL_AUTO_HSCROLL},
    {1030, ControlKind::CustomEdit, "", 59, 162, 28, 10, 0},
    {1038, ControlKind::Spinner, "", 89, 162, 7, 10, 0},
    {1024, ControlKind::PushButton, "Disabled", 5, 250, 1, 1, platform::CONTROL_DISABLED},
};

class DialogUnitsBehaviour : public BehaviourTest {};

TEST_F(DialogUnitsBehaviour, EveryControlSitsAtItsConvertedTemplatePosition) {
  // The same face at two sizes, so positions are checked against the units of the dialog's own
  // font size rather than one fixed pair.
  const struct {
    const char* font;
    int points;
  } fonts[] = {{"MS Sans Serif", 8}, {"MS Sans Serif", 10}};
  for (auto f : fonts) {
    const platform::DialogTemplate dialog{0, "TEST_UNITS", platform::DIALOG_POPUP | platform::DIALOG_CAPTION,
                                          0, 0, 108, 272, f.font, f.points, "Units",
                                          EVERY_KIND, int(std::size(EVERY_KIND))};
    Window d = ws.createDialog(nullptr, dialog, nullptr, &handler);
    ASSERT_NE(d, nullptr) << f.points;
    // The expected pixels come from the backend's own base units, so the test holds no pixel
    // numbers and suits backends whose fonts measure differently.
    platform::DialogBaseUnits units = ws.dialogBaseUnits(f.font, f.points);
    // With zero units every expected box would collapse to nothing, and the comparisons below
    // would prove little.
    EXPECT_GT(units.x, 0);
    EXPECT_GT(units.y, 0);

    platform::Rect client{};
    ASSERT_TRUE(ws.getClientRect(d, client));
    // The template's 108 x 272 is the size of the client area, so it is compared with the client
    // rectangle and the caption does not count.
    platform::PixelBox size = platform::dialogUnitsToPixels(0, 0, 108, 272, units);
    EXPECT_EQ(client.right, size.width) << f.points;
    EXPECT_EQ(client.bottom, size.height) << f.points;

    for (const DialogControl& c : EVERY_KIND)
      EXPECT_EQ(driver->controlBox(d, c.id), platform::dialogUnitsToPixels(c.x, c.y, c.cx, c.cy, units))
          << "control " << c.id << " at " << f.points << " points";
    // No row has id 4242. A box of all -1 is how the driver reports a missing control, so a
    // control that was never created cannot match its expected box in the loop above.
    EXPECT_EQ(driver->controlBox(d, 4242), (platform::PixelBox{-1, -1, -1, -1}));
    ws.destroyWindow(d);
  }
}

TEST_F(DialogUnitsBehaviour, ControlsShowTheirTemplateTextAndEnable) {
  const platform::DialogTemplate dialog{0, "TEST_TEXTS", platform::DIALOG_POPUP, 0, 0, 108, 272,
                                        "MS Sans Serif", 8, "Texts", EVERY_KIND, int(std::size(EVERY_KIND))};
  Window d = ws.createDialog(nullptr, dialog, nullptr, &handler);
  ASSERT_NE(d, nullptr);
  for (const DialogControl& c : EVERY_KIND) {
    // These two kinds are left out of both checks; their rows carry no text and no disabled style.
    if (c.kind == ControlKind::Spinner || c.kind == ControlKind::CustomEdit) continue;
    EXPECT_EQ(driver->controlText(d, c.id), c.text) << c.id;
    // The expected state is derived from the style bit: false for 1024, true for the other
    // controls checked.
    EXPECT_EQ(driver->controlEnabled(d, c.id), !(c.style & platform::CONTROL_DISABLED)) << c.id;
  }
  ws.destroyWindow(d);
}

}  // namespace
}  // namespace platform_test
