/*
 * Draws a scene into a viewport, finds the nodes under a point or region, and measures the box
 * around the visible nodes. All three evaluate a node at the given time and let shapeOf decide how
 * it is treated: meshes by their render mesh, bones and dummies by markers made here, other
 * objects by their own methods. Hit testing a marker runs the same drawing code with a hit region
 * set on the window, so what can be picked matches what is seen. That region is state shared
 * through the window, which is why drawing and hit testing both clear it.
 */
#include "scene/view/scene_drawing.h"

#include <algorithm>
#include <cmath>

#include "host/classid.h"

namespace scene {

namespace {

enum class Shape { None, Mesh, Bone, Dummy, Own };

// Bones and dummies are tested before GeomObject, so an object that is both is still drawn as a
// marker and not by its mesh.
Shape shapeOf(Object* obj) {
  if (!obj) return Shape::None;
  if (obj->IsSubClassOf(boneObjectClassID)) return Shape::Bone;
  if (obj->IsSubClassOf(dummyObjectClassID)) return Shape::Dummy;
  if (dynamic_cast<GeomObject*>(obj)) return Shape::Mesh;
  return Shape::Own;
}

// An object state without a matrix stands for the identity.
Matrix3 stateTM(const ObjectState& os) {
  const Matrix3* tm = os.GetTM();
  return tm ? *tm : Matrix3(true);
}

// The object's render mesh, deleted with the holder when the object asks for that.
class RenderMesh {
 public:
  RenderMesh(Object* obj, TimeValue t, INode* node) {
    if (auto* geom = dynamic_cast<GeomObject*>(obj)) mesh_ = geom->GetRenderMesh(t, node, owned_);
  }
  ~RenderMesh() {
    if (owned_) delete mesh_;
  }
  // A copy would delete an owned mesh a second time.
  RenderMesh(const RenderMesh&) = delete;
  RenderMesh& operator=(const RenderMesh&) = delete;
  Mesh* get() const { return mesh_; }

