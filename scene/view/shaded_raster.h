#pragma once
// Meshes drawn as flat-shaded triangles into a viewport's memory surface,
// with a depth buffer so that the nearest face shows at every pixel. Each
// face is lit by a key light above and to the left of the viewer, by the
// angle of its normal; faces seen from behind get a darker tint. A mesh's
// visible edges may be drawn over its faces, as part of the faces that own
// those pixels, so they never fight the faces for depth.
//
// A pixel is covered when its centre lies inside a triangle; a centre on an
// edge shared by two triangles goes to exactly one of them, so a closed mesh
// shows no gaps. The buffers grow to the largest frame and mesh seen and are
// then reused.
#include <cstdint>
#include <vector>

#include "host/matrix3.h"
#include "host/mesh.h"
#include "platform/surface.h"
#include "scene/view/viewport_camera.h"

namespace scene {

// The key light in camera space (x right, y up, z into the scene): the
// direction from a surface towards the light.
constexpr Point3 KEY_LIGHT{-0.4f, 0.6f, -0.7f};
// How a face's colour is lit: this much always, the rest by the cosine of
// the angle between its normal and the light.
constexpr float AMBIENT_LIGHT = 0.25f;
// A back face's colour is its own lit colour times this.
constexpr Point3 BACK_FACE_TINT{0.5f, 0.36f, 0.36f};
// Half the width of an edge drawn over the faces, in pixels.
constexpr float EDGE_HALF_WIDTH = 0.55f;

struct ShadeStyle {
  Point3 colour;  // a face lit straight on, 0 to 1 a channel
  bool edges = false;
  Point3 edgeColour{0, 0, 0};
};

class ShadedRaster {
 public:
  // Starts a frame on the surface seen through the camera: every pixel's
  // depth as far as can be, its colour kept. Both must outlive the frame.
  void begin(platform::Surface& surface, const ViewportCamera& camera);
  // The mesh in the coordinates tm takes to the world, over what the frame holds.
  void drawMesh(const Mesh& mesh, const Matrix3& tm, const ShadeStyle& style);

  // A vertex in the window: position in sixteenths of a pixel, and its depth
  // key, larger nearer (1 / depth in perspective, -depth otherwise).
  struct Corner {
    int32_t x, y;
    float key;
  };

 private:
  // The planes clipping cuts a face to that a camera-space point lies
  // outside: the near depth, and the guard band around the window.
  uint8_t outcode(const Point3& c) const;
  Corner project(const Point3& c) const;
  void drawFace(DWORD a, DWORD b, DWORD c, DWORD edges);
  // A face with a corner outside those planes, cut to them and drawn as a fan.
  void drawClipped(const Point3 (&corners)[3], DWORD edges);
  // The lit colour of a face from its camera-space corners.
  platform::Colour faceColour(const Point3& a, const Point3& b, const Point3& c) const;

  platform::Surface* surface_ = nullptr;
  const ViewportCamera* camera_ = nullptr;
  std::vector<float> depth_;
  // The mesh being drawn: its corners in camera space and in the window.
  std::vector<Point3> camera_corners_;
  std::vector<Corner> corners_;
  std::vector<uint8_t> outcodes_;
  // Lit colours by light level (0 to 255), front faces then back faces.
  platform::Colour ramp_[2][256] = {};
  platform::Colour edgeColour_ = 0;
  // The camera's frame: whether it is a perspective view, its focal length
  // or scale, the window's middle, and the handedness of the mesh's
  // coordinates seen in camera space (normals turn with it).
  bool perspective_ = false;
  float focal_ = 1, scale_ = 1, nearDepth_ = 0, middleX_ = 0, middleY_ = 0, handed_ = 1;
  Point3 light_;
};

}  // namespace scene
