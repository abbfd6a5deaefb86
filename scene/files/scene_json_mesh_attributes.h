#pragma once
// What an inline mesh of a scene description may hold beside its vertices and
// faces: "normals" and "uvs", one entry per vertex, "skin", the joints a model
// file skinned the mesh to, and "skinWeights", per joint the [vertex, weight]
// pairs of the file's skin. Each is written only when the mesh has it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/mesh.h"
#include "scene/files/scene_json_fields.h"
#include "scene/graph/editable_mesh.h"

namespace scene::json_form {

// Into mesh, which holds its vertices already. Faults as scene_json_fields.h does.
void readMeshAttributes(const Fields& f, Mesh& mesh);
// The joints and weights into mesh, which holds its vertices already; empty
// when "skin" and "skinWeights" are absent.
void readSkin(const Fields& f, EditableMesh& mesh);

// Adds the fields to out, the mesh's object at path; skinned, when given,
// holds the skin.
void addMeshAttributes(nlohmann::json& out, const Mesh& mesh, const EditableMesh* skinned, const std::string& path);

}  // namespace scene::json_form
