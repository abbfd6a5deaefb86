#pragma once
// A node's "transform" (its controller: a static matrix, or position,
// rotation and scale keys in frames) and its "offset" (a static matrix) in a
// scene description.
#include <nlohmann/json.hpp>
#include <string>

#include "scene/graph/controller.h"

namespace scene::json_form {

// Faults as scene_json_fields.h does; path names the field ("transform").
Controller readTransform(const nlohmann::json& v, const std::string& path);
// The static forms only: "matrix", or any of "position", "rotation", "scale".
Matrix3 readOffset(const nlohmann::json& v, const std::string& path);

// Null for the identity, which needs no field. A static controller is written
// as its matrix, a keyed one as one key per distinct time holding the tracks
// that have a key then.
nlohmann::json transformValue(const Controller& c, const std::string& path);
nlohmann::json offsetValue(const Matrix3& offset, const std::string& path);

}  // namespace scene::json_form
