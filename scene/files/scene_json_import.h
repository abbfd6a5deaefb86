#pragma once
// The description's "import": what the scene was imported from
// (scene/graph/scene.h's ImportRecord). Absent for a scene made otherwise.
#include <nlohmann/json.hpp>
#include <string>

#include "scene/graph/scene.h"

namespace scene::json_form {

// Faults as scene_json_fields.h does; path names the field ("import").
ImportRecord readImportRecord(const nlohmann::json& v, const std::string& path);
nlohmann::json importRecordValue(const ImportRecord& record, const std::string& path);

}  // namespace scene::json_form
