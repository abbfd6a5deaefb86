// What an import leaves in a scene through the description: a mesh's
// "normals", "uvs" and "skin" and the document's "import", written in their
// form only when present, read back to the same scene, in agreement with the
// scene file; what no description would read back is not written.
#include <fstream>

#include "json_fixture.h"
#include "scene/files/scenefile.h"
#include "scene/graph/editable_mesh.h"
#include "sceneio/host_scene.h"
#include "sceneio/scene_compare.h"
#include "support/temp_folder.h"

namespace {

using namespace jsontest;

// The imported scene as a description holds it: every mesh editable, no
// edge-list display flag.
class ImportDataTest : public JsonTest {
 protected:
  void SetUp() override {
    sceneio::buildImportedScene(original);
    scene::Node* prop = original.findNode("Prop");
    prop->setObjectRef(new scene::EditableMesh(static_cast<TriObject*>(prop->GetObjectRef())->mesh));
    for (const char* name : {"Body", "Prop"})
      static_cast<TriObject*>(original.findNode(name)->GetObjectRef())->mesh.EnableEdgeList(false);
  }
  Mesh& body() { return static_cast<TriObject*>(original.findNode("Body")->GetObjectRef())->mesh; }

  scene::Scene original;
};

TEST_F(ImportDataTest, TheRecordAndTheAttributesAreWrittenInTheirForm) {
  json out = scene::sceneToJson(original);
  EXPECT_EQ(out["import"], json::parse(R"({"file": "models/walker.fbx", "upAxis": "y",
      "animations": [{"name": "Walk", "firstFrame": 0, "lastFrame": 28.75},
                     {"name": "", "firstFrame": -2.5, "lastFrame": 0.3333333333333333}],
      "keyedAnimation": 0, "frameOffset": 1, "bindFrame": 0})"));
  const json mesh = nodeIn(out, "Body")["object"];
  EXPECT_EQ(mesh["normals"], json::parse("[[0, 0, 1], [0.6, 0, 0.8], [-0.28, 0.96, 0], "
                                         "[0.33333334, 0.6666667, -0.6666667]]"));
  EXPECT_EQ(mesh["uvs"], json::parse("[[0, 0], [1, 0], [1, 1e-7], [-0.125, 16777216]]"));
  EXPECT_EQ(mesh["skin"], json::parse(R"(["Hips", "Spine", "", "Left\nHand"])"));
  EXPECT_EQ(mesh["skinWeights"], json::parse("[[[0, 1], [1, 0.25]], [[1, 0.75]], [], [[2, 1], [3, 0.5]]]"));
  const json prop = nodeIn(out, "Prop")["object"];
  EXPECT_TRUE(prop.contains("normals"));
  EXPECT_FALSE(prop.contains("uvs"));
  EXPECT_FALSE(prop.contains("skin"));
}

TEST_F(ImportDataTest, ASceneWithoutThemHasNoneOfTheFields) {
  auto s = mustLoad(formExample());
  ASSERT_TRUE(s);
  const json out = scene::sceneToJson(*s);
  EXPECT_FALSE(out.contains("import"));
  for (const char* field : {"normals", "uvs", "skin", "skinWeights"})
    EXPECT_FALSE(out["nodes"][0]["object"].contains(field)) << field;
}

TEST_F(ImportDataTest, ReadBackTheSceneIsTheSameThroughTextAndSceneFile) {
  const json described = scene::sceneToJson(original);
  auto copy = mustLoadText(scene::sceneJsonText(described));
  ASSERT_TRUE(copy);
  sceneio::expectSameScene(original, *copy);
  const auto bytes = scene::encodeScene(*copy);
  ASSERT_TRUE(bytes) << bytes.error();
  scene::SceneLoad fromFile = scene::decodeScene(*bytes, "imported.svs", classes);
  ASSERT_TRUE(fromFile.ok()) << fromFile.error();
  EXPECT_EQ(scene::sceneToJson(*fromFile.value()), described);
}

// The sentence the description of s is refused with; empty when it is written.
std::string writeProblem(scene::Scene& s) {
  try {
    scene::sceneToJson(s);
  } catch (const scene::SceneJsonError& e) {
    return e.what();
  }
  return {};
}

TEST_F(ImportDataTest, WhatWouldNotReadBackIsNotWritten) {
  ASSERT_EQ(writeProblem(original), "");
  body().normals.pop_back();
  EXPECT_EQ(writeProblem(original), "node 'Body': 'object' holds a mesh that has 3 normals for its 4 vertices");
  body().normals.push_back({0, 0, 1});
  scene::ImportRecord r = *original.importRecord();
  r.animations[1].lastFrame = -3;
  original.setImportRecord(r);
  EXPECT_EQ(writeProblem(original), "'import' holds a record that gives animation 1 a span that ends before it begins");
}

// A mesh read from a model file keeps to its positions and faces, whatever
// else the file gives.
TEST_F(JsonTest, AMeshFromAFileTakesNoAttributes) {
  TempFolder folder;
  std::ofstream(folder.file("lit.obj")) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                                           "f 1/1/1 2/2/1 3/3/1\n";
  std::ofstream(folder.file("lit.json"))
      << R"({"skelvane": 1, "nodes": [{"name": "N", "object": {"type": "mesh", "file": "lit.obj"}}]})";
  scene::SceneLoad r = scene::readSceneJson(folder.file("lit.json"), classes);
  ASSERT_TRUE(r.ok()) << r.error();
  auto* mesh = dynamic_cast<scene::EditableMesh*>(r.value()->findNode("N")->GetObjectRef());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->mesh.getNumFaces(), 1);
  EXPECT_TRUE(mesh->mesh.normals.empty());
  EXPECT_TRUE(mesh->mesh.uvs.empty());
  EXPECT_TRUE(mesh->skinJoints.empty());
}

}  // namespace
