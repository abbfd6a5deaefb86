#pragma once
// The Influence Editor's state: one record for the module, made with it and
// kept while it is loaded, in five parts: the window, the interaction, the
// camera, the snapshot of the scene and the frame (what is drawn and what
// needs redrawing). Fields marked "persists" keep their value from one
// opening of the editor to the next; the rest are set up at every opening.
// Everything runs on the host's user-interface thread.
#include <cstdint>
#include <optional>

#include "base/buffer.h"
#include "host/interface.h"
#include "host/point3.h"
#include "platform/windowsystem.h"

namespace skelvane {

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

// A plain triangle mesh owned by the editor.
struct EditorMesh {
  Buffer<Point3> vertices;
  Buffer<int32_t[3]> faces;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int faceCount() const { return static_cast<int>(faces.size()); }
  // Zero-filled arrays of those counts; a count of zero or below makes the
  // mesh empty (both counts 0). False, with the mesh empty, when memory
  // cannot be had; both arrays are asked for either way.
  bool tryMake(int vertexCount, int faceCount);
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

// The size of the marks of the selected vertices; the value is their radius in pixels.
enum class VertexMarks : int { Small = 1, Large = 2 };

constexpr int TOOLBAR_BUTTON_COUNT = 33;
constexpr int EDITOR_VIEW_COUNT = 7;
constexpr int USER_VIEW = 6;

// hotBone when no bone is under the cursor, and when that is not yet known.
constexpr int NO_BONE = -1;
constexpr int BONE_NOT_KNOWN = -2;

// The window and its parts. The back buffer is the window system's memory
// context with its bitmap, made and deleted with the window.
struct EditorWindowParts {
  platform::Window handle = nullptr;
  platform::Window toolbar = nullptr;    // control id 103
  platform::Window statusBar = nullptr;  // control id 0
  platform::MemoryContext* backBufferContext = nullptr;
  platform::Bitmap* backBufferBitmap = nullptr;
  int width = 385;
  int height = 0;
  bool classRegistered = false;  // persists
  TimeChangeCallback* timeCallback = nullptr;
  platform::ToolbarButton toolbarButtons[TOOLBAR_BUTTON_COUNT] = {};
};

// The mode, the mouse and the keys.
struct EditorInteraction {
  EditorMode mode = EditorMode::Idle;
  int hotBone = NO_BONE;
  int mouseX = 0, mouseY = 0;
  int anchorX = 0, anchorY = 0;
  int pointX = 0, pointY = 0;
  int rotateCenterX = 0, rotateCenterY = 0, rotateRadius = 0;
  uint8_t keys[256] = {};  // the keyboard state as last read

  bool keyDown(int key) const { return (keys[key] & platform::KEY_DOWN) != 0; }
};

struct EditorCamera {
  EditorView views[EDITOR_VIEW_COUNT] = {};
  int viewIndex = USER_VIEW;  // persists
  bool viewsReady = false;
  float distanceFactor = 1.2f;
  // What cancelling a camera tool puts back.
  int savedViewIndex = 0;
  EditorView savedView{};
  EditorView savedUserView{};
};

// The editor's copy of the edited object: the bone boxes and the bound mesh
// in world space with what drawing and selection keep per point and face.
struct EditorSnapshot {
  std::optional<EditorMesh> bones;  // 8 corners and 12 triangles a bone
  Buffer<ScreenPoint> boneScreen;
  Buffer<bool> boneOnScreen;
  std::optional<EditorMesh> mesh;
  Buffer<ScreenPoint> meshScreen;
  Buffer<bool> meshOnScreen;
  Buffer<uint32_t> faceEdges;
  Buffer<bool> vertexSelected;
  Point3 centre;
  float radius = 0;
};

// What the frame shows and the rectangles of what changed.
struct EditorFrame {
  bool drawMesh = false;                         // persists
  bool drawBones = true;                         // true again at every opening
  VertexMarks vertexMarks = VertexMarks::Small;  // persists
  // A camera drag draws the cheap dimmed frame; saved when a camera tool is armed.
  bool cameraDrag = false;
  bool savedCameraDrag = false;
  EditorRect full{0, 0, 0, 0};
  EditorRect empty{0, 0, -1, -1};
  EditorRect dirty{0, 0, -1, -1};
  EditorRect lastDirty{0, 0, -1, -1};
};

struct InfluenceEditor {
  EditorWindowParts window;
  EditorInteraction input;
  EditorCamera camera;
  EditorSnapshot snapshot;
  EditorFrame frame;
};

// The module's one editor.
InfluenceEditor& influenceEditor();

}  // namespace skelvane
