// The band of the editor's client area between its toolbar and its status bar.
#include <gtest/gtest.h>

#include "editor/drawing.h"
#include "editor_fixture.h"
#include "platform/control_layout.h"

using namespace skelvane;

namespace {

class ViewportArea : public EditorTest {
 protected:
  void SetUp() override {
    makeBones(1);
    ASSERT_EQ(showEditor(), 1);
    platform::Rect client{};
    ASSERT_TRUE(ws.getClientRect(ed().window.handle, client));
    // The toolbar of 33 buttons wraps within the window's width; its height comes from the shared layout.
    platform::ToolbarCreate tc{};
    tc.style = platform::TOOLBAR_WRAPPABLE;
    tc.buttons = ed().window.toolbarButtons;
    tc.buttonCount = TOOLBAR_BUTTON_COUNT;
    tc.imageWidth = tc.imageHeight = 16;
    const platform::Rect bar = platform::layoutToolbar(tc, client.right).bounds;
    firstRow = bar.bottom - bar.top - 2;
    lastRow = client.bottom - platform::STATUSBAR_HEIGHT - 1;
  }
  int firstRow = 0, lastRow = 0;
};

TEST_F(ViewportArea, ClipsTopAndBottomToTheBand) {
  ASSERT_GT(firstRow, 20);  // the buttons take more than one row
  EditorRect r{-5, -5, 500, 1000};
  clipToViewport(r);
  EXPECT_EQ(r.left, -5);
  EXPECT_EQ(r.right, 500);
  EXPECT_EQ(r.top, firstRow);
  EXPECT_EQ(r.bottom, lastRow);
}

TEST_F(ViewportArea, LeavesRowsInsideTheBand) {
  EditorRect r{10, firstRow + 3, 20, lastRow - 3};
  clipToViewport(r);
  EXPECT_EQ(r.top, firstRow + 3);
  EXPECT_EQ(r.bottom, lastRow - 3);
  // Exactly on the band's edges.
  EditorRect edges{10, firstRow, 20, lastRow};
  clipToViewport(edges);
  EXPECT_EQ(edges.top, firstRow);
  EXPECT_EQ(edges.bottom, lastRow);
}

TEST_F(ViewportArea, WithoutTheControlsNothingIsClipped) {
  const platform::Window statusBar = ed().window.statusBar;
  ed().window.statusBar = nullptr;
  EditorRect r{0, 0, 100, 1000};
  clipToViewport(r);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 1000);
  ed().window.statusBar = statusBar;
}

}  // namespace