 private:
  Mesh* mesh_ = nullptr;
  bool owned_ = false;
};

// A bone is an octahedron, a dummy a cube, both a constant size on screen
// about the node's pivot and turned with it; a bone is joined to each child.
void drawHelper(Node* node, Shape shape, Viewport& viewport, TimeValue t) {
  GraphicsWindow& gw = viewport.window();
  Matrix3 tm = node->GetNodeTM(t);
  // A scaled node would otherwise stretch its marker; position and rotation stay.
  tm.NoScale();
  const Point3 pivot = tm.GetTrans();
  // Half the marker's extent in the node's units, worked out at the pivot so that it looks the
  // same size at any distance.
  const float h = HELPER_MARKER_PIXELS * viewport.GetScreenScaleFactor(pivot);
  gw.setTransform(tm);
  if (shape == Shape::Bone) {
    const Point3 tips[6] = {{h, 0, 0}, {-h, 0, 0}, {0, h, 0}, {0, -h, 0}, {0, 0, h}, {0, 0, -h}};
    // The tips alternate between the two axes, +x, +y, -x, -y, so the closed line runs round a
    // square instead of crossing the middle. Three such rings of four make up the octahedron's
    // twelve edges.
    const Point3 ring1[4] = {tips[0], tips[2], tips[1], tips[3]};
    const Point3 ring2[4] = {tips[0], tips[4], tips[1], tips[5]};
    const Point3 ring3[4] = {tips[2], tips[4], tips[3], tips[5]};
    gw.polyline(4, ring1, true);
    gw.polyline(4, ring2, true);
    gw.polyline(4, ring3, true);
    // The links run between two world positions, so the node's matrix must be taken off first.
    gw.setTransform(Matrix3(true));
    for (Node* child : node->children()) {
      const Point3 link[2] = {pivot, child->GetNodeTM(t).GetTrans()};
      gw.polyline(2, link, false);
    }
    return;
  }
  const Point3 bottom[4] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}};
  const Point3 top[4] = {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
  gw.polyline(4, bottom, true);
  gw.polyline(4, top, true);
  for (int i = 0; i < 4; ++i) {
    const Point3 post[2] = {bottom[i], top[i]};
    gw.polyline(2, post, false);
  }
}

void setLineColour(GraphicsWindow& gw, const Point3& c) { gw.setColor(LINE_COLOR, c.x, c.y, c.z); }

// The wireframe view draws every node in one pass; the shaded view draws the
// meshes' faces first and then the other nodes' lines over them.
enum class Pass { All, Faces, Lines };

ShadeStyle shadeStyle(Node* node, Viewport& viewport) {
  ShadeStyle style;
  // Selection wins over the frozen state, as it does for line colours in drawNode.
  style.colour = node->Selected() ? SELECTED_SHADE_COLOUR : node->IsFrozen() ? FROZEN_COLOUR : SHADED_COLOUR;
  style.edges = viewport.edgesOnShaded();
  style.edgeColour = node->Selected() ? SELECTED_COLOUR : SHADED_EDGE_COLOUR;
  return style;
}

void drawNode(Node* node, Viewport& viewport, TimeValue t, Pass pass) {
  const ObjectState& os = node->EvalWorldState(t);
  const Shape shape = shapeOf(os.obj);
  if (shape == Shape::None) return;
  // Of two passes, each node goes in the one of its kind.
  if (pass != Pass::All && (pass == Pass::Faces) != (shape == Shape::Mesh)) return;
  GraphicsWindow& gw = viewport.window();
  const Point3 own = shape == Shape::Mesh ? MESH_COLOUR : HELPER_COLOUR;
  setLineColour(gw, node->Selected() ? SELECTED_COLOUR : node->IsFrozen() ? FROZEN_COLOUR : own);
  gw.setRndLimits(GW_WIREFRAME);
  switch (shape) {
    case Shape::Mesh:
      // The holder declared in the condition lives to the end of the whole if statement, so an
      // owned mesh is freed only after either branch has drawn it.
      if (RenderMesh mesh(os.obj, t, node); !mesh.get()) {
        break;
      } else if (pass == Pass::Faces) {
        viewport.raster().drawMesh(*mesh.get(), stateTM(os), shadeStyle(node, viewport));
      } else {
        gw.setTransform(stateTM(os));
        mesh.get()->render(&gw, nullptr, nullptr, COMP_EDGES);
      }
      break;
    case Shape::Bone:
    case Shape::Dummy:
      drawHelper(node, shape, viewport, t);
      break;
    default:
      os.obj->Display(t, node, &viewport, 0);
      break;
  }
}

// Whether the node's object is hit; the window keeps the distance.
bool hitNode(Node* node, Viewport& viewport, TimeValue t, int type, int crossing, const IPoint2* points,
             int pickSize) {
  const ObjectState& os = node->EvalWorldState(t);
  const Shape shape = shapeOf(os.obj);
  ViewportWindow& gw = viewport.window();
  // Drops the region a marker tested before this node may have left on the window.
  gw.setHitRegion(nullptr);
  gw.setRndLimits(GW_WIREFRAME);
  HitRegion hr;
  MakeHitRegion(hr, type, crossing, pickSize, points);
  switch (shape) {
    case Shape::None:
      return false;
    case Shape::Mesh: {
      RenderMesh mesh(os.obj, t, node);
      if (!mesh.get()) return false;
      gw.setTransform(stateTM(os));
      // The mesh takes the region as an argument, so none is set on the window here.
      return mesh.get()->select(&gw, nullptr, &hr);
    }
    case Shape::Bone:
    case Shape::Dummy:
      gw.setHitRegion(&hr);
      // A hit left over from an earlier node would otherwise count for this one.
      gw.clearHitCode();
      drawHelper(node, shape, viewport, t);
      return gw.checkHitCode();
    default: {
      gw.clearHitCode();
      // Only a box or circle is sure to bring a second point. For other types the first is
      // repeated, since nodeAt, for example, passes a single point.
      IPoint2 p[2] = {points[0], type == HITTYPE_BOX || type == HITTYPE_CIRCLE ? points[1] : points[0]};
      return os.obj->HitTest(t, node, type, crossing, 0, p, &viewport) != 0;
    }
  }
}

}  // namespace

