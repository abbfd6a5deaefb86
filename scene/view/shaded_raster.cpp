#include "scene/view/shaded_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/view/viewport_window.h"

namespace scene {

namespace {

// Window positions are snapped to sixteenths of a pixel, so that coverage is
// decided exactly, in integers, and two faces sharing an edge agree on it.
constexpr int SUBPIXEL_BITS = 4;
constexpr int SUBPIXEL = 1 << SUBPIXEL_BITS;
// Corners farther than this from the window's middle, in pixels, are cut
// away first, so that snapped positions and their products stay in range.
constexpr float GUARD_BAND = float(1 << 20);

constexpr uint8_t OUT_NEAR = 1, OUT_LEFT = 2, OUT_RIGHT = 4, OUT_TOP = 8, OUT_BOTTOM = 16;
constexpr int CLIP_PLANES = 5;
// A face cut by every plane has at most this many corners.
constexpr int MAX_CLIPPED = 3 + CLIP_PLANES;

constexpr float FAR_KEY = -std::numeric_limits<float>::infinity();

int64_t floorDiv(int64_t v) { return v >> SUBPIXEL_BITS; }
int64_t ceilDiv(int64_t v) { return -((-v) >> SUBPIXEL_BITS); }

// A triangle set up for filling: the pixels of its bounding box, each edge's
// function at the first pixel's centre and its steps, and what marks a pixel
// as part of a drawn edge.
struct Setup {
  int x0, y0, x1, y1;
  int64_t e[3], stepX[3], stepY[3];
  int64_t edgeBelow[3];  // an edge pixel's function lies below this
  float key, keyX, keyY;
  bool anyEdge;
};

// Edge i runs from corner i to corner i + 1; a pixel's weight for corner i
// is the function of the edge facing it. False when no pixel centre of the
// window lies inside.
bool setUp(ShadedRaster::Corner a, ShadedRaster::Corner b, ShadedRaster::Corner c, DWORD edges, int width,
           int height, Setup& s) {
  int64_t area = int64_t(b.x - a.x) * (c.y - a.y) - int64_t(b.y - a.y) * (c.x - a.x);
  if (area == 0) return false;
  if (area < 0) {
    // The edges run the other way round: a-c is the old c-a, c-b the old b-c, b-a the old a-b.
    std::swap(b, c);
    area = -area;
    edges = (edges & EDGE_B) | (edges & EDGE_A ? EDGE_C : 0) | (edges & EDGE_C ? EDGE_A : 0);
  }
  const int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  const int64_t half = SUBPIXEL / 2;
  s.x0 = int(std::max<int64_t>(0, ceilDiv(minX - half)));
  s.x1 = int(std::min<int64_t>(width - 1, floorDiv(maxX - half)));
  s.y0 = int(std::max<int64_t>(0, ceilDiv(minY - half)));
  s.y1 = int(std::min<int64_t>(height - 1, floorDiv(maxY - half)));
  if (s.x0 > s.x1 || s.y0 > s.y1) return false;
  const ShadedRaster::Corner p[3] = {a, b, c};
  const int64_t sx = int64_t(s.x0) * SUBPIXEL + half, sy = int64_t(s.y0) * SUBPIXEL + half;
  s.anyEdge = false;
  double keyAt = 0, keyX = 0, keyY = 0;
  for (int i = 0; i < 3; ++i) {
    const ShadedRaster::Corner& from = p[i];
    const ShadedRaster::Corner& to = p[(i + 1) % 3];
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    // A centre on the edge belongs to the face on one side only: the side
    // this rule picks for an edge is the other side for the edge reversed.
    const bool owns = dy < 0 || (dy == 0 && dx > 0);
    s.e[i] = dx * (sy - from.y) - dy * (sx - from.x) - (owns ? 0 : 1);
    s.stepX[i] = -dy * SUBPIXEL;
    s.stepY[i] = dx * SUBPIXEL;
    const bool drawn = edges & (EDGE_A << i);
    s.anyEdge |= drawn;
    s.edgeBelow[i] = drawn ? int64_t(EDGE_HALF_WIDTH * SUBPIXEL * std::sqrt(double(dx * dx + dy * dy)))
                           : std::numeric_limits<int64_t>::min();
    // Edge i weighs the corner opposite it.
    const double k = p[(i + 2) % 3].key / double(area);
    keyAt += double(s.e[i]) * k;
    keyX += double(s.stepX[i]) * k;
    keyY += double(s.stepY[i]) * k;
  }
  s.key = float(keyAt);
  s.keyX = float(keyX);
  s.keyY = float(keyY);
  return true;
}

void fill(const Setup& s, platform::Colour colour, platform::Colour edgeColour, platform::Colour* pixels, float* depth,
          int stride) {
  int64_t row[3] = {s.e[0], s.e[1], s.e[2]};
  double rowKey = s.key;
  for (int y = s.y0; y <= s.y1; ++y) {
    int64_t e0 = row[0], e1 = row[1], e2 = row[2];
    float key = float(rowKey);
    const size_t base = size_t(y) * stride;
    for (int x = s.x0; x <= s.x1; ++x) {
      if ((e0 | e1 | e2) >= 0 && key > depth[base + x]) {
        depth[base + x] = key;
        const bool onEdge = s.anyEdge && (e0 < s.edgeBelow[0] || e1 < s.edgeBelow[1] || e2 < s.edgeBelow[2]);
        pixels[base + x] = onEdge ? edgeColour : colour;
      }
      e0 += s.stepX[0];
      e1 += s.stepX[1];
      e2 += s.stepX[2];
      key += s.keyX;
    }
    for (int i = 0; i < 3; ++i) row[i] += s.stepY[i];
    rowKey += s.keyY;
  }
}

// The plane as a x + b y + c z + d >= 0 on the inside.
struct Plane {
  float a, b, c, d;
  float at(const Point3& p) const { return a * p.x + b * p.y + c * p.z + d; }
};

}  // namespace

void ShadedRaster::begin(platform::Surface& surface, const ViewportCamera& camera) {
  surface_ = &surface;
  camera_ = &camera;
  depth_.assign(size_t(surface.width()) * surface.height(), FAR_KEY);
  perspective_ = camera.perspective();
  focal_ = camera.focalLength();
  scale_ = camera.orthoScale();
  nearDepth_ = camera.nearDepth();
  middleX_ = camera.width() * 0.5f;
  middleY_ = camera.height() * 0.5f;
  light_ = KEY_LIGHT / KEY_LIGHT.Length();
}

uint8_t ShadedRaster::outcode(const Point3& c) const {
  float x = c.x, y = c.y;
  if (perspective_) {
    if (!(c.z >= nearDepth_)) return OUT_NEAR;
    x *= focal_ / c.z;
    y *= focal_ / c.z;
  } else {
    x /= scale_;
    y /= scale_;
  }
  return (x < -GUARD_BAND ? OUT_LEFT : 0) | (x > GUARD_BAND ? OUT_RIGHT : 0) | (y > GUARD_BAND ? OUT_TOP : 0) |
         (y < -GUARD_BAND ? OUT_BOTTOM : 0);
}

ShadedRaster::Corner ShadedRaster::project(const Point3& c) const {
  const float f = perspective_ ? focal_ / c.z : 1.0f / scale_;
  const float x = middleX_ + c.x * f, y = middleY_ - c.y * f;
  return {int32_t(std::floor(x * SUBPIXEL + 0.5f)), int32_t(std::floor(y * SUBPIXEL + 0.5f)),
          perspective_ ? 1.0f / c.z : -c.z};
}

void ShadedRaster::drawMesh(const Mesh& mesh, const Matrix3& tm, const ShadeStyle& style) {
  if (!surface_ || !camera_) return;
  // The mesh's coordinates straight to camera space: tm, then the camera's frame.
  const Point3 right = camera_->right(), up = camera_->up(), forward = camera_->forward(), eye = camera_->eye();
  const Matrix3 view(Point3(right.x, up.x, forward.x), Point3(right.y, up.y, forward.y),
                     Point3(right.z, up.z, forward.z),
                     Point3(-DotProd(eye, right), -DotProd(eye, up), -DotProd(eye, forward)));
  const Matrix3 toCamera = tm * view;
  const Point3 r0 = toCamera.GetRow(0), r1 = toCamera.GetRow(1), r2 = toCamera.GetRow(2);
  handed_ = DotProd(CrossProd(r0, r1), r2) < 0 ? -1.0f : 1.0f;

  for (int level = 0; level < 256; ++level) {
    const float light = AMBIENT_LIGHT + (1.0f - AMBIENT_LIGHT) * (level / 255.0f);
    const Point3 front = style.colour * light;
    ramp_[0][level] = surfaceColour(front);
    ramp_[1][level] = surfaceColour(Point3(front.x * BACK_FACE_TINT.x, front.y * BACK_FACE_TINT.y,
                                           front.z * BACK_FACE_TINT.z));
  }
  edgeColour_ = surfaceColour(style.edgeColour);

  const size_t n = mesh.verts.size();
  camera_corners_.resize(n);
  corners_.resize(n);
  outcodes_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Point3 c = mesh.verts[i] * toCamera;
    camera_corners_[i] = c;
    outcodes_[i] = outcode(c);
    if (!outcodes_[i]) corners_[i] = project(c);
  }
  for (const Face& f : mesh.faces) {
    if (f.v[0] >= n || f.v[1] >= n || f.v[2] >= n) continue;
    drawFace(f.v[0], f.v[1], f.v[2], style.edges ? f.flags & EDGE_ALL : 0);
  }
}

