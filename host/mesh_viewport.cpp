// A mesh in a graphics window: its visible edges drawn as lines, tested
// against the window's hit region, and its vertices offered to a snap. All
// of it works in the window's current transform.
#include <cmath>
#include <vector>

#include "host/gfx.h"
#include "host/mesh.h"

namespace {

// A face faces away from the viewer when its corners, projected into the
// window (y down), run clockwise on the screen: the faces are wound counter-
// clockwise seen from outside. Twice the signed area is positive for a
// clockwise run in y-down coordinates. A face with a corner behind the eye
// cannot be judged and counts as facing the viewer; so does one seen edge on.
bool facesAway(const IPoint3& a, const IPoint3& b, const IPoint3& c) {
  const long long area = static_cast<long long>(b.x - a.x) * (c.y - a.y) -
                         static_cast<long long>(c.x - a.x) * (b.y - a.y);
  return area > 0;
}

// Draws every visible edge, one polyline per face (closed when all three
// edges show). With stopAtHit, stops as soon as the window records a hit.
void drawEdges(const Mesh& mesh, GraphicsWindow* gw, bool stopAtHit) {
  const DWORD n = static_cast<DWORD>(mesh.verts.size());
  const bool cull = (gw->getRndLimits() & GW_BACKCULL) != 0;
  std::vector<IPoint3> screen;
  std::vector<char> inFront;
  if (cull) {
    screen.resize(n);
    inFront.resize(n);
    for (DWORD i = 0; i < n; ++i) inFront[i] = gw->transPoint(mesh.verts[i], screen[i]);
  }
  for (const Face& f : mesh.faces) {
    if (f.v[0] >= n || f.v[1] >= n || f.v[2] >= n) continue;
    const DWORD visible = f.flags & EDGE_ALL;
    if (!visible) continue;
    if (cull && inFront[f.v[0]] && inFront[f.v[1]] && inFront[f.v[2]] &&
        facesAway(screen[f.v[0]], screen[f.v[1]], screen[f.v[2]]))
      continue;
    const Point3 corners[3] = {mesh.verts[f.v[0]], mesh.verts[f.v[1]], mesh.verts[f.v[2]]};
    if (visible == EDGE_ALL) {
      gw->polyline(3, corners, true);
    } else {
      for (int e = 0; e < 3; ++e) {
        if (!(visible & (EDGE_A << e))) continue;
        const Point3 edge[2] = {corners[e], corners[(e + 1) % 3]};
        gw->polyline(2, edge, false);
      }
    }
    if (stopAtHit && gw->checkHitCode()) return;
  }
}

}  // namespace

void Mesh::render(GraphicsWindow* gw, Material* ma, const GwRect* rp, int compFlags, int numMat) {
  if (!gw) return;
  if (ma) gw->setMaterial(*ma);
  if (!(compFlags & COMP_EDGES)) return;
  if (rp) gw->setClipRect(rp);
  drawEdges(*this, gw, false);
  if (rp) gw->setClipRect(nullptr);
}

bool Mesh::select(GraphicsWindow* gw, Material* ma, HitRegion* hr, int abortOnHit, int numMat) {
  if (!gw || !hr) return false;
  if (ma) gw->setMaterial(*ma);
  gw->setHitRegion(hr);
  gw->clearHitCode();
  // A region that must hold the whole mesh can only be judged after every edge.
  const bool canStop = abortOnHit && (hr->type == POINT_RGN || hr->crossing);
  drawEdges(*this, gw, canStop);
  return gw->checkHitCode();
}

void Mesh::snap(GraphicsWindow* gw, SnapInfo* snap, IPoint2* p, const Matrix3& tm) {
  if (!gw || !snap || !p) return;
  for (const Point3& v : verts) {
    IPoint3 s;
    if (!gw->transPoint(v, s)) continue;
    const double dx = double(s.x) - p->x, dy = double(s.y) - p->y;
    // Distances are whole pixels, rounded, as the snap keeps them.
    const long d = std::lround(std::sqrt(dx * dx + dy * dy));
    if (d > snap->strength || d >= snap->bestDistance) continue;
    snap->found = true;
    snap->bestDistance = static_cast<int>(d);
    snap->bestScreen = {s.x, s.y};
    snap->bestWorld = v * tm;
  }
}
