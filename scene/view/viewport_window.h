#pragma once
// The graphics window of a scene viewport: projects through its camera,
// draws one-pixel lines into a memory surface in the line colour, and, while
// a hit region is set, draws nothing and records instead whether the lines
// touch the region and how near they come.
#include "host/gfx.h"
#include "platform/surface.h"
#include "scene/view/viewport_camera.h"

namespace scene {

// A colour of the window (0 to 1 a channel) as a surface pixel.
platform::Colour surfaceColour(const Point3& c);

class ViewportWindow : public GraphicsWindow {
 public:
  // Both must outlive the window; the surface may be swapped with setSurface.
  ViewportWindow(const ViewportCamera& camera, platform::Surface& surface);
  void setSurface(platform::Surface& surface) { surface_ = &surface; }

  void setTransform(const Matrix3& m) override { tm_ = m; }
  Matrix3 getTransform() override { return tm_; }
  DWORD getRndLimits() override { return limits_; }
  void setRndLimits(DWORD limits) override { limits_ = limits; }
  void setColor(int which, float r, float g, float b) override;
  Point3 getColor(int which) override { return which == FILL_COLOR ? fillColour_ : lineColour_; }
  // Lines only: a material changes nothing of how they look.
  void setMaterial(const Material& m) override {}
  int getWinSizeX() override { return surface_->width(); }
  int getWinSizeY() override { return surface_->height(); }

  bool transPoint(const Point3& p, IPoint3& out) override;

  void setClipRect(const GwRect* r) override;
  void polyline(int count, const Point3* points, bool closed) override;
  // A plus sign of five pixels.
  void marker(const Point3& p) override;

  // Setting a region also sets GW_PICK in the rendering limits; none clears
  // both. The hit code is left as it is.
  void setHitRegion(const HitRegion* hr) override;
  void clearHitCode() override;
  // Crossing regions and points: whether any line touched the region. Regions
  // that must hold the object wholly: whether some line lay inside and none
  // left the region (or the view).
  bool checkHitCode() override;
  // The least distance, in pixels, of a touching line from the mouse point
  // (or from the region's middle); 0xFFFFFFFF when nothing was hit.
  DWORD getHitDistance() override { return hitDistance_; }

 private:
  // A line between two points of the current transform's coordinates, and
  // between two points already in camera space.
  void segment(const Point3& a, const Point3& b);
  void cameraSegment(Point3 ca, Point3 cb);
  Point3 toCamera(const Point3& p) const { return camera_->toCamera(p * tm_); }
  void drawWindowLine(Point3 a, Point3 b);
  void hitWindowLine(const Point3& a, const Point3& b);
  void recordHit(double distance);

  const ViewportCamera* camera_;
  platform::Surface* surface_;
  Matrix3 tm_{true};
  DWORD limits_ = GW_WIREFRAME;
  Point3 lineColour_{1, 1, 1}, fillColour_{0.5f, 0.5f, 0.5f};
  platform::Colour pen_ = platform::rgb(255, 255, 255);
  bool clipped_ = false;
  GwRect clip_;

  bool picking_ = false;
  HitRegion region_;
  bool touched_ = false, leftRegion_ = false;
  DWORD hitDistance_ = 0xFFFFFFFFu;
};

}  // namespace scene
