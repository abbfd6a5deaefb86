#pragma once
// The host's triangle mesh: vertices and faces of three vertex indices, each
// face with a smoothing word and an edge-visibility flags word, and optionally
// a normal and a texture coordinate per vertex.
#include <vector>

#include "host/box3.h"
#include "host/matrix3.h"
#include "host/point3.h"
#include "host/shared_array.h"
#include "host/types.h"

constexpr DWORD EDGE_A = 1;  // edge v0-v1 visible
constexpr DWORD EDGE_B = 2;  // edge v1-v2 visible
constexpr DWORD EDGE_C = 4;  // edge v2-v0 visible
constexpr DWORD EDGE_ALL = EDGE_A | EDGE_B | EDGE_C;

struct Face {
  DWORD v[3] = {0, 0, 0};
  DWORD smGroup = 0;
  DWORD flags = 0;

  void setVerts(DWORD a, DWORD b, DWORD c) { v[0] = a; v[1] = b; v[2] = c; }
  void setSmGroup(DWORD s) { smGroup = s; }
  void setEdgeVisFlags(bool a, bool b, bool c) {
    flags = (flags & ~EDGE_ALL) | (a ? EDGE_A : 0) | (b ? EDGE_B : 0) | (c ? EDGE_C : 0);
  }
  DWORD getVert(int i) const { return v[i]; }
};

// A texture coordinate.
struct UVVert {
  float u = 0.0f, v = 0.0f;
  bool operator==(const UVVert&) const = default;
};

class GraphicsWindow;
class Material;
struct GwRect;
struct HitRegion;
struct IPoint2;
struct SnapInfo;

// Parts of a mesh render draws (compFlags).
constexpr int COMP_EDGES = 0x1;
constexpr int COMP_VERTS = 0x2;
constexpr int COMP_ALL = 0xFF;

class Mesh {
 public:
  // Shared with the copies of this mesh until one of them moves a vertex.
  SharedArray<Point3> verts;
  // Shared with the copies of this mesh until one of them changes its faces.
  SharedArray<Face> faces;
  // Per-vertex attributes, each either empty or one entry per vertex: unit
  // normals in the mesh's own space, and texture coordinates.
  std::vector<Point3> normals;
  std::vector<UVVert> uvs;

  // Resizing keeps the existing elements when keep is true, else clears them.
  // A vertex count change resizes the attributes the mesh has (keep) or drops
  // them (not keep).
  bool setNumVerts(int n, bool keep = false);
  bool setNumFaces(int n, bool keep = false);
  int getNumVerts() const { return static_cast<int>(verts.size()); }
  int getNumFaces() const { return static_cast<int>(faces.size()); }
  Point3& getVert(int i) { return verts[i]; }
  const Point3& getVert(int i) const { return verts[i]; }
  void setVert(int i, const Point3& p) { verts[i] = p; }
  void setVert(int i, float x, float y, float z) { verts[i] = Point3(x, y, z); }

  // The box around the vertices, each transformed by tm when given.
  Box3 getBoundingBox(const Matrix3* tm = nullptr) const;
  // Faces whose vertex indices are out of range break renderers; true when all are valid.
  bool facesValid() const;
  // Every attribute is empty or has one entry per vertex.
  bool attributesValid() const {
    return (normals.empty() || normals.size() == verts.size()) && (uvs.empty() || uvs.size() == verts.size());
  }
  // Viewport work, in the window's current transform. render draws the
  // visible edges in the window's line colour (clipped to rp when given);
  // select tells whether any visible edge touches the window's hit region,
  // set from hr; snap offers every vertex to the snap, with tm to world.
  void render(GraphicsWindow* gw, Material* ma, const GwRect* rp, int compFlags, int numMat = 1);
  bool select(GraphicsWindow* gw, Material* ma, HitRegion* hr, int abortOnHit = 0, int numMat = 1);
  void snap(GraphicsWindow* gw, SnapInfo* snap, IPoint2* p, const Matrix3& tm);

  // The edge list used for wireframe display; kept as a flag here.
  void EnableEdgeList(bool on) { edgeList_ = on; }
  bool EdgeListEnabled() const { return edgeList_; }

 private:
  bool edgeList_ = false;
};
