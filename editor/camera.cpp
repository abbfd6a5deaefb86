/*
 * Holds the camera setup behind the named views. setView derives a view's axes and scale,
 * resetViews runs it over the table of named directions, and selectView switches the active index,
 * moves the menu check and redraws.
 */
#include "editor/camera.h"

#include "deform/boneframe.h"
#include "editor/camera_views.h"
#include "editor/drawing.h"

int viewCommand(int index) { return index >= 0 && index <= 5 ? VIEW_COMMAND_FRONT + index : VIEW_COMMAND_USER; }

int viewIndexOfCommand(int command) {
  return command >= VIEW_COMMAND_FRONT && command < VIEW_COMMAND_USER ? command - VIEW_COMMAND_FRONT : USER_VIEW;
}

EditorView& activeView() {
  InfluenceEditor& ed = influenceEditor();
  return ed.views[ed.viewIndex];
}

void setView(EditorView& v, int widthPx, int heightPx, Point3 eye, Point3 forward, Point3 up, float worldWidth,
             float aspect) {
  v.heightPx = static_cast<uint16_t>(heightPx);
  v.widthPx = static_cast<uint16_t>(widthPx);
  v.eye = eye;
  v.forward = normaliseOrZero(forward);
  v.up = normaliseOrZero(up);
  v.right = CrossProd(v.forward, v.up);
  // up is rebuilt from right and forward, so the given up need not be perpendicular to forward,
  // but it must not be parallel to it. For Front, (0,1,0) and (0,0,1) give right (1,0,0).
  v.up = CrossProd(v.right, v.forward);
  v.right = normaliseOrZero(v.right);
  v.up = normaliseOrZero(v.up);
  v.aspect = aspect;
  // Scale is two over the world width: a width of 4 gives 0.5, and 2 / scale gives the width back.
  v.scale = 2.0f / worldWidth;
}

namespace {

struct NamedView {
  Point3 forward, up;
};

// In view-index order: Front, Back, Right, Left, Top, Bottom, User.
NamedView namedView(int index) {
  static const NamedView views[EDITOR_VIEW_COUNT] = {
      {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}},
      {{1, 0, 0}, {0, 0, 1}},  {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, -1, 0}},
      {normaliseOrZero({-1, -1, -1}), {0, 0, 1}},
  };
  return views[index];
}

}  // namespace

void resetViews() {
  InfluenceEditor& ed = influenceEditor();
  // Once the flag is set, later calls leave the cameras as the user moved them.
  if (ed.viewsReady) return;
  const float d = ed.viewDistanceFactor * ed.sceneRadius * 2.0f;
  ed.viewsReady = true;
  for (int i = 0; i < EDITOR_VIEW_COUNT; ++i) {
    const NamedView n = namedView(i);
    // d serves twice, as the eye's distance behind the scene centre and as the world width shown.
    setView(ed.views[i], ed.viewWidth, ed.viewHeight, ed.sceneCentre - d * n.forward, n.forward, n.up, d, 1.0f);
  }
}

void selectView(int command) {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  for (int i = 0; i < EDITOR_VIEW_COUNT; ++i) ws.checkMenuItem(ed.editorWindow, VIEW_COMMAND_FRONT + i, false);
  ed.viewIndex = viewIndexOfCommand(command);
  ws.checkMenuItem(ed.editorWindow, command, true);
  redraw(true);
}

void selectViewByIndex(int index) { selectView(viewCommand(index)); }
