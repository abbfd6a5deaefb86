/*
 * Reads and writes the optional parts of an inline mesh: normals, texture coordinates, joints and
 * their weights. The readers check list lengths and vertex indices against mesh.verts, so the
 * vertices must be in place before either is called. Joints are read before weights, because the
 * weight lists are matched to them by position. The writer adds to an object that already holds
 * the vertices and faces, and skips what is empty.
 */
#include "scene/files/scene_json_mesh_attributes.h"

#include <algorithm>

#include "scene/files/mesh_attributes.h"
#include "scene/files/one_line.h"
#include "scene/files/skin_check.h"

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
  // Entry i belongs to vertex i, so the counts must match exactly: 7 normals for 8 vertices fault.
  // An empty list passes for a mesh without vertices.
  if (list->size() != vertices)
    fault(quote(path) + " gives " + std::to_string(list->size()) + " " + what + " for " + std::to_string(vertices) +
          " vertices");
  out.reserve(vertices);
  for (size_t i = 0; i < vertices; ++i) out.push_back(entry((*list)[i], element(path, i)));
  return out;
}

}  // namespace

void readMeshAttributes(const Fields& f, Mesh& mesh) {
  mesh.normals = perVertex<Point3>(f, "normals", "normals", mesh.verts.size(), point);
  mesh.uvs = perVertex<UVVert>(f, "uvs", "texture coordinates", mesh.verts.size(), uv);
}

void readSkin(const Fields& f, EditableMesh& mesh) {
  if (const json* list = f.find("skin")) {
    const std::string path = f.path("skin");
    arrayOf(*list, path);
    mesh.skinJoints.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) mesh.skinJoints.push_back(text((*list)[i], element(path, i)));
  }
  const json* lists = f.find("skinWeights");
  // Joints may be named without weights. The function then ends here, and skinProblem is not
  // asked.
  if (!lists) return;
  const std::string path = f.path("skinWeights");
  arrayOf(*lists, path);
  // List j holds the weights of joint j. Without "skin" there are no joints, so an empty list is
  // the one that passes.
  if (lists->size() != mesh.skinJoints.size())
    fault(quote(path) + " gives weights for " + std::to_string(lists->size()) + " joints, where \"skin\" names " +
          std::to_string(mesh.skinJoints.size()));
  const int64_t lastVertex = int64_t(mesh.mesh.verts.size()) - 1;
  mesh.skinWeights.resize(lists->size());
  for (size_t j = 0; j < lists->size(); ++j) {
    const std::string jointPath = element(path, j);
    const json& pairs = arrayOf((*lists)[j], jointPath);
    for (size_t k = 0; k < pairs.size(); ++k) {
      const std::string pairPath = element(jointPath, k);
      const json& pair = arrayOf(pairs[k], pairPath);
      if (pair.size() != 2) fault(quote(pairPath) + " is not a pair [vertex, weight]");
      // The upper bound is held at 0 or above, so that a mesh without vertices does not ask for
      // the range 0 to -1. With 8 vertices the range is 0 to 7, and a pair [4, 0.25] in list 1 is
      // stored as {4, 0.25} in skinWeights[1].
      const auto vertex = static_cast<uint32_t>(whole(pair[0], element(pairPath, 0), 0, std::max<int64_t>(lastVertex, 0)));
      mesh.skinWeights[j].push_back({vertex, real(pair[1], element(pairPath, 1))});
    }
  }
  if (const std::string problem = skinProblem(mesh); !problem.empty()) fault(quote(path) + ": the mesh " + problem);
}

void addMeshAttributes(json& out, const Mesh& mesh, const EditableMesh* skinned, const std::string& path) {
  // Both checks come before out is changed, so a mesh refused here adds no fields to it.
  if (const std::string problem = meshAttributeProblem(mesh); !problem.empty())
    fault(quote(path) + " holds a mesh that " + problem);
  if (skinned) {
    if (const std::string problem = skinProblem(*skinned); !problem.empty())
      fault(quote(path) + " holds a mesh that " + problem);
  }
  // A named empty vector lets both arms of the choice below be lvalues, so skin refers to a vector
  // and copies nothing.
  static const std::vector<std::string> none;
  const std::vector<std::string>& skin = skinned ? skinned->skinJoints : none;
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
  if (skinned && !skinned->skinWeights.empty()) {
    json lists = json::array();
    for (size_t j = 0; j < skinned->skinWeights.size(); ++j) {
      json pairs = json::array();
      const std::string jointPath = element(member(path, "skinWeights"), j);
      for (size_t k = 0; k < skinned->skinWeights[j].size(); ++k) {
        const EditableMesh::SkinWeight& w = skinned->skinWeights[j][k];
        pairs.push_back({w.vertex, realValue(w.weight, element(element(jointPath, k), 1))});
      }
      // A joint without pairs still gets its empty list. Leaving it out would move the later lists
      // onto the wrong joints.
      lists.push_back(std::move(pairs));
    }
    out["skinWeights"] = std::move(lists);
  }
}

}  // namespace scene::json_form
