#pragma once
// Scene descriptions for the tests: the example of the documented form, the
// plug-in's classes linked into this program, and helpers that load a
// description and look into the scene it gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/plugins/class_directory.h"
#include "scene/view/core_interface.h"
#include "scene/files/scene_json.h"
#include "module/classdesc.h"
#include "model/svwarp.h"

using namespace skelvane;

namespace jsontest {

using nlohmann::json;

// The example of the form: a mesh bound to a skeleton object whose one bone
// hangs under a keyed bone.
inline const char* const FORM_EXAMPLE = R"({
  "skelvane": 1,
  "framesPerSecond": 30,
  "nodes": [
    {"name": "Body", "transform": {"matrix": [[1,0,0],[0,1,0],[0,0,1],[0,0,0]]},
     "object": {"type": "mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "faces": [[0,1,2]]},
     "warps": ["Skeleton"]},
    {"name": "Upper", "object": {"type": "bone"},
     "transform": {"keys": [{"frame": 0, "position": [0,0,0]},
                            {"frame": 10, "position": [0,0,0], "rotation": [0,0,0.3826834,0.9238795]}]}},
    {"name": "Lower", "parent": "Upper", "object": {"type": "bone"}, "transform": {"position": [0,0,5]}},
    {"name": "Skeleton", "object": {"type": "skelvane",
      "params": {"off": false, "masterFrame": 0, "minWidth": 0.001,
                 "falloffFlag": false, "falloff": 100, "strengthFlag": false, "strength": 1},
      "bones": ["Lower"], "boundNode": "Body",
      "influence": [{"bone": "Lower", "falloff": 1, "strength": 1, "selected": false,
                     "vertexCount": 3, "excluded": [2]}]}}
  ]
})";

inline json formExample() { return json::parse(FORM_EXAMPLE); }

// The node of that name in the description's node list.
inline json& nodeIn(json& description, const std::string& name) {
  for (json& n : description["nodes"]) {
    if (n["name"] == name) return n;
  }
  ADD_FAILURE() << "no node " << name;
  return description;
}

class JsonTest : public testing::Test {
 protected:
  scene::SceneLoad load(const json& description, const std::string& name = "test.json") {
    return scene::sceneFromJson(description, name, classes);
  }
  // The scene of a description that must load.
  std::unique_ptr<scene::Scene> mustLoad(const json& description) {
    scene::SceneLoad r = load(description);
    EXPECT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.error(), "");
    return std::move(r.value());
  }
  std::unique_ptr<scene::Scene> mustLoadText(const std::string& text) {
    scene::SceneLoad r = scene::readSceneJsonText(text, "test.json", classes);
    EXPECT_TRUE(r.ok()) << r.error();
    return std::move(r.value());
  }

  // Declared first: it outlives every scene whose objects its classes made.
  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
};

inline SkelvaneWarp* skeletonIn(scene::Scene& s, const std::string& node) {
  scene::Node* n = s.findNode(node);
  return n ? dynamic_cast<SkelvaneWarp*>(n->GetObjectRef()) : nullptr;
}

// The node's world-space points at t, after its bindings, evaluated with the
// scene's interface installed as the deformation needs it.
inline std::vector<Point3> worldPoints(scene::Scene& s, const std::string& node, TimeValue t) {
  scene::CoreInterface ip(s);
  std::vector<Point3> pts;
  scene::Node* n = s.findNode(node);
  if (!n) return pts;
  const ObjectState& os = n->EvalWorldState(t);
  if (!os.obj) return pts;
  const Matrix3* tm = os.GetTM();
  for (int i = 0; i < os.obj->NumPoints(); ++i) pts.push_back(tm ? os.obj->GetPoint(i) * *tm : os.obj->GetPoint(i));
  return pts;
}

}  // namespace jsontest
