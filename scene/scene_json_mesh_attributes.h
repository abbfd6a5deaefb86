#pragma once
// What an inline mesh of a scene description may hold beside its vertices and
// faces: "normals" and "uvs", one entry per vertex, and "skin", the joints a
// model file skinned the mesh to. Each is written only when the mesh has it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/mesh.h"
#include "scene/scene_json_fields.h"

namespace scene::json_form {

// Into mesh, which holds its vertices already. Faults as scene_json_fields.h does.
void readMeshAttributes(const Fields& f, Mesh& mesh);
// Empty when "skin" is absent.
std::vector<std::string> readSkin(const Fields& f);

// Adds the fields to out, the mesh's object at path.
void addMeshAttributes(nlohmann::json& out, const Mesh& mesh, const std::vector<std::string>& skin,
                       const std::string& path);

}  // namespace scene::json_form
