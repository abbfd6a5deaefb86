// The toolbar from a button table and an image strip, and the status bar:
// where they sit, what clicks send, checks and enables by command, tooltips
// by command number and the keys held during a click.
#include <map>

#include "behaviour_fixture.h"
#include "platform/control_layout.h"
#include "platform/resources.h"

namespace platform_test {
namespace {

using platform::Rect;
using platform::TOOLBUTTON_CHECKED;
using platform::TOOLBUTTON_ENABLED;
using platform::TOOLSTYLE_BUTTON;
using platform::TOOLSTYLE_SEPARATOR;

// Buttons are addressed by these commands throughout; 0 belongs to the separator and 1099 is used
// as an unknown one.
constexpr int ZOOM = 1042, EXTENT = 1043, ROTATE = 1044, PAN = 1045;
constexpr int TOOLBAR_ID = 103;

// Four 16 x 16 images side by side, image i in palette entry i + 1 on a background of entry 0.
struct Strip {
  // Columns 4 to 11 of each image take its colour and the rest stay 0. For x = 20, 20 % 16 is 4
  // and 20 / 16 + 1 is 2, so the pixel belongs to the second image and uses palette entry 2.
  Strip() {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) pixels[y * 64 + x] = (x % 16 > 3 && x % 16 < 12) ? uint8_t(x / 16 + 1) : 0;
  }
  uint8_t pixels[64 * 16];
  uint32_t palette[5] = {0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
  // Points at the palette and pixels of this same object, so a copied Strip would still refer to
  // the arrays of the one it was copied from.
  platform::BitmapResource bitmap{104, 64, 16, 5, palette, pixels, 0};
};

// Each row starts with the image index and the command. The separator has command 0, ROTATE starts
// disabled because its state is 0, and PAN starts checked. The count 5 passed in SetUp includes
// the separator.
const platform::ToolbarButton BUTTONS[] = {
    {0, ZOOM, TOOLBUTTON_ENABLED, TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
    {0, 0, TOOLBUTTON_ENABLED, TOOLSTYLE_SEPARATOR, {0, 0}, 0, 0},
    {1, EXTENT, TOOLBUTTON_ENABLED, TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
    {2, ROTATE, 0, TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
    {3, PAN, TOOLBUTTON_ENABLED | TOOLBUTTON_CHECKED, TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
};

// Builds a window with a toolbar and a status bar for each test. The create description is kept as
// a member because the layout test feeds it to layoutToolbar again.
class ToolbarBehaviour : public BehaviourTest {
 protected:
  void SetUp() override {
    window = makeWindow(platform::WINDOW_OVERLAPPED_PLAIN | platform::WINDOW_SYSMENU, {100, 80, 485, 505});
    ASSERT_NE(window, nullptr);
    // Four images of 16 x 16 from the strip, then the five table rows. The description refers to
    // strip.bitmap by address, so strip must live as long as it is in use.
    create = {window, TOOLBAR_ID, platform::TOOLBAR_TOOLTIPS, &strip.bitmap, 4, 16, 16, BUTTONS, 5, 0, 0};
    toolbar = ws.createToolbar(create);
    ASSERT_NE(toolbar, nullptr);
    statusBar = ws.createStatusBar(window, 0, "Ready");
    ASSERT_NE(statusBar, nullptr);
    ws.showWindow(window, true);
    driver->processEvents();
    handler.seen.clear();
  }

  Strip strip;
  platform::ToolbarCreate create{};
  Window window = nullptr, toolbar = nullptr, statusBar = nullptr;
};

TEST_F(ToolbarBehaviour, ToolbarSpansTheTopAndStatusBarTheBottomOfTheClientArea) {
  Rect client{}, bar{}, status{};
  ASSERT_TRUE(ws.getClientRect(window, client));
  ASSERT_TRUE(ws.getWindowRect(toolbar, bar));
  ASSERT_TRUE(ws.getWindowRect(statusBar, status));
  // The expected height comes from the shared layout code, given the same description and the real
  // client width, so the test needs no pixel height of its own.
  platform::ToolbarLayout layout = platform::layoutToolbar(create, client.right);

  // getWindowRect and getClientRect use different origins, so only widths, heights and distances
  // between the two bars are compared.
  EXPECT_EQ(bar.right - bar.left, client.right);
  EXPECT_EQ(bar.bottom - bar.top, layout.bounds.bottom - layout.bounds.top);
  EXPECT_EQ(status.left, bar.left);
  EXPECT_EQ(status.right - status.left, client.right);
  // The toolbar's top is the client area's top, so the status bar's place follows from it.
  EXPECT_EQ(status.top - bar.top, client.bottom - platform::STATUSBAR_HEIGHT);
  EXPECT_EQ(status.bottom - bar.top, client.bottom);
}

TEST_F(ToolbarBehaviour, ClicksSendTheCommandOfEnabledButtonsOnly) {
  // The last three cases must stay silent: the separator, the disabled button and a command no
  // button has.
  const struct {
    int command;
    bool sends;
  } cases[] = {{ZOOM, true}, {EXTENT, true}, {PAN, true}, {0, false}, {ROTATE, false}, {1099, false}};
  for (auto c : cases) {
    handler.seen.clear();
    driver->clickToolbarButton(toolbar, c.command, 0);
    driver->processEvents();
    std::vector<Recorder::Seen> commands = handler.commands();
    // ASSERT guards the indexing below, since commands[0] exists only when one command was
    // recorded.
    ASSERT_EQ(commands.size(), c.sends ? 1u : 0u) << c.command;
    if (!c.sends) continue;
    EXPECT_EQ(commands[0].window, window);
    EXPECT_EQ(commands[0].command, c.command);
    EXPECT_EQ(commands[0].notifyCode, platform::NOTIFY_CLICKED);
    // Unlike the receiving window, which is the parent, the control field names the toolbar the
    // click came from.
    EXPECT_EQ(commands[0].control, toolbar);
  }
}

TEST_F(ToolbarBehaviour, ChecksAndEnablesByCommand) {
  const struct {
    int command;
    bool checked, enabled;
  } initial[] = {{ZOOM, false, true}, {EXTENT, false, true}, {ROTATE, false, false}, {PAN, true, true}};
  for (auto c : initial) {
    EXPECT_EQ(ws.isToolbarButtonChecked(toolbar, c.command), c.checked) << c.command;
    EXPECT_EQ(ws.isToolbarButtonEnabled(toolbar, c.command), c.enabled) << c.command;
  }

  // Swaps the enabled states of ROTATE and ZOOM and the checks of PAN and EXTENT, so every setter
  // is tried in both directions.
  EXPECT_TRUE(ws.enableToolbarButton(toolbar, ROTATE, true));
  EXPECT_TRUE(ws.enableToolbarButton(toolbar, ZOOM, false));
  EXPECT_TRUE(ws.checkToolbarButton(toolbar, PAN, false));
  EXPECT_TRUE(ws.checkToolbarButton(toolbar, EXTENT, true));
  EXPECT_TRUE(ws.isToolbarButtonEnabled(toolbar, ROTATE));
  EXPECT_FALSE(ws.isToolbarButtonEnabled(toolbar, ZOOM));
  EXPECT_FALSE(ws.isToolbarButtonChecked(toolbar, PAN));
  EXPECT_TRUE(ws.isToolbarButtonChecked(toolbar, EXTENT));
  // An unknown command is reported as false by both setters.
  EXPECT_FALSE(ws.checkToolbarButton(toolbar, 1099, true));
  EXPECT_FALSE(ws.enableToolbarButton(toolbar, 1099, true));

  // Both buttons are clicked, but only ROTATE may send: the new enabled states must govern clicks
  // and not just what the queries return.
  driver->clickToolbarButton(toolbar, ROTATE, 0);
  driver->clickToolbarButton(toolbar, ZOOM, 0);
  driver->processEvents();
  ASSERT_EQ(handler.commands().size(), 1u);
  EXPECT_EQ(handler.commands()[0].command, ROTATE);
}

TEST_F(ToolbarBehaviour, TooltipsAreAskedForByCommandNumber) {
  // PAN is left out on purpose, to cover a button for which the program has no text.
  const std::map<int, const char*> tips = {{ZOOM, "Zoom"}, {EXTENT, "Zoom extent"}, {ROTATE, "Rotate viewport"}};
  handler.react = [&](Window, WindowEvent& e) -> long {
    if (e.kind != EventKind::TooltipRequest) return 0;
    auto it = tips.find(e.command);
    // The handler answers through the event itself; a null tooltip means there is no text, and the
    // driver then reports an empty string.
    e.tooltip = it == tips.end() ? nullptr : it->second;
    return 1;
  };
  const struct {
    int command;
    const char* shown;
  } cases[] = {{ZOOM, "Zoom"}, {EXTENT, "Zoom extent"}, {ROTATE, "Rotate viewport"}, {PAN, ""}};
  for (auto c : cases) {
    handler.seen.clear();
    // ROTATE is still disabled here, yet its tooltip is expected all the same.
    EXPECT_EQ(driver->hoverToolbarButton(toolbar, c.command), c.shown) << c.command;
    std::vector<Recorder::Seen> asked = handler.of(EventKind::TooltipRequest);
    // At least one request is required but more are allowed, so the newest one is examined.
    ASSERT_FALSE(asked.empty()) << c.command;
    EXPECT_EQ(asked.back().command, c.command);
    EXPECT_EQ(asked.back().window, window);
  }
}

TEST_F(ToolbarBehaviour, KeysHeldDuringAClickShowInTheKeyboardState) {
  using platform::KEY_ALT;
  using platform::KEY_CONTROL;
  using platform::KEY_DOWN;
  using platform::KEY_SHIFT;
  const struct {
    unsigned keys;
    bool shift, control, alt;
  } cases[] = {{platform::MOUSE_CONTROL | platform::MOUSE_SHIFT, true, true, false},
               {platform::MOUSE_ALT, false, false, true},
               {platform::MOUSE_SHIFT, true, false, false},
               {0, false, false, false}};
  for (auto c : cases) {
    // Fresh for each case, so keys held in an earlier click cannot carry over into this one.
    uint8_t keys[256] = {};
    int commands = 0;
    // The handler refers to this round's array and counter, so it is set anew in each round. It
    // reads the state while the command is being delivered, when the keys must still count as
    // held.
    handler.react = [&](Window, WindowEvent& e) -> long {
      if (e.kind != EventKind::Command) return 0;
      ++commands;
      EXPECT_TRUE(ws.getKeyboardState(keys));
      return 1;
    };
    driver->clickToolbarButton(toolbar, ZOOM, c.keys);
    driver->processEvents();
    // Without this, a command that never came would leave the array at zero and pass the case with
    // no keys.
    ASSERT_EQ(commands, 1) << c.keys;
    EXPECT_EQ((keys[KEY_SHIFT] & KEY_DOWN) != 0, c.shift) << c.keys;
    EXPECT_EQ((keys[KEY_CONTROL] & KEY_DOWN) != 0, c.control) << c.keys;
    EXPECT_EQ((keys[KEY_ALT] & KEY_DOWN) != 0, c.alt) << c.keys;
  }
}

TEST_F(ToolbarBehaviour, StatusTextIsSetAndRead) {
  char text[64];
  // The result is the number of characters copied, not counting the terminator: 5 for "Ready".
  EXPECT_EQ(ws.getStatusText(statusBar, 0, text, sizeof text), 5);
  EXPECT_STREQ(text, "Ready");
  EXPECT_TRUE(ws.setStatusText(statusBar, 0, "Bone: <upper arm> (3)"));
  EXPECT_EQ(ws.getStatusText(statusBar, 0, text, sizeof text), 21);
  EXPECT_STREQ(text, "Bone: <upper arm> (3)");
  char small[6];
  // Six bytes hold five characters and the terminator, so the longer text is cut to "Bone:" and
  // the result is the shortened length, not 21.
  EXPECT_EQ(ws.getStatusText(statusBar, 0, small, sizeof small), 5);
  EXPECT_STREQ(small, "Bone:");
  // The bar has only part 0 at this point, so writing to part 1 is refused.
  EXPECT_FALSE(ws.setStatusText(statusBar, 1, "no such part"));

  const int edges[] = {-1};
  // Sets a single part explicitly, after which part 0 must still take and return text.
  EXPECT_TRUE(ws.setStatusParts(statusBar, edges, 1));
  // One space is text of its own and must come back with length 1, neither trimmed nor treated as
  // empty.
  EXPECT_TRUE(ws.setStatusText(statusBar, 0, " "));
  EXPECT_EQ(ws.getStatusText(statusBar, 0, text, sizeof text), 1);
  EXPECT_STREQ(text, " ");
}

}  // namespace
}  // namespace platform_test
