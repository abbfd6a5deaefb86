#include "scene/graph/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace scene {
namespace {

// Two triangles of the quad a b c d (counter-clockwise); the shared diagonal is hidden.
void addQuad(Mesh& m, DWORD a, DWORD b, DWORD c, DWORD d, DWORD smGroup) {
  Face f1, f2;
  f1.setVerts(a, b, c);
  f1.setEdgeVisFlags(true, true, false);
  f1.setSmGroup(smGroup);
  f2.setVerts(c, d, a);
  f2.setEdgeVisFlags(true, true, false);
  f2.setSmGroup(smGroup);
  m.faces.push_back(f1);
  m.faces.push_back(f2);
}

// A cap triangle from the centre a: only the rim edge b c is visible.
void addCapTriangle(Mesh& m, DWORD a, DWORD b, DWORD c, DWORD smGroup) {
  Face f;
  f.setVerts(a, b, c);
  f.setEdgeVisFlags(false, true, false);
  f.setSmGroup(smGroup);
  m.faces.push_back(f);
}

}  // namespace

Mesh boxMesh(float length, float width, float height, int lengthSegs, int widthSegs, int heightSegs) {
  const std::array<int, 3> segs = {std::max(widthSegs, 1), std::max(lengthSegs, 1), std::max(heightSegs, 1)};
  Mesh m;
  // Lattice points (i, j, k) on the surface, shared between the sides.
  std::map<std::array<int, 3>, DWORD> index;
  auto vertex = [&](const std::array<int, 3>& g) {
    auto [it, added] = index.try_emplace(g, static_cast<DWORD>(m.verts.size()));
    if (added) {
      m.verts.emplace_back(width * (float(g[0]) / segs[0] - 0.5f), length * (float(g[1]) / segs[1] - 0.5f),
                           height * float(g[2]) / segs[2]);
    }
    return it->second;
  };

  // Each side: the fixed axis and its lattice value, then the axes u and v with
  // u × v pointing out of the box.
  struct Side {
    int fixed, at, u, v;
  };
  const Side sides[6] = {
      {2, 0, 1, 0},                 // bottom, -z
      {2, segs[2], 0, 1},           // top, +z
      {1, 0, 0, 2},                 // front, -y
      {1, segs[1], 2, 0},           // back, +y
      {0, 0, 2, 1},                 // left, -x
      {0, segs[0], 1, 2},           // right, +x
  };
  for (int s = 0; s < 6; ++s) {
    const Side& side = sides[s];
    auto at = [&](int a, int b) {
      std::array<int, 3> g{};
      g[side.fixed] = side.at;
      g[side.u] = a;
      g[side.v] = b;
      return vertex(g);
    };
    for (int b = 0; b < segs[side.v]; ++b) {
      for (int a = 0; a < segs[side.u]; ++a) {
        addQuad(m, at(a, b), at(a + 1, b), at(a + 1, b + 1), at(a, b + 1), 1u << s);
      }
    }
  }
  return m;
}

Mesh cylinderMesh(float radius, float height, int heightSegs, int sides) {
  heightSegs = std::max(heightSegs, 1);
  sides = std::max(sides, 3);
  Mesh m;
  // The counts are known: one allocation each instead of growing a large mesh step by step.
  m.verts.reserve(size_t(heightSegs + 1) * size_t(sides) + 2);
  m.faces.reserve(size_t(heightSegs) * size_t(sides) * 2 + size_t(sides) * 2);
  for (int k = 0; k <= heightSegs; ++k) {
    const float z = height * float(k) / heightSegs;
    for (int i = 0; i < sides; ++i) {
      const double a = 2.0 * std::numbers::pi * i / sides;
      m.verts.emplace_back(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), z);
    }
  }
  const DWORD bottom = static_cast<DWORD>(m.verts.size());
  m.verts.emplace_back(0.0f, 0.0f, 0.0f);
  const DWORD top = bottom + 1;
  m.verts.emplace_back(0.0f, 0.0f, height);

  auto ring = [&](int k, int i) { return static_cast<DWORD>(k * sides + (i % sides)); };
  for (int k = 0; k < heightSegs; ++k) {
    for (int i = 0; i < sides; ++i) addQuad(m, ring(k, i), ring(k, i + 1), ring(k + 1, i + 1), ring(k + 1, i), 1);
  }
  for (int i = 0; i < sides; ++i) {
    addCapTriangle(m, bottom, ring(0, i + 1), ring(0, i), 2);
    addCapTriangle(m, top, ring(heightSegs, i), ring(heightSegs, i + 1), 4);
  }
  return m;
}

}  // namespace scene
