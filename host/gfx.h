#pragma once
// Viewport drawing as objects see it: a graphics window that projects points
// given in the coordinates of its current transform, draws lines in its line
// colour, and tests hits against a hit region; the viewport (ViewExp) that
// owns it; materials; hit regions and snapping.
#include "host/box3.h"
#include "host/matrix3.h"
#include "host/point3.h"
#include "host/types.h"

struct IPoint2 {
  int x = 0, y = 0;
};
// A projected point: x, y in window pixels (y down), z the depth (larger is farther).
struct IPoint3 {
  int x = 0, y = 0, z = 0;
};

// Rendering limits, a word of flags.
constexpr DWORD GW_WIREFRAME = 0x1;
constexpr DWORD GW_ILLUM = 0x2;
constexpr DWORD GW_FLAT = 0x4;
constexpr DWORD GW_SPECULAR = 0x8;
constexpr DWORD GW_TEXTURE = 0x10;
constexpr DWORD GW_Z_BUFFER = 0x20;
constexpr DWORD GW_POLY_EDGES = 0x80;
constexpr DWORD GW_BACKCULL = 0x100;
constexpr DWORD GW_PICK = 0x1000;  // set while the window tests hits instead of drawing

// Which colour setColor changes.
constexpr int LINE_COLOR = 0;
constexpr int FILL_COLOR = 1;

// A window rectangle, inclusive; none means the whole window.
struct GwRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class Material {
 public:
  Point3 Ka{0, 0, 0}, Kd{0, 0, 0}, Ks{0, 0, 0};
  float shininess = 0, shinStrength = 0, opacity = 1;
  DWORD shadeLimit = GW_WIREFRAME;
};

// Hit regions.
constexpr int POINT_RGN = 0x1;
constexpr int RECT_RGN = 0x2;
constexpr int CIRCLE_RGN = 0x4;
// The hit types an object's hit test receives.
constexpr int HITTYPE_POINT = 1;
constexpr int HITTYPE_BOX = 2;
constexpr int HITTYPE_CIRCLE = 3;
constexpr int HITTYPE_SOLID = 4;
// Bit of the hit flags: stop at the first hit.
constexpr int HIT_ABORTONHIT = 0x8;

struct HitRegion {
  int type = POINT_RGN;
  int crossing = 1;  // boxes and circles: touching counts (1) or only wholly inside (0)
  int epsilon = 0;   // points: pixels around the point that count as hits
  IPoint2 pt;        // POINT_RGN
  int left = 0, top = 0, right = 0, bottom = 0;  // RECT_RGN, inclusive
  IPoint2 centre;    // CIRCLE_RGN
  int radius = 0;
};
// Builds the region for a hit type from its mouse points: one for a point,
// two (corners) for a box, two (centre, a point on the edge) for a circle.
void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, const IPoint2* p);

class GraphicsWindow {
 public:
  virtual ~GraphicsWindow() = default;
  // Object-to-world transform of what is drawn next.
  virtual void setTransform(const Matrix3& m) = 0;
  virtual Matrix3 getTransform() = 0;
  virtual DWORD getRndLimits() = 0;
  virtual void setRndLimits(DWORD limits) = 0;
  virtual void setColor(int which, float r, float g, float b) = 0;
  virtual Point3 getColor(int which) = 0;
  virtual void setMaterial(const Material& m) = 0;
  virtual int getWinSizeX() = 0;
  virtual int getWinSizeY() = 0;

  // The window position of a point in the current transform's coordinates;
  // false when it lies behind the eye.
  virtual bool transPoint(const Point3& p, IPoint3& out) = 0;

  // Drawing, in the current transform's coordinates, in the line colour,
  // inside the clipping rectangle (none: the whole window).
  virtual void setClipRect(const GwRect* r) = 0;
  virtual void polyline(int count, const Point3* points, bool closed) = 0;
  virtual void marker(const Point3& p) = 0;

  // Hit testing: while a region is set, the drawing calls draw nothing and
  // record instead whether they touch the region and how near.
  virtual void setHitRegion(const HitRegion* hr) = 0;
  virtual void clearHitCode() = 0;
  virtual bool checkHitCode() = 0;
  virtual DWORD getHitDistance() = 0;
};

// What a snap looks for and the best point found so far.
struct SnapInfo {
  int strength = 8;         // pixels
  bool found = false;
  Point3 bestWorld;         // the snapped world point
  IPoint2 bestScreen;
  int bestDistance = 0x7FFFFFFF;
};

class ViewExp {
 public:
  virtual ~ViewExp() = default;
  virtual GraphicsWindow* getGW() = 0;
  // The world point under a window point on the viewport's construction plane.
  virtual Point3 GetPointOnCP(const IPoint2& ps) = 0;
  // World units per pixel at a world point (larger when zoomed out or farther).
  virtual float GetScreenScaleFactor(const Point3& worldPoint) = 0;
  // The size, in pixels, of objects that keep their size on screen.
  virtual float NonScalingObjectSize() = 0;
};

// The messages of a creation mouse procedure and its answers.
constexpr int MOUSE_ABORT = 0;
constexpr int MOUSE_POINT = 1;
constexpr int MOUSE_MOVE = 2;
constexpr int MOUSE_DBLCLICK = 3;
constexpr int MOUSE_INIT = 4;
constexpr int MOUSE_FREEMOVE = 6;
constexpr int CREATE_CONTINUE = 1;
constexpr int CREATE_STOP = 0;
constexpr int CREATE_ABORT = -1;

// Places a new object with the mouse: called for every mouse message of the
// creation with the index of the click (0 for the first press).
class CreateMouseCallBack {
 public:
  virtual ~CreateMouseCallBack() = default;
  virtual int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) = 0;
  virtual int override(int mode) { return mode; }
};
