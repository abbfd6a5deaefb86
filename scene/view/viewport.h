#pragma once
// A scene viewport as objects see it: a camera, the memory surface the view
// is drawn into (a widget shows it by copying the pixels), the graphics window
// drawing there, and the construction plane on which new objects are placed.
#include "host/gfx.h"
#include "platform/surface.h"
#include "scene/view/shaded_raster.h"
#include "scene/view/viewport_camera.h"
#include "scene/view/viewport_window.h"

namespace scene {

// Objects that keep their size on screen are modelled twelve units across
// (they scale by size / 12): at this size one of their units covers 40 pixels,
// so the skeleton icon, 1.3 units across, shows about 52 pixels wide.
constexpr float NON_SCALING_OBJECT_SIZE = 480.0f;

class Viewport : public ViewExp {
 public:
  Viewport(int width, int height, ViewType type = ViewType::User);
  Viewport(const Viewport&) = delete;
  Viewport& operator=(const Viewport&) = delete;

  ViewportCamera& camera() { return camera_; }
  const ViewportCamera& camera() const { return camera_; }
  platform::Surface& surface() { return surface_; }
  ViewportWindow& window() { return window_; }
  // A new surface of that size (black) and the camera's window with it.
  void resize(int width, int height);

  // Meshes as wireframe (the default) or shaded, with their edges over the
  // faces when edgesOnShaded is set too.
  bool shaded() const { return shaded_; }
  void setShaded(bool on) { shaded_ = on; }
  bool edgesOnShaded() const { return edgesOnShaded_; }
  void setEdgesOnShaded(bool on) { edgesOnShaded_ = on; }
  ShadedRaster& raster() { return raster_; }

  // The construction plane passes through the world origin: the world XY
  // plane in the top and user views, the view plane (XZ, YZ) in the front
  // and left views. Its unit normal.
  Point3 constructionPlaneNormal() const;

  GraphicsWindow* getGW() override { return &window_; }
  // The point of the construction plane under the middle of the pixel. A
  // ray that misses the plane ahead of the eye (the user view looking at or
  // above the horizon) gives the point at the target's depth instead, so a
  // new object still lands in view.
  Point3 GetPointOnCP(const IPoint2& ps) override;
  float GetScreenScaleFactor(const Point3& worldPoint) override { return camera_.worldPerPixel(worldPoint); }
  float NonScalingObjectSize() override { return NON_SCALING_OBJECT_SIZE; }

 private:
  ViewportCamera camera_;
  platform::Surface surface_;
  ViewportWindow window_;
  bool shaded_ = false, edgesOnShaded_ = false;
  ShadedRaster raster_;
};

}  // namespace scene
