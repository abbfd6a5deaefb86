/*
 * Puts the normals and then the texture coordinates through the same test and reports only the
 * first problem found.
 */
#include "scene/files/mesh_attributes.h"

#include <algorithm>
#include <cmath>

namespace scene {
namespace {

template <class Entry, class Finite>
std::string problem(const std::vector<Entry>& entries, size_t vertices, const std::string& what, Finite finite) {
  if (entries.empty()) return {};
  // The counts are compared before any entry is looked at: 3 normals on 4 vertices are reported as
  // a mismatch even when one of them is not finite.
  if (entries.size() != vertices)
    return "has " + std::to_string(entries.size()) + " " + what + "s for its " + std::to_string(vertices) +
           " vertices";
  if (!std::all_of(entries.begin(), entries.end(), finite)) return "has a " + what + " that is not a finite number";
  return {};
}

}  // namespace

std::string meshAttributeProblem(const Mesh& mesh) {
  const size_t n = mesh.verts.size();
  std::string p = problem(mesh.normals, n, "normal", [](const Point3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  });
  if (p.empty())
    p = problem(mesh.uvs, n, "texture coordinate", [](const UVVert& t) { return std::isfinite(t.u) && std::isfinite(t.v); });
  return p;
}

}  // namespace scene