platform::Colour ShadedRaster::faceColour(const Point3& a, const Point3& b, const Point3& c) const {
  const Point3 normal = CrossProd(b - a, c - a) * handed_;
  const float length = normal.Length();
  // The eye is camera space's origin in perspective; otherwise it looks along +z.
  const bool back = perspective_ ? DotProd(normal, a) > 0 : normal.z > 0;
  const float cosine = length > 0 ? DotProd(normal, light_) / length * (back ? -1.0f : 1.0f) : 0.0f;
  const int level = int(std::clamp(cosine, 0.0f, 1.0f) * 255.0f + 0.5f);
  return ramp_[back ? 1 : 0][level];
}

void ShadedRaster::drawFace(DWORD a, DWORD b, DWORD c, DWORD edges) {
  const uint8_t oa = outcodes_[a], ob = outcodes_[b], oc = outcodes_[c];
  if (oa & ob & oc) return;
  if (oa | ob | oc) {
    const Point3 corners[3] = {camera_corners_[a], camera_corners_[b], camera_corners_[c]};
    drawClipped(corners, edges);
    return;
  }
  Setup s;
  if (!setUp(corners_[a], corners_[b], corners_[c], edges, surface_->width(), surface_->height(), s)) return;
  const platform::Colour colour = faceColour(camera_corners_[a], camera_corners_[b], camera_corners_[c]);
  fill(s, colour, edgeColour_, surface_->pixels(), depth_.data(), surface_->stride());
}

