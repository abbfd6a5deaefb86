// What is drawn over the scene: the axis tripod of a camera drag and the
// rotate tool's circle.
#include "editor/drawing.h"
#include "editor/drawing_support.h"

namespace {

void line(platform::Surface& s, int x0, int y0, int x1, int y1) {
  s.moveTo(x0, y0);
  s.lineTo(x1, y1);
}

// Strokes an X for axis 0, a Y for axis 1 and a Z otherwise, reaching 3 pixels around the point.
// Since y grows downwards, y - 3 is the top.
void drawLetter(platform::Surface& s, int axis, int x, int y) {
  switch (axis) {
    case 0:
      line(s, x - 3, y + 3, x + 3, y - 3);
      line(s, x + 3, y + 3, x - 3, y - 3);
      break;
    case 1:
      line(s, x, y, x + 3, y - 3);
      line(s, x, y, x - 3, y - 3);
      line(s, x, y, x, y + 3);
      break;
    default:
      s.moveTo(x - 3, y - 3);
      s.lineTo(x + 3, y - 3);
      s.lineTo(x - 3, y + 3);
      s.lineTo(x + 3, y + 3);
      break;
  }
}

}  // namespace

void drawAxisTripod() {
  InfluenceEditor& ed = influenceEditor();
  platform::Surface* s = backBufferSurface();
  if (!s) return;
  const EditorView& v = ed.views[ed.viewIndex];
  // An eighth of the view's world width, in front of the eye: it projects to the centre.
  const float k = 0.25f / v.scale;
  // k follows the zoom, so the arms keep their length on screen: scale 0.5 shows 4 world units and
  // gives k = 0.5.
  const Point3 origin = v.eye + k * v.forward;
  Point3 out;
  ScreenPoint o{0, 0};
  projectToScreen(v, origin, out, &o, PROJECTION_MARGIN);
  addDirtyPoint(ed.dirtyRect, o.x, o.y);
  for (int axis = 0; axis < 3; ++axis) {
    Point3 unit;
    unit[axis] = 1.0f;
    // A positive component of forward means the axis points away from the viewer; an axis lying in
    // the screen plane takes the other colour.
    PenScope pen(*s, v.forward[axis] > 0 ? AXIS_INTO_SCREEN_COLOUR : AXIS_OUT_OF_SCREEN_COLOUR);
    ScreenPoint e{0, 0};
    projectToScreen(v, origin + k * unit, out, &e, PROJECTION_MARGIN);
    addDirtyPoint(ed.dirtyRect, e.x, e.y);
    line(*s, o.x, o.y, e.x, e.y);
    drawLetter(*s, axis, e.x, e.y);
  }
  // Only the arm ends were marked, and the letters reach 3 pixels past them; without this their
  // strokes could stay behind in the window.
  growDirty(ed.dirtyRect, 3);
}

bool drawToolCircle() {
  InfluenceEditor& ed = influenceEditor();
  if (ed.mode != EditorMode::RotateArmed && ed.mode != EditorMode::RotateDrag) return false;
  const int cx = ed.rotateCenterX, cy = ed.rotateCenterY, r = ed.rotateRadius;
  if (platform::Surface* s = backBufferSurface()) {
    // The hollow brush leaves the scene visible inside the circle.
    PenScope pen(*s, TOOL_CIRCLE_COLOUR, platform::hollowBrush());
    s->ellipse(cx - r, cy - r, cx + r, cy + r);
  }
  // Two opposite corners of the bounding square are enough to cover the whole circle.
  addDirtyPoint(ed.dirtyRect, cx - r, cy - r);
  addDirtyPoint(ed.dirtyRect, cx + r, cy + r);
  growDirty(ed.dirtyRect, 1);
  return true;
}
