/*
 * Draws lines and markers through a camera into a surface, or, while a hit region is set, tests
 * the same shapes against that region instead of drawing them. Both uses share one path: points go
 * to camera space, lines are cut at the near depth and projected, and only then does the path
 * split into drawing or hit testing. Hit results gather over successive lines until clearHitCode,
 * so it has to run before a new test and checkHitCode after the last line.
 */
#include "scene/view/viewport_window.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

// Clipping bounds stay this far inside an exclusive edge, so that the last
// pixel of a clipped line still lies within it.
constexpr double EDGE_INSET = 1e-3;

// Floor, unlike a plain cast, sends -0.5 to pixel -1 rather than 0. The clamp comes first because
// converting a double beyond int's range is undefined.
int toPixel(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9))); }

double distanceToSegment(double px, double py, const Point3& a, const Point3& b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of no length gives t = 0, so the result is the distance to its one point; markers
  // and the circle test rely on this.
  double t = len2 > 0.0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Liang-Barsky: cuts the segment a-b to the box [x0, x1] x [y0, y1]; false
// when nothing of it lies inside.
bool clipToBox(Point3& a, Point3& b, double x0, double y0, double x1, double y1) {
  // Most lines of a drawing lie inside the box and keep their ends exactly.
  if (a.x >= x0 && a.x <= x1 && b.x >= x0 && b.x <= x1 && a.y >= y0 && a.y <= y1 && b.y >= y0 && b.y <= y1)
    return true;
  // Each side moves the entry t0 up or the exit t1 down. For x from -10 to 10 against x0 = 0, p is
  // -20 and q is -10, so t0 becomes 0.5 and the line starts at x = 0.
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // A line parallel to this side is either wholly beyond it or never cut by it, and there is
    // nothing to divide by.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const Point3 start = a;
  a = Point3(static_cast<float>(start.x + t0 * dx), static_cast<float>(start.y + t0 * dy), a.z);
  b = Point3(static_cast<float>(start.x + t1 * dx), static_cast<float>(start.y + t1 * dy), b.z);
  return true;
}

bool finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// Channels are clamped and then rounded to the nearest step: 0.6 gives 153, and 1.5 gives 255.
platform::Colour surfaceColour(const Point3& c) {
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return platform::rgb(channel(c.x), channel(c.y), channel(c.z));
}

ViewportWindow::ViewportWindow(const ViewportCamera& camera, platform::Surface& surface)
    : camera_(&camera), surface_(&surface) {}

void ViewportWindow::setColor(int which, float r, float g, float b) {
  (which == FILL_COLOR ? fillColour_ : lineColour_) = Point3(r, g, b);
  // The pen follows the line colour alone, so setting the fill colour leaves it as it was.
  pen_ = surfaceColour(lineColour_);
}

bool ViewportWindow::transPoint(const Point3& p, IPoint3& out) {
  Point3 w;
  // On failure out is left untouched, so callers must check the result before reading it.
  if (!camera_->project(p * tm_, w) || !finite(w)) return false;
  out = {toPixel(w.x), toPixel(w.y), static_cast<int>(std::lround(std::clamp<double>(w.z, -1e9, 1e9)))};
  return true;
}

void ViewportWindow::setClipRect(const GwRect* r) {
  clipped_ = r != nullptr;
  if (r) clip_ = *r;
}

void ViewportWindow::polyline(int count, const Point3* points, bool closed) {
  if (!points || count < 1) return;
  if (count == 1) {
    segment(points[0], points[0]);
    return;
  }
  // Each corner is taken into camera space once, not once per line it ends.
  const Point3 first = toCamera(points[0]);
  Point3 from = first;
  for (int i = 1; i < count; ++i) {
    const Point3 to = toCamera(points[i]);
    cameraSegment(from, to);
    from = to;
  }
  // With two points the closing line would only run back over the first one.
  if (closed && count > 2) cameraSegment(from, first);
}

void ViewportWindow::marker(const Point3& p) {
  Point3 w;
  if (!camera_->project(p * tm_, w) || !finite(w)) return;
  if (picking_) {
    // A marker is picked as a line of no length at its middle pixel, not by the five pixels it
    // draws.
    hitWindowLine(w, w);
    return;
  }
  const int x = toPixel(w.x), y = toPixel(w.y);
  const platform::Colour colour = pen_;
  const int offsets[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& o : offsets) {
    const int px = x + o[0], py = y + o[1];
    // The clip rectangle includes its right and bottom pixels.
    if (clipped_ && (px < clip_.left || px > clip_.right || py < clip_.top || py > clip_.bottom)) continue;
    surface_->setPixel(px, py, colour);
  }
}

void ViewportWindow::segment(const Point3& a, const Point3& b) { cameraSegment(toCamera(a), toCamera(b)); }

void ViewportWindow::cameraSegment(Point3 ca, Point3 cb) {
  if (camera_->perspective()) {
    // Lines are cut where they pass behind the near depth.
    const float n = camera_->nearDepth();
    // The negated comparison counts a NaN depth as behind.
    const bool aBehind = !(ca.z >= n), bBehind = !(cb.z >= n);
    if (aBehind && bBehind) {
      // A part that cannot be seen cannot be held by the region, so a test for wholly enclosed
      // objects must fail.
      if (picking_) leftRegion_ = true;
      return;
    }
    if (aBehind || bBehind) {
      if (picking_) leftRegion_ = true;
      Point3& behind = aBehind ? ca : cb;
      const Point3& front = aBehind ? cb : ca;
      // With n = 0.1, front at depth 5 and behind at -5, t is -4.9 / -10 = 0.49 of the way from
      // front to behind.
      const float t = (n - front.z) / (behind.z - front.z);
      behind = front + (behind - front) * t;
      // Rounding could leave the cut point just short of the near depth, and cameraToWindow would
      // then drop the whole line.
      behind.z = n;
    }
  }
  Point3 wa, wb;
  if (!camera_->cameraToWindow(ca, wa) || !camera_->cameraToWindow(cb, wb) || !finite(wa) || !finite(wb)) return;
  if (picking_)
    hitWindowLine(wa, wb);
  else
    drawWindowLine(wa, wb);
}

void ViewportWindow::drawWindowLine(Point3 a, Point3 b) {
  double x0 = 0.0, y0 = 0.0, x1 = surface_->width(), y1 = surface_->height();
  if (clipped_) {
    x0 = std::max(x0, double(clip_.left));
    y0 = std::max(y0, double(clip_.top));
    // The inclusive right pixel becomes an exclusive bound: 99 turns into 100, matching how the
    // surface's width is used.
    x1 = std::min(x1, double(clip_.right) + 1.0);
    y1 = std::min(y1, double(clip_.bottom) + 1.0);
  }
  if (x0 >= x1 || y0 >= y1) return;
  if (!clipToBox(a, b, x0, y0, x1 - EDGE_INSET, y1 - EDGE_INSET)) return;
  const int ax = toPixel(a.x), ay = toPixel(a.y), bx = toPixel(b.x), by = toPixel(b.y);
  surface_->selectPen(pen_);
  surface_->moveTo(ax, ay);
  surface_->lineTo(bx, by);
  // The end pixel is set on its own, so it shows whether or not lineTo covers it, even for a line
  // of no length.
  surface_->setPixel(bx, by, pen_);
}

void ViewportWindow::setHitRegion(const HitRegion* hr) {
  picking_ = hr != nullptr;
  if (hr) {
    region_ = *hr;
    limits_ |= GW_PICK;
  } else {
    limits_ &= ~GW_PICK;
  }
}

void ViewportWindow::clearHitCode() {
  touched_ = leftRegion_ = false;
  // The largest DWORD means no hit yet, since recordHit keeps the smaller value.
  hitDistance_ = 0xFFFFFFFFu;
}

bool ViewportWindow::checkHitCode() {
  // Enclosure matters only for a region with an area and without crossing; a point region needs
  // just a touch.
  const bool whole = region_.type != POINT_RGN && !region_.crossing;
  return whole ? touched_ && !leftRegion_ : touched_;
}

void ViewportWindow::recordHit(double distance) {
  touched_ = true;
  hitDistance_ = std::min(hitDistance_, static_cast<DWORD>(std::lround(std::min(distance, 4e9))));
}

void ViewportWindow::hitWindowLine(const Point3& from, const Point3& to) {
  // Lines are tested as they are drawn, between the middles of their end
  // pixels; region coordinates name pixels too.
  auto middle = [](const Point3& p) { return Point3(toPixel(p.x) + 0.5f, toPixel(p.y) + 0.5f, p.z); };
  // An end at x = 12.9 is tested at 12.5, the middle of pixel 12.
  const Point3 a = middle(from), b = middle(to);
  switch (region_.type) {
    case RECT_RGN: {
      const double x0 = region_.left, y0 = region_.top;
      const double x1 = region_.right + 1.0 - EDGE_INSET, y1 = region_.bottom + 1.0 - EDGE_INSET;
      auto inside = [&](const Point3& p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
      // The distance is taken to the rectangle's middle, so lines passing nearer to it rank first.
      const double d = distanceToSegment((x0 + x1) * 0.5, (y0 + y1) * 0.5, a, b);
      if (inside(a) && inside(b)) {
        recordHit(d);
        return;
      }
      Point3 ca = a, cb = b;
      // Both ends may lie outside while the line still passes through, which only the cut can
      // tell; it works on copies because it moves the ends.
      if (region_.crossing && clipToBox(ca, cb, x0, y0, x1, y1))
        recordHit(d);
      else
        leftRegion_ = true;
      return;
    }
    case CIRCLE_RGN: {
      const double cx = region_.centre.x + 0.5, cy = region_.centre.y + 0.5, r = region_.radius;
      const double d = distanceToSegment(cx, cy, a, b);
      // A disc is convex, so two ends within the radius mean the whole line is.
      const bool inside = distanceToSegment(cx, cy, a, a) <= r && distanceToSegment(cx, cy, b, b) <= r;
      if (inside || (region_.crossing && d <= r))
        recordHit(d);
      else
        leftRegion_ = true;
      return;
    }
    default: {
      const double d = distanceToSegment(region_.pt.x + 0.5, region_.pt.y + 0.5, a, b);
      // A miss need not set leftRegion_ here, as checkHitCode ignores it for point regions.
      if (d <= region_.epsilon) recordHit(d);
      return;
    }
  }
}

}  // namespace scene
