// The headless backend's own geometry: the documented window frames, the
// virtual screen, font base units, dialog placement and toolbar buttons.
#include <gtest/gtest.h>

#include "platform/control_layout.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"

namespace {

using namespace platform;

// Creates windows, dialogs and toolbars on a headless window system and compares their rectangles
// with worked-out pixel values. The handler answers 0 to every event, so the sizes seen come from
// the backend and not from a reaction to it. The fixture registers one class without a menu and
// one with, and the tests pick between them by name. Window rectangles are in screen pixels, while
// client rectangles start at 0, so their right and bottom are the width and height.
class NoEvents : public WindowHandler {
 public:
  long handle(Window, WindowEvent&) override { return 0; }
};

const MenuItem ITEMS[] = {{"&Close", 40003, 0, nullptr, 0}};
const MenuTemplate MENU[] = {{"MENU", ITEMS, 1}};

class HeadlessGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory and module are filled in before the "Menu" class is registered, since that
    // class finds its menu through them by name.
    directory.menus = MENU;
    directory.menuCount = 1;
    module.resources = &directory;
    ASSERT_TRUE(ws.registerWindowClass({"Bare", &handler, nullptr, nullptr, nullptr, 0xFFFFFF}));
    ASSERT_TRUE(ws.registerWindowClass({"Menu", &handler, &module, nullptr, "MENU", 0xFFFFFF}));
  }

  NoEvents handler;
  ResourceDirectory directory{nullptr, 0, nullptr, 0};
  ModuleInstance module;
  // Declared last so that it is destroyed first, while the handler, directory and module it was
  // given pointers to still exist.
  HeadlessWindowSystem ws;
};

TEST_F(HeadlessGeometry, ClientAreaIsTheOuterRectangleLessTheDocumentedFrame) {
  const struct {
    const char* className;
    unsigned style;
    int left, top, right, bottom;  // the frame on each side
  } cases[] = {
      {"Bare", 0, 0, 0, 0, 0},
      {"Bare", WINDOW_BORDER, 1, 1, 1, 1},
      {"Bare", WINDOW_CAPTION, 1, 21, 1, 1},
      {"Bare", WINDOW_OVERLAPPED_PLAIN | WINDOW_SYSMENU, 1, 21, 1, 1},
      {"Bare", WINDOW_CAPTION | WINDOW_SIZEABLE, 4, 24, 4, 4},
      {"Menu", WINDOW_OVERLAPPED_PLAIN, 1, 41, 1, 1},
      {"Menu", 0, 0, 20, 0, 0},
  };
  // The parts add up: a caption is 20 pixels, a menu 20, a plain border 1 and a sizeable one 4. A
  // captioned window with a menu thus has 1 + 20 + 20 = 41 on top. The sizeable case leaves a
  // client of 377 by 397 at (104, 74).
  for (auto c : cases) {
    Window w = ws.createWindow({c.className, "", c.style, 100, 50, 385, 425, nullptr});
    ASSERT_NE(w, nullptr);
    Rect client{};
    int x = 0, y = 0;
    ASSERT_TRUE(ws.getClientRect(w, client));
    ASSERT_TRUE(ws.clientOrigin(w, x, y));
    EXPECT_EQ(client.right, 385 - c.left - c.right) << c.className << " " << c.style;
    EXPECT_EQ(client.bottom, 425 - c.top - c.bottom) << c.className << " " << c.style;
    EXPECT_EQ(x, 100 + c.left) << c.className << " " << c.style;
    EXPECT_EQ(y, 50 + c.top) << c.className << " " << c.style;
    ws.destroyWindow(w);
  }
}

TEST_F(HeadlessGeometry, ScreenIs1280By1024UntilSet) {
  EXPECT_EQ(ws.screenSize().width, 1280);
  EXPECT_EQ(ws.screenSize().height, 1024);
  ws.setScreenSize({800, 600});
  EXPECT_EQ(ws.screenSize().width, 800);
  EXPECT_EQ(ws.screenSize().height, 600);
}

TEST_F(HeadlessGeometry, BaseUnitsGrowWithThePointSize) {
  const struct {
    int points;
    // A point size of 0 gets the same units as 8.
    DialogBaseUnits units;
  } cases[] = {{8, {6, 13}}, {0, {6, 13}}, {10, {8, 16}}, {12, {9, 20}}};
  for (auto c : cases) {
    DialogBaseUnits u = ws.dialogBaseUnits("MS Sans Serif", c.points);
    EXPECT_EQ(u.x, c.units.x) << c.points;
    EXPECT_EQ(u.y, c.units.y) << c.points;
  }
}

