/*
 * Converts a mesh's optional normals, texture coordinates and joint names between JSON and memory.
 * Reading turns an absent field into an empty vector, and writing leaves out the field of an empty
 * vector, so absence survives a round trip. Each value is read or written together with its path,
 * which names the entry concerned.
 */
#include "scene/scene_json_mesh_attributes.h"

#include "scene/mesh_attributes.h"

namespace scene::json_form {
namespace {

// One entry per vertex, each read by entry; nothing when the field is absent.
template <class Entry, class Read>
std::vector<Entry> perVertex(const Fields& f, const char* name, const char* what, size_t vertices, Read entry) {
  std::vector<Entry> out;
  const json* list = f.find(name);
  if (!list) return out;
  const std::string path = f.path(name);
  arrayOf(*list, path);
  // The length must match exactly, since an entry belongs to the vertex of the same index: for 8
  // vertices, a list of 7 faults, and so does an empty one.
  if (list->size() != vertices)
    fault(quote(path) + " gives " + std::to_string(list->size()) + " " + what + " for " + std::to_string(vertices) +
          " vertices");
  out.reserve(vertices);
  for (size_t i = 0; i < vertices; ++i) out.push_back(entry((*list)[i], element(path, i)));
  return out;
}

}  // namespace

void readMeshAttributes(const Fields& f, Mesh& mesh) {
  // The vertex count comes from mesh.verts; if that were still empty, any list with entries would
  // fault.
  mesh.normals = perVertex<Point3>(f, "normals", "normals", mesh.verts.size(), point);
  mesh.uvs = perVertex<UVVert>(f, "uvs", "texture coordinates", mesh.verts.size(), uv);
}

std::vector<std::string> readSkin(const Fields& f) {
  std::vector<std::string> joints;
  const json* list = f.find("skin");
  if (!list) return joints;
  const std::string path = f.path("skin");
  // Unlike the per-vertex fields, this list may have any length, as it counts joints.
  arrayOf(*list, path);
  joints.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) joints.push_back(text((*list)[i], element(path, i)));
  return joints;
}

void addMeshAttributes(json& out, const Mesh& mesh, const std::vector<std::string>& skin, const std::string& path) {
  // Checked before the first field is put into out.
  if (const std::string problem = meshAttributeProblem(mesh); !problem.empty())
    fault(quote(path) + " holds a mesh that " + problem);
  if (!mesh.normals.empty()) {
    json normals = json::array();
    for (size_t i = 0; i < mesh.normals.size(); ++i)
      normals.push_back(pointValue(mesh.normals[i], element(member(path, "normals"), i)));
    out["normals"] = std::move(normals);
  }
  if (!mesh.uvs.empty()) {
    json uvs = json::array();
    for (size_t i = 0; i < mesh.uvs.size(); ++i) uvs.push_back(uvValue(mesh.uvs[i], element(member(path, "uvs"), i)));
    out["uvs"] = std::move(uvs);
  }
  if (!skin.empty()) {
    json joints = json::array();
    for (size_t i = 0; i < skin.size(); ++i) joints.push_back(textValue(skin[i], element(member(path, "skin"), i)));
    out["skin"] = std::move(joints);
  }
}

}  // namespace scene::json_form
