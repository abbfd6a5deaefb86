#pragma once
// The Influence Editor's state: one record for the module, made with it and
// kept while it is loaded. Fields marked "persists" keep their value from one
// opening of the editor to the next; the rest are set up at every opening.
// Everything runs on the host's user-interface thread.
#include <cstdint>

#include "host/interface.h"
#include "host/point3.h"
#include "platform/windowsystem.h"

// One orthographic camera. The projection: for a world point P with
// d = P - eye, x = (d.right * scale + 1) * widthPx / 2 and
// y = heightPx / 2 - (d.up) * aspect * scale * widthPx / 2, y growing downwards.
struct EditorView {
  uint16_t heightPx = 0;
  uint16_t widthPx = 0;
  Point3 eye;
  Point3 forward;  // unit, into the screen
  Point3 up;       // unit
  Point3 right;    // unit, forward x up
  float aspect = 1.0f;
  float scale = 1.0f;  // 2 / (world width shown across widthPx)
};

// A plain triangle mesh owned by the editor. Made zero-filled from its
// counts; a count of zero or below makes it empty (both counts 0, no arrays).
struct EditorMesh {
  int32_t vertexCount = 0;
  int32_t faceCount = 0;
  Point3* vertices = nullptr;
  int32_t (*faces)[3] = nullptr;
};

struct ScreenPoint {
  int32_t x, y;
};

// An integer pixel rectangle, both edges inclusive: width = right - left + 1.
struct ScreenRect {
  int left, top, width, height, right, bottom;

  static ScreenRect fromSize(int left, int top, int width, int height) {
    return {left, top, width, height, left + width - 1, top + height - 1};
  }
  static ScreenRect fromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left + 1, bottom - top + 1, right, bottom};
  }
  bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  ScreenRect grow(int dx, int dy) const { return fromEdges(left - dx, top - dy, right + dx, bottom + dy); }
};

// Drawing rectangles: four inclusive edges.
struct EditorRect {
  int32_t left, top, right, bottom;
};

enum class EditorMode : int {
  Idle = 0,
  PanArmed = 1,
  PanDrag = 2,
  RotateArmed = 3,
  RotateDrag = 4,
  PickEditBone = 5,
  RegionArmed = 6,
  RegionDrag = 7,
  ZoomRegionArmed = 8,
  ZoomRegionDrag = 9,
  ZoomArmed = 10,
  ZoomDrag = 11,
  PickVisualiseBone = 12,
  PickSelectUnlinked = 13,
  PickDeselectUnlinked = 14,
};
constexpr int EDITOR_MODE_COUNT = 15;

constexpr int TOOLBAR_BUTTON_COUNT = 33;
constexpr int EDITOR_VIEW_COUNT = 7;
constexpr int USER_VIEW = 6;

struct InfluenceEditor {
  // Window (see the editor window's code).
  platform::Window editorWindow = nullptr;
  platform::Window toolbar = nullptr;    // control id 103
  platform::Window statusBar = nullptr;  // control id 0
  platform::MemoryContext* backBufferContext = nullptr;
  platform::Bitmap* backBufferBitmap = nullptr;
  int viewWidth = 385;
  int viewHeight = 0;
  EditorRect fullRect{0, 0, 0, 0};
  bool windowClassRegistered = false;  // persists
  TimeChangeCallback* timeCallback = nullptr;
  platform::ToolbarButton toolbarButtons[TOOLBAR_BUTTON_COUNT] = {};

  // Interaction.
  EditorMode mode = EditorMode::Idle;
  int hotBone = -1;  // -1 none, -2 not yet known
  int dragLevel = 0;
  int savedDragLevel = 0;
  int mouseX = 0, mouseY = 0;
  int anchorX = 0, anchorY = 0;
  int pointX = 0, pointY = 0;
  int rotateCenterX = 0, rotateCenterY = 0, rotateRadius = 0;
  uint8_t keys[256] = {};
  uint8_t drawMesh = 0;          // persists
  uint8_t drawBones = 1;         // 1 again at every opening
  int vertexDisplayMode = 1;     // persists

  // Camera.
  EditorView views[EDITOR_VIEW_COUNT] = {};
  int viewIndex = USER_VIEW;     // persists
  bool viewsReady = false;
  float viewDistanceFactor = 1.2f;
  int savedViewIndex = 0;
  EditorView savedView{};
  EditorView savedUserView{};

  // Scene snapshot.
  EditorMesh* boneBoxes = nullptr;
  ScreenPoint* boneScreen = nullptr;
  uint8_t* boneOnScreen = nullptr;
  EditorMesh* sceneMesh = nullptr;
  ScreenPoint* meshScreen = nullptr;
  uint8_t* meshOnScreen = nullptr;
  uint32_t* faceEdges = nullptr;
  uint8_t* vertexSelected = nullptr;
  int vertexSelectedCount = 0;  // entries of vertexSelected
  Point3 sceneCentre;
  float sceneRadius = 0;

  // Drawing.
  EditorRect emptyRect{0, 0, -1, -1};
  EditorRect dirtyRect{0, 0, -1, -1};
  EditorRect lastDirtyRect{0, 0, -1, -1};
};

// The module's one editor.
InfluenceEditor& influenceEditor();
