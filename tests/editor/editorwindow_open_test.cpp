// Opening, showing again and closing the editor window, and its back buffer.
#include <gtest/gtest.h>

#include "editor/camera.h"
#include "editor/editorids.h"
#include "editor/editorwindow.h"
#include "editor_fixture.h"
#include "platform/surface.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

using EditorOpen = EditorTest;

TEST_F(EditorOpen, ViewHeightIsFiveSixthsOfTheScreenAtMost425) {
  struct Case {
    int screenHeight, viewHeight;
  };
  // The height is screenHeight * 5 / 6 in whole numbers, capped at 425. 480 gives 400, 509 gives
  // 424 (2545 / 6 = 424.17), and 600 would give 500 but is cut to 425.
  for (const Case c : {Case{480, 400}, Case{600, 425}, Case{768, 425}, Case{509, 424}, Case{300, 250}}) {
    makeBones(1);
    // The screen size must be set before the editor opens, as the window's size is worked out from
    // it at that point.
    ws.setScreenSize({1024, c.screenHeight});
    ASSERT_EQ(showEditor(), 1) << c.screenHeight;
    EXPECT_EQ(ed().window.height, c.viewHeight) << c.screenHeight;
    EXPECT_EQ(ed().window.width, 385);
    platform::Rect r{};
    ASSERT_TRUE(ws.getWindowRect(ed().window.handle, r));
    EXPECT_EQ(r.bottom - r.top, c.viewHeight) << c.screenHeight;
    EXPECT_EQ(r.right - r.left, 385);
    // Closing lets the next round open a new window. With the editor still open, showEditor would
    // only show it again and answer 0.
    closeEditor();
  }
}

// The left edge is (screenWidth - 385) / 2: 1024 gives 639 / 2 = 319 and 1281 gives 896 / 2 = 448.
// A screen narrower than the window gives a negative edge, which is kept and not clamped to 0.
TEST_F(EditorOpen, WindowIsCentredAcrossTheTopOfTheScreen) {
  struct Case {
    int screenWidth, left;
  };
  // Truncation toward zero: (300 - 385) / 2 is -42.
  for (const Case c : {Case{1024, 319}, Case{1281, 448}, Case{385, 0}, Case{300, -42}}) {
    makeBones(1);
    ws.setScreenSize({c.screenWidth, 768});
    ASSERT_EQ(showEditor(), 1);
    platform::Rect r{};
    ASSERT_TRUE(ws.getWindowRect(ed().window.handle, r));
    EXPECT_EQ(r.left, c.left) << c.screenWidth;
    EXPECT_EQ(r.top, 0);
    closeEditor();
  }
}

TEST_F(EditorOpen, WindowHasItsTitleMenuAndIsVisible) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  platform::Window w = ed().window.handle;
  EXPECT_EQ(windowText(w), "Skelvane MAX Influence Editor");
  EXPECT_TRUE(ws.isWindowVisible(w));
  EXPECT_TRUE(editState().editorOpen);
  // Exactly the User view's item is checked: the view index starts at 6.
  for (int c = VIEW_COMMAND_FRONT; c <= VIEW_COMMAND_USER; ++c)
    EXPECT_EQ(ws.isMenuItemChecked(w, c), c == VIEW_COMMAND_USER) << c;
  // The plain overlapped frame with a menu: border 1, caption 20, menu 20.
  platform::Rect client{};
  ASSERT_TRUE(ws.getClientRect(w, client));
  EXPECT_EQ(client.right, 385 - 2);
  EXPECT_EQ(client.bottom, ed().window.height - 2 - 20 - 20);
  EXPECT_EQ(ed().input.mode, EditorMode::Idle);
  EXPECT_EQ(ed().input.rotateRadius, ed().window.height / 4);
  // The rotation centre comes from the outer size, not the client area: 385 / 2 is 192, whereas
  // the client width of 383 would give 191.
  EXPECT_EQ(ed().input.rotateCenterX, 192);
  EXPECT_EQ(ed().input.rotateCenterY, ed().window.height / 2);
}

TEST_F(EditorOpen, TheWindowIsOwnedByTheRollup) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  platform::Window w = ed().window.handle;
  // Owned windows go with their owner; the destruction releases the editor.
  ws.destroyWindow(rollup);
  EXPECT_FALSE(ws.isWindow(w));
  EXPECT_FALSE(editState().editorOpen);
  // The handle must be cleared here, because the fixture's destructor destroys any window it still
  // finds in it.
  EXPECT_EQ(ed().window.handle, nullptr);
  EXPECT_FALSE(ed().snapshot.bones);
}

