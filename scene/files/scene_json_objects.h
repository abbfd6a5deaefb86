#pragma once
// The host's own objects in a scene description: "mesh" (inline, or a model
// file read through the asset import), "box", "cylinder", "bone" and "dummy".
#include <nlohmann/json.hpp>
#include <string>

#include "host/object.h"

namespace scene::json_form {

// The object types a node's "object.type" may give, for messages.
constexpr const char* OBJECT_TYPES = "mesh, box, cylinder, bone, dummy, skelvane";

// Whether type names one of the host's classes (every type but "skelvane").
bool isHostObjectType(const std::string& type);
// A new object of that host type from v, the node's "object" at path; model
// files are looked for relative to folder. Faults as scene_json_fields.h does;
// nothing is left behind then.
Object* readHostObject(const nlohmann::json& v, const std::string& path, const std::string& type,
                       const std::string& folder);

// Whether obj is of a class this file writes.
bool isHostObject(Object* obj);
// The description of obj, a host object (isHostObject).
nlohmann::json hostObjectValue(Object* obj, const std::string& path);

}  // namespace scene::json_form
