#pragma once
// The skeleton object ("skelvane") in a scene description. The host knows it
// only as a plug-in class reached through the class directory: it is built
// the way a scene-file load builds it (its own record, written here from the
// description and handed to the object to read, then its parameter block and
// its bone references), and described from the record it writes of itself.
#include <nlohmann/json.hpp>
#include <string>

#include "host/object.h"
#include "scene/graph/scene.h"
#include "scene/plugins/class_directory.h"

namespace scene::json_form {

// The skeleton object's published class id, under which its plug-in offers it.
constexpr SClass_ID SKELETON_SUPER_CLASS_ID = SUPERCLASS_WSM_OBJECT;
constexpr Class_ID SKELETON_CLASS_ID(0x25055820, 0x25055821);

// Entries of an influence table cover at most this many vertices each.
constexpr int64_t MAX_INFLUENCE_VERTICES = 100000000;

bool isSkeleton(Object* obj);
// Makes the skeleton object of v, the node's "object" at path, through classes
// and gives it to node; its bones are nodes of scene, which must all exist by
// now. Faults as scene_json_fields.h does.
void readSkeleton(const nlohmann::json& v, const std::string& path, Node& node, Scene& scene,
                  const ClassDirectory& classes);
// The description of obj, a skeleton object whose bones are nodes of scene.
nlohmann::json skeletonValue(Object* obj, Scene& scene, const std::string& path);

}  // namespace scene::json_form