TEST_F(EditorOpen, OpeningWithNoBonesIsRefusedSilently) {
  setBones({});
  EXPECT_EQ(showEditor(), -1);
  EXPECT_EQ(ed().window.handle, nullptr);
  // The bones are checked before anything is set up, so a refused opening doesn't even register
  // the window class.
  EXPECT_FALSE(ws.isWindowClassRegistered("Skelvane"));
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_FALSE(editState().editorOpen);
}

TEST_F(EditorOpen, OpenWithoutAnEditedObjectAnswersZero) {
  editState().editedWarp = nullptr;
  // openEditor answers 0 for a missing object, and showEditor turns that into -1. A caller of
  // showEditor sees 0 only when an open editor was shown again.
  EXPECT_EQ(openEditor(), 0);
  EXPECT_EQ(showEditor(), -1);
  EXPECT_EQ(ed().window.handle, nullptr);
}

TEST_F(EditorOpen, ABoneOfNoKindMakesTheOpenFailAndTheWindowGo) {
  setBones({bone("Loose", {0, 0, 0})});
  EXPECT_EQ(showEditor(), -1);
  EXPECT_EQ(ed().window.handle, nullptr);
  EXPECT_FALSE(editState().editorOpen);
  EXPECT_TRUE(ws.messages().empty());
  // The time callback was never registered: a time change finds nothing to do.
  ip.SetTime(160);
  EXPECT_FALSE(ed().snapshot.bones);
}

TEST_F(EditorOpen, ShowingAnOpenEditorShowsItAgain) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  platform::Window w = ed().window.handle;
  // The window is hidden but not closed, so the editor still holds its handle.
  ws.showWindow(w, false);
  // 0 means that the existing window was shown, 1 that a new one was opened. The handle below must
  // therefore be the same.
  EXPECT_EQ(showEditor(), 0);
  EXPECT_EQ(ed().window.handle, w);
  EXPECT_TRUE(ws.isWindowVisible(w));
}

TEST_F(EditorOpen, BackBufferFailuresShowTheirMessageAndCloseTheWindow) {
  struct Case {
    platform::HeadlessFailure op;
    const char* text;
  };
  const Case cases[] = {
      {platform::HeadlessFailure::WindowContext, "Can't get device context"},
      {platform::HeadlessFailure::MemoryContext, "Can't create memory device context"},
      {platform::HeadlessFailure::CompatibleBitmap, "Can't create device compatible bitmap"},
      {platform::HeadlessFailure::SelectBitmap, "Can't select device compatible bitmap"},
  };
  makeBones(1);
  for (const Case& c : cases) {
    ws.clearMessages();
    // The first call of this kind fails, which stops the opening at that step.
    ws.failNthCall(c.op, 1);
    EXPECT_EQ(showEditor(), -1) << c.text;
    ASSERT_EQ(ws.messages().size(), 1u) << c.text;
    const platform::RecordedMessage& m = ws.messages()[0];
    EXPECT_EQ(m.caption, "Error");
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.type, platform::MSGBOX_OK);
    // Owned by the editor window, which is gone again.
    EXPECT_NE(m.owner, nullptr);
    EXPECT_NE(m.owner, mainWindow);
    EXPECT_NE(m.owner, rollup);
    EXPECT_FALSE(ws.isWindow(m.owner));
    EXPECT_EQ(ed().window.handle, nullptr);
    // Selecting a bitmap needs a memory context, so in the last case one had already been made,
    // and its handle must be cleared as well.
    EXPECT_EQ(ed().window.backBufferContext, nullptr);
    EXPECT_FALSE(editState().editorOpen);
    // Failures are removed after each round, so the next one stops only at its own step and the
    // final opening meets none.
    ws.clearFailures();
  }
  // Nothing was left half made: the next opening works.
  EXPECT_EQ(showEditor(), 1);
}

TEST_F(EditorOpen, AWindowThatCannotBeMadeIsNotReported) {
  makeBones(1);
  ws.failNthCall(platform::HeadlessFailure::CreateWindow, 1);
  EXPECT_EQ(showEditor(), -1);
  // Unlike the back buffer's failures, this one leaves no message; the -1 is the only sign of it.
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_FALSE(editState().editorOpen);
  EXPECT_EQ(ed().window.handle, nullptr);
}

