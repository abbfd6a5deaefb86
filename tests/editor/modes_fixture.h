#pragma once
// The Influence Editor opened on two bones and a bound square, played with
// the headless backend's mouse: the interaction modes as the user meets them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/editorids.h"
#include "editor/modes.h"
#include "editor/selection.h"
#include "editor_fixture.h"
#include "ui/cursors.h"
#include "ui/messages.h"

using namespace skelvane;

class EditorModes : public EditorTest {
 protected:
  using Kind = platform::EventKind;

  void open(bool withMesh = true) {
    makeBones(2);
    if (withMesh) bindSquare();
    ASSERT_EQ(showEditor(), 1);
    ws.clearMessages();
  }

  // Bones and mesh both drawn: every tool's button is enabled.
  void showMeshAndBones() {
    click(CMD_DRAW_BONES);
    click(CMD_DRAW_BONES);
    ASSERT_TRUE(ed().frame.drawMesh && ed().frame.drawBones);
  }

  void click(int command) { ws.clickToolbarButton(ed().window.toolbar, command, 0); }
  void mouse(Kind kind, int x, int y, unsigned keys = 0) { ws.mouse(ed().window.handle, kind, x, y, keys); }
  void move(int x, int y, unsigned keys = platform::MOUSE_LEFT) { mouse(Kind::MouseMove, x, y, keys); }
  void press(int x, int y, unsigned keys = 0) { mouse(Kind::LeftDown, x, y, keys | platform::MOUSE_LEFT); }
  void release(int x, int y, unsigned keys = 0) { mouse(Kind::LeftUp, x, y, keys); }
  void rightClick(int x, int y) {
    mouse(Kind::RightDown, x, y, platform::MOUSE_RIGHT);
    mouse(Kind::RightUp, x, y);
  }

  bool checked(int command) { return ws.isToolbarButtonChecked(ed().window.toolbar, command); }
  static platform::Cursor cursor(CursorId id) { return cursorHandle(id); }
  platform::Cursor cursor() { return ws.getCursor(); }
  static std::string text(int id) { return loadResourceString(id); }

  // A client point whose pick gives bone b: the boxes are where the last
  // drawing put them.
  ScreenPoint onBone(int b) {
    for (int y = 0; y < ed().window.height; ++y)
      for (int x = 0; x < ed().window.width; ++x)
        if (pickBone(x, y) == b) return {x, y};
    ADD_FAILURE() << "bone " << b << " is not on the screen";
    return {0, 0};
  }
  // A point of the viewport far from every bone.
  ScreenPoint offBones() {
    const ScreenPoint p{20, ed().window.height - 60};
    EXPECT_EQ(pickBone(p.x, p.y), -1);
    return p;
  }

  BoneInfluence* boneRecord(int b) { return record(warp->boneAt(b)); }
  bool boneSelected(int b) {
    const BoneInfluence* r = boneRecord(b);
    return r && r->selected;
  }
};

inline bool sameView(const EditorView& a, const EditorView& b) {
  return a.widthPx == b.widthPx && a.heightPx == b.heightPx && a.eye == b.eye && a.forward == b.forward &&
         a.up == b.up && a.right == b.right && a.aspect == b.aspect && a.scale == b.scale;
}