void ShadedRaster::drawClipped(const Point3 (&corners)[3], DWORD edges) {
  // The near depth only limits the perspective view.
  const float g = GUARD_BAND, f = perspective_ ? focal_ : 1.0f, side = perspective_ ? 0.0f : g * scale_;
  const float reach = perspective_ ? g : 0.0f;
  const Plane planes[CLIP_PLANES] = {{f, 0, reach, side}, {-f, 0, reach, side}, {0, -f, reach, side},
                                     {0, f, reach, side}, {0, 0, 1, -nearDepth_}};
  const int planeCount = perspective_ ? CLIP_PLANES : CLIP_PLANES - 1;
  // Each corner with whether the edge from it to the next one is drawn.
  Point3 poly[MAX_CLIPPED], next[MAX_CLIPPED];
  bool drawn[MAX_CLIPPED], nextDrawn[MAX_CLIPPED];
  int count = 3;
  for (int i = 0; i < 3; ++i) {
    poly[i] = corners[i];
    drawn[i] = edges & (EDGE_A << i);
  }
  for (int p = 0; p < planeCount; ++p) {
    const Plane& plane = planes[p];
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const Point3& from = poly[i];
      const Point3& to = poly[(i + 1) % count];
      const float df = plane.at(from), dt = plane.at(to);
      const bool fromIn = df >= 0, toIn = dt >= 0;
      if (fromIn) {
        next[kept] = from;
        nextDrawn[kept++] = drawn[i];
      }
      if (fromIn != toIn) {
        // The cut runs along the plane after leaving, along the edge after entering.
        next[kept] = from + (to - from) * (df / (df - dt));
        nextDrawn[kept++] = fromIn ? false : drawn[i];
      }
    }
    count = kept;
    std::copy(next, next + kept, poly);
    std::copy(nextDrawn, nextDrawn + kept, drawn);
    if (count < 3) return;
  }
  const platform::Colour colour = faceColour(corners[0], corners[1], corners[2]);
  Corner window[MAX_CLIPPED];
  for (int i = 0; i < count; ++i) window[i] = project(poly[i]);
  for (int i = 1; i + 1 < count; ++i) {
    const DWORD fan = (i == 1 && drawn[0] ? EDGE_A : 0) | (drawn[i] ? EDGE_B : 0) |
                      (i + 2 == count && drawn[count - 1] ? EDGE_C : 0);
    Setup s;
    if (setUp(window[0], window[i], window[i + 1], fan, surface_->width(), surface_->height(), s))
      fill(s, colour, edgeColour_, surface_->pixels(), depth_.data(), surface_->stride());
  }
}

}  // namespace scene