TEST_F(EditorOpen, BackBufferHasTheWindowsOuterSizeAndIsPainted) {
  makeBones(1);
  // A screen height of 480 gives a window height of 400, which the expected sizes below rely on.
  ws.setScreenSize({1024, 480});
  ASSERT_EQ(showEditor(), 1);
  platform::Surface* s = ws.memorySurface(ed().window.backBufferContext);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width(), 385);
  EXPECT_EQ(s->height(), 400);
  // The right and bottom edges are inclusive: a surface of 385 by 400 ends at column 384 and row
  // 399.
  EXPECT_EQ(ed().frame.full.right, 384);
  EXPECT_EQ(ed().frame.full.bottom, 399);
  // The empty rectangle is inverted, with left and top one past the size and right and bottom at
  // -1. Growing it by minimum and maximum to take in a point inside the window would give exactly
  // that point.
  EXPECT_EQ(ed().frame.empty.left, 386);
  EXPECT_EQ(ed().frame.empty.top, 401);
  EXPECT_EQ(ed().frame.empty.right, -1);
  EXPECT_EQ(ed().frame.empty.bottom, -1);
  // A paint copies the back buffer to the client area's origin.
  s->setPixel(5, 100, 0x123456);
  ws.invalidateRect(ed().window.handle, nullptr, false);
  ws.deliverPendingPaints();
  EXPECT_EQ(ws.clientPixel(ed().window.handle, 5, 100), 0x123456u);
}

TEST_F(EditorOpen, CloseRefreshesTheRollupAndActivatesTheMainWindow) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  platform::Window w = ed().window.handle;
  // Disabled beforehand, so the check below shows that the close command itself enables the main
  // window.
  ws.enableWindow(mainWindow, false);
  ws.clickMenuItem(w, CMD_CLOSE);
  EXPECT_FALSE(ws.isWindow(w));
  EXPECT_FALSE(editState().editorOpen);
  EXPECT_EQ(ed().window.handle, nullptr);
  EXPECT_FALSE(ed().snapshot.bones);
  EXPECT_TRUE(ws.isWindowEnabled(mainWindow));
  EXPECT_EQ(ws.foreground(), mainWindow);
}

TEST_F(EditorOpen, AWindowSystemCloseRequestClosesTheEditor) {
  makeBones(1);
  ASSERT_EQ(showEditor(), 1);
  platform::Window w = ed().window.handle;
  ws.requestClose(w);
  EXPECT_FALSE(ws.isWindow(w));
  EXPECT_FALSE(editState().editorOpen);
  // A close request from the window system ends like the menu command, with the main window in the
  // foreground.
  EXPECT_EQ(ws.foreground(), mainWindow);
  // Opening again works.
  EXPECT_EQ(showEditor(), 1);
}

TEST_F(EditorOpen, DrawBonesIsOnAgainAtEveryOpening) {
  makeBones(1);
  bindSquare();
  // All three settings are given values other than those of a fresh editor before opening. Only
  // drawBones is set back; the mesh flag and the vertex marks carry over.
  ed().frame.drawBones = 0;
  ed().frame.drawMesh = 1;
  ed().frame.vertexMarks = VertexMarks::Large;
  ASSERT_EQ(showEditor(), 1);
  EXPECT_EQ(ed().frame.drawBones, 1);
  EXPECT_EQ(ed().frame.drawMesh, 1);
  EXPECT_EQ(ed().frame.vertexMarks, VertexMarks::Large);
}

TEST_F(EditorOpen, TheTimeCallbackRebuildsOnlyWhileOpen) {
  scene::Node* b = boxBone("A", {0, 0, 0}, {1, 1, 1});
  setBones({b});
  ASSERT_EQ(showEditor(), 1);
  // The first corner of a box with half-extent 1 around the origin has z = -1. After the move to z
  // = 5, a rebuild must give 4.
  EXPECT_NEAR(ed().snapshot.bones->vertices[0].z, -1, 1e-4f);
  b->setLocalTM(TransMatrix({0, 0, 5}));
  ip.SetTime(160);
  EXPECT_NEAR(ed().snapshot.bones->vertices[0].z, 4, 1e-4f);
  // Without an edited object the hook leaves the snapshot alone.
  editState().editedWarp = nullptr;
  b->setLocalTM(TransMatrix({0, 0, 7}));
  // Called directly while the editor is still open, so only the missing object can hold the
  // rebuild back. A rebuild would give 7 - 1 = 6 in place of 4.
  editorTimeCallback()->TimeChanged(240);
  EXPECT_NEAR(ed().snapshot.bones->vertices[0].z, 4, 1e-4f);
  editState().editedWarp = warp;

  // Closing drops the bone snapshot, so a rebuild by a later time change would show up as a
  // snapshot that exists again.
  closeEditor();
  b->setLocalTM(TransMatrix({0, 0, 9}));
  ip.SetTime(320);
  EXPECT_FALSE(ed().snapshot.bones);
  // Even called directly, the hook does nothing without an open editor.
  editorTimeCallback()->TimeChanged(480);
  EXPECT_FALSE(ed().snapshot.bones);
}

}  // namespace