void drawGrid(Viewport& viewport) {
  const ViewportCamera& camera = viewport.camera();
  GraphicsWindow& gw = viewport.window();
  const Point3 n = viewport.constructionPlaneNormal();
  // The two directions of the grid's lines, for a normal along a world axis: normal z gives x and
  // y, normal y gives x and z, normal x gives y and z.
  const Point3 u = n.x != 0.0f ? Point3(0, 1, 0) : Point3(1, 0, 0);
  const Point3 v = n.z != 0.0f ? Point3(0, 1, 0) : Point3(0, 0, 1);
  // The camera's target dropped onto the plane through the origin: (3, 4, 5) with normal z becomes
  // (3, 4, 0).
  const Point3 middle = camera.target() - n * DotProd(camera.target(), n);
  const double wpp = camera.worldPerPixel(middle);
  // The smallest power of ten that keeps lines at least GRID_MIN_PIXELS apart: if that distance is
  // 25 units the spacing is 100, if 0.3 it is 1.
  const float spacing = static_cast<float>(std::pow(10.0, std::ceil(std::log10(GRID_MIN_PIXELS * wpp))));
  // A scale of zero makes the spacing 0 and an invalid one makes it NaN; the negated comparison
  // catches both.
  if (!(spacing > 0.0f) || !std::isfinite(spacing)) return;
  // The middle is snapped to a multiple of the spacing, 37 to 40 at spacing 10, so the lines keep
  // their places in the world while the camera moves.
  const float cu = std::round(DotProd(middle, u) / spacing) * spacing;
  const float cv = std::round(DotProd(middle, v) / spacing) * spacing;
  const float reach = GRID_LINES * spacing;
  gw.setTransform(Matrix3(true));
  gw.setRndLimits(GW_WIREFRAME);
  for (int pass = 0; pass < 2; ++pass) {
    // The lines through the origin go last, over the others.
    setLineColour(gw, pass == 0 ? GRID_COLOUR : GRID_AXIS_COLOUR);
    for (int i = -GRID_LINES; i <= GRID_LINES; ++i) {
      const float a = cu + i * spacing, b = cv + i * spacing;
      // Rounding may leave the line through the origin slightly off zero, so anything nearer than
      // half a spacing counts as it.
      const bool aAxis = std::fabs(a) < spacing * 0.5f, bAxis = std::fabs(b) < spacing * 0.5f;
      if (aAxis == (pass == 1)) {
        const Point3 line[2] = {u * a + v * (cv - reach), u * a + v * (cv + reach)};
        gw.polyline(2, line, false);
      }
      if (bAxis == (pass == 1)) {
        const Point3 line[2] = {v * b + u * (cu - reach), v * b + u * (cu + reach)};
        gw.polyline(2, line, false);
      }
    }
  }
}

void drawScene(Scene& scene, Viewport& viewport, TimeValue t) {
  platform::Surface& surface = viewport.surface();
  ViewportWindow& gw = viewport.window();
  gw.setHitRegion(nullptr);
  gw.setClipRect(nullptr);
  surface.fillRect({0, 0, surface.width(), surface.height()}, surfaceColour(BACKGROUND_COLOUR));
  // The grid goes first so that the nodes are drawn over it.
  drawGrid(viewport);
  if (!viewport.shaded()) {
    for (Node* node : scene.nodes())
      if (!node->IsHidden()) drawNode(node, viewport, t, Pass::All);
    return;
  }
  // The raster needs its surface and camera before the Faces pass draws the first mesh.
  viewport.raster().begin(surface, viewport.camera());
  for (Pass pass : {Pass::Faces, Pass::Lines})
    for (Node* node : scene.nodes())
      if (!node->IsHidden()) drawNode(node, viewport, t, pass);
}

std::vector<NodeHit> hitTestNodes(Scene& scene, Viewport& viewport, TimeValue t, int type, int crossing,
                                  const IPoint2* points, int pickSize) {
  std::vector<NodeHit> hits;
  if (!points) return hits;
  ViewportWindow& gw = viewport.window();
  const std::vector<Node*>& nodes = scene.nodes();
  // Walking backwards and sorting stably puts the later of two equally distant nodes first, which
  // is the one drawn on top in the wireframe view.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    Node* node = *it;
    if (node->IsHidden() || node->IsFrozen()) continue;
    // The distance is read at once, because the window holds only that of the latest test.
    if (hitNode(node, viewport, t, type, crossing, points, pickSize)) hits.push_back({node, gw.getHitDistance()});
  }
  gw.setHitRegion(nullptr);
  std::stable_sort(hits.begin(), hits.end(), [](const NodeHit& a, const NodeHit& b) { return a.distance < b.distance; });
  return hits;
}

Node* nodeAt(Scene& scene, Viewport& viewport, TimeValue t, IPoint2 point, int pickSize) {
  const std::vector<NodeHit> hits = hitTestNodes(scene, viewport, t, HITTYPE_POINT, 1, &point, pickSize);
  return hits.empty() ? nullptr : hits.front().node;
}

Box3 sceneBox(Scene& scene, Viewport& viewport, TimeValue t) {
  Box3 box;
  for (Node* node : scene.nodes()) {
    if (node->IsHidden()) continue;
    const ObjectState& os = node->EvalWorldState(t);
    switch (shapeOf(os.obj)) {
      case Shape::None:
        break;
      case Shape::Mesh: {
        RenderMesh mesh(os.obj, t, node);
        if (mesh.get()) {
          const Matrix3 tm = stateTM(os);
          box += mesh.get()->getBoundingBox(&tm);
        }
        break;
      }
      case Shape::Bone:
      case Shape::Dummy:
        // A marker's size depends on the view, so only the pivot counts; otherwise the box would
        // change with the zoom.
        box += node->GetNodeTM(t).GetTrans();
        break;
      default: {
        Box3 own;
        os.obj->GetWorldBoundBox(t, node, &viewport, own);
        box += own;
        break;
      }
    }
  }
  return box;
}

}  // namespace scene
