#pragma once
// The scene in a viewport: every visible node's evaluated object drawn at a
// time as wireframe over a grid on the construction plane, and the nodes
// under the mouse found through each object's hit test.
#include <vector>

#include "host/gfx.h"
#include "scene/graph/scene.h"
#include "scene/view/viewport.h"

namespace scene {

// Colours, 0 to 1 a channel.
constexpr Point3 BACKGROUND_COLOUR{0.24f, 0.24f, 0.24f};
constexpr Point3 GRID_COLOUR{0.33f, 0.33f, 0.33f};
constexpr Point3 GRID_AXIS_COLOUR{0.1f, 0.1f, 0.1f};
constexpr Point3 MESH_COLOUR{0.6f, 0.6f, 0.6f};
constexpr Point3 HELPER_COLOUR{0.9f, 0.75f, 0.25f};
constexpr Point3 SELECTED_COLOUR{1.0f, 1.0f, 1.0f};
constexpr Point3 FROZEN_COLOUR{0.45f, 0.55f, 0.7f};
// Shaded meshes: the faces, a selected one's faces, and the edges over the faces of the others.
constexpr Point3 SHADED_COLOUR{0.8f, 0.8f, 0.77f};
constexpr Point3 SELECTED_SHADE_COLOUR{0.95f, 0.72f, 0.42f};
constexpr Point3 SHADED_EDGE_COLOUR{0.12f, 0.12f, 0.12f};

// Half the size of a bone or dummy marker on screen, in pixels.
constexpr float HELPER_MARKER_PIXELS = 6.0f;
// The grid's spacing is the least power of ten that leaves this many pixels
// between lines at the target; it reaches GRID_LINES spacings each way from
// the point of the plane nearest the target.
constexpr float GRID_MIN_PIXELS = 8.0f;
constexpr int GRID_LINES = 25;

// Clears the surface and draws the grid and every node that is not hidden:
// meshes as wireframe, bones and dummies as markers (bones joined to their
// children by a line), and every other object through its own display. The
// line colour is set before each node: white when selected, else the frozen
// colour when frozen, else the object's default. A shaded viewport draws
// the meshes' faces first (selected ones in their own colour, frozen ones
// in the frozen colour, edges over them when asked) and every other node's
// lines over them.
void drawScene(Scene& scene, Viewport& viewport, TimeValue t);
void drawGrid(Viewport& viewport);

struct NodeHit {
  Node* node;
  DWORD distance;  // pixels, as the window reports it
};
// The visible, unfrozen nodes whose objects the hit region touches (or holds
// wholly, without crossing), nearest first; among equals, the one drawn
// later (on top) first. points are the hit type's mouse points (one for a
// point, two for a box or circle); pickSize is the pixels around a point
// that count.
std::vector<NodeHit> hitTestNodes(Scene& scene, Viewport& viewport, TimeValue t, int type, int crossing,
                                  const IPoint2* points, int pickSize = 4);
// The nearest node under the mouse point, or none.
Node* nodeAt(Scene& scene, Viewport& viewport, TimeValue t, IPoint2 point, int pickSize = 4);

// The world box around every visible node's object, for zoom extents.
Box3 sceneBox(Scene& scene, Viewport& viewport, TimeValue t);

}  // namespace scene