TEST_F(HeadlessGeometry, PopupDialogSitsInItsOwnersClientAreaWithItsTemplateSizeAsClient) {
  Window owner = ws.createWindow({"Bare", "", WINDOW_OVERLAPPED_PLAIN, 100, 50, 400, 400, nullptr});
  const DialogTemplate dialog{0, "D", DIALOG_POPUP | DIALOG_CAPTION, 10, 16, 108, 80, "MS Sans Serif", 8, "D",
                              nullptr, 0};
  Window d = ws.createDialog(nullptr, dialog, owner, &handler);
  ASSERT_NE(d, nullptr);
  Rect outer{}, client{};
  ASSERT_TRUE(ws.getWindowRect(d, outer));
  ASSERT_TRUE(ws.getClientRect(d, client));
  // 10 and 16 units are 15 and 26 pixels from the owner's client corner at (101, 71).
  EXPECT_EQ(outer.left, 101 + 15);
  EXPECT_EQ(outer.top, 71 + 26);
  // Horizontal units are quarters of the base width and vertical ones eighths of the base height:
  // 108 * 6 / 4 = 162 and 80 * 13 / 8 = 130.
  EXPECT_EQ(client.right, 162);
  EXPECT_EQ(client.bottom, 130);
  // The frame is added around the template size: 1 pixel left and right, 21 above and 1 below.
  EXPECT_EQ(outer.right - outer.left, 162 + 2);
  EXPECT_EQ(outer.bottom - outer.top, 130 + 22);
}

TEST_F(HeadlessGeometry, ToolbarButtonsAndStatusBarFollowTheLayoutAndTheWindowsSize) {
  Window w = ws.createWindow({"Bare", "", WINDOW_OVERLAPPED_PLAIN, 0, 0, 385, 425, nullptr});
  const ToolbarButton buttons[] = {{0, 1042, TOOLBUTTON_ENABLED, TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
                                   {0, 0, TOOLBUTTON_ENABLED, TOOLSTYLE_SEPARATOR, {0, 0}, 0, 0},
                                   {1, 1043, TOOLBUTTON_ENABLED, TOOLSTYLE_BUTTON, {0, 0}, 0, 0},
                                   {2, 1044, TOOLBUTTON_ENABLED, TOOLSTYLE_BUTTON, {0, 0}, 0, 0}};
  const ToolbarCreate create{w, 103, TOOLBAR_TOOLTIPS | TOOLBAR_WRAPPABLE, nullptr, 3, 16, 16, buttons, 4, 0, 0};
  Window toolbar = ws.createToolbar(create);
  Window status = ws.createStatusBar(w, 0, "");
  ASSERT_TRUE(toolbar && status);

  // The second pass shrinks the same window, leaving a client 58 wide. Nothing but moveWindow is
  // called, so the bars must follow their parent by themselves.
  for (int width : {385, 60}) {
    ASSERT_TRUE(ws.moveWindow(w, 0, 0, width, 300));
    Rect client{};
    ws.getClientRect(w, client);
    ToolbarLayout layout = layoutToolbar(create, client.right);
    // Index 1 is the separator; its command is 0, so it cannot be looked up as a button.
    for (int i : {0, 2, 3}) {
      Rect r = ws.toolbarButtonRect(toolbar, buttons[i].command);
      EXPECT_EQ(r.left, layout.buttons[i].left) << width << " " << i;
      EXPECT_EQ(r.top, layout.buttons[i].top) << width << " " << i;
      EXPECT_EQ(r.right, layout.buttons[i].right) << width << " " << i;
      EXPECT_EQ(r.bottom, layout.buttons[i].bottom) << width << " " << i;
    }
    Rect bar{};
    ws.getWindowRect(toolbar, bar);
    EXPECT_EQ(bar.bottom - bar.top, layout.bounds.bottom) << width;
    Rect s{};
    ws.getWindowRect(status, s);
    // The window's top is at screen row 0, so its height less the bottom border is the screen row
    // where the status bar ends.
    EXPECT_EQ(s.bottom, 300 - HEADLESS_BORDER) << width;
    EXPECT_EQ(s.right - s.left, client.right) << width;
  }
  // Looking up the separator's command finds no button and gives an empty rectangle.
  EXPECT_EQ(ws.toolbarButtonRect(toolbar, 0).right, 0);
}

}  // namespace
