#pragma once
// A viewport that records what an object asks of its graphics window: the
// state of the window at every line drawn, materials, hit regions. Points
// project with the current transform straight onto the window, x to x and y
// to -y.
#include <vector>

#include "host/gfx.h"

struct DrawnLine {
  DWORD limits;
  Point3 colour;
  Matrix3 tm;
};

class RecordingWindow : public GraphicsWindow {
 public:
  void setTransform(const Matrix3& m) override { tm = m; }
  Matrix3 getTransform() override { return tm; }
  DWORD getRndLimits() override { return limits; }
  void setRndLimits(DWORD l) override { limits = l; }
  void setColor(int which, float r, float g, float b) override {
    if (which == LINE_COLOR) colour = Point3(r, g, b);
  }
  Point3 getColor(int which) override { return colour; }
  void setMaterial(const Material& m) override { materials.push_back(m); }
  int getWinSizeX() override { return 640; }
  int getWinSizeY() override { return 480; }
  bool transPoint(const Point3& p, IPoint3& out) override {
    const Point3 w = p * tm;
    out = {static_cast<int>(w.x), static_cast<int>(-w.y), static_cast<int>(w.z)};
    return true;
  }
  void setClipRect(const GwRect*) override {}
  void polyline(int, const Point3*, bool) override { lines.push_back({limits, colour, tm}); }
  void marker(const Point3&) override {}
  void setHitRegion(const HitRegion* hr) override {
    if (hr) regions.push_back(*hr);
  }
  void clearHitCode() override {}
  bool checkHitCode() override { return answer; }
  DWORD getHitDistance() override { return 0; }

  Matrix3 tm{true};
  DWORD limits = GW_WIREFRAME;
  Point3 colour{0.1f, 0.2f, 0.3f};
  bool answer = false;
  std::vector<DrawnLine> lines;
  std::vector<Material> materials;
  std::vector<HitRegion> regions;
};

// Places on the plane z = 0 at (x, -y), with a fixed screen scale.
class RecordingViewport : public ViewExp {
 public:
  GraphicsWindow* getGW() override { return &gw; }
  Point3 GetPointOnCP(const IPoint2& ps) override { return Point3(float(ps.x), float(-ps.y), 0.0f); }
  float GetScreenScaleFactor(const Point3& worldPoint) override {
    scaleAskedAt.push_back(worldPoint);
    return screenScale;
  }
  float NonScalingObjectSize() override { return objectSize; }

  RecordingWindow gw;
  float screenScale = 0.5f;
  float objectSize = 24.0f;
  std::vector<Point3> scaleAskedAt;
};
