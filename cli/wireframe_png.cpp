/*
 * Draws a mesh's flagged edges into an RGB buffer and passes it on to be written as a PNG.
 * SideView fits the mesh's x and z extents to the picture and turns points into pixels, Raster
 * joins those pixels with lines, and writeWireframePng walks the faces and feeds one to the other.
 * Depth is dropped, so far edges show through near ones.
 */
#include "cli/wireframe_png.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cli/png_file.h"

namespace cli {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb BACKGROUND{250, 250, 247};
constexpr Rgb EDGE{30, 60, 120};

class Raster {
 public:
  Raster(int w, int h) : w_(w), h_(h), pixels_(size_t(w) * h * 3) {
    for (size_t i = 0; i < pixels_.size(); i += 3) {
      pixels_[i] = BACKGROUND.r;
      pixels_[i + 1] = BACKGROUND.g;
      pixels_[i + 2] = BACKGROUND.b;
    }
  }

  // Bresenham's line; pixels outside the picture are skipped.
  void line(int x0, int y0, int x1, int y1, Rgb c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      plot(x0, y0, c);
      if (x0 == x1 && y0 == y1) return;
      // Both tests use the error from before either step, so one pass can move diagonally: (0,0)
      // to (2,1) plots (0,0), (1,1), (2,1).
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }

  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  void plot(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = pixels_.data() + (size_t(y) * w_ + x) * 3;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }

  int w_, h_;
  std::vector<uint8_t> pixels_;
};

// Maps x and z into the picture, the mesh's box centred with a margin and
// both axes at one scale.
class SideView {
 public:
  SideView(const Mesh& mesh, int w, int h) {
    const Box3 box = mesh.getBoundingBox();
    // The floor keeps a flat or single-point mesh from dividing by zero.
    const float sizeX = std::max(box.pmax.x - box.pmin.x, 1e-6f), sizeZ = std::max(box.pmax.z - box.pmin.z, 1e-6f);
    // The tighter direction sets the scale: a 10 by 10 mesh in a 200 by 100 picture gets 0.9 * 10
    // = 9 pixels a unit.
    scale_ = 0.9f * std::min(w / sizeX, h / sizeZ);
    cx_ = (box.pmin.x + box.pmax.x) * 0.5f;
    cz_ = (box.pmin.z + box.pmax.z) * 0.5f;
    w_ = w;
    h_ = h;
  }
  int u(const Point3& p) const { return static_cast<int>(w_ * 0.5f + (p.x - cx_) * scale_); }
  // Picture rows count downwards while z points up, hence the minus.
  int v(const Point3& p) const { return static_cast<int>(h_ * 0.5f - (p.z - cz_) * scale_); }

 private:
  float scale_, cx_, cz_;
  int w_, h_;
};

}  // namespace

std::string writeWireframePng(const std::string& path, const Mesh& mesh, int width, int height) {
  Raster raster(width, height);
  const SideView view(mesh, width, height);
  const int n = mesh.getNumVerts();
  for (const Face& f : mesh.faces) {
    for (int e = 0; e < 3; ++e) {
      if (!(f.flags & (EDGE_A << e))) continue;
      const DWORD a = f.v[e], b = f.v[(e + 1) % 3];
      // An edge with an index outside the vertex array is skipped.
      if (a >= DWORD(n) || b >= DWORD(n)) continue;
      const Point3 &p = mesh.verts[a], &q = mesh.verts[b];
      raster.line(view.u(p), view.v(p), view.u(q), view.v(q), EDGE);
    }
  }
  return writeRgbPng(path, raster.pixels(), width, height);
}

}  // namespace cli
