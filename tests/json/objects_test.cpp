// The host's objects in a description: inline meshes with their per-face
// words, meshes read from model files, the primitives with their parameters,
// bones and dummies.
#include <algorithm>
#include <fstream>

#include "json_fixture.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace {

using namespace jsontest;

// Wraps one object at a time in a document with the single node "N", loads it, and checks the
// class and values that come out, often describing the scene again to compare what is written.
// ObjectsTest loads from memory and keeps the scene in the fixture, where both the object pointer
// and the written form come from. MeshFileTest goes through files, because a mesh's "file" is
// looked for beside the document that names it. Files that must be refused are judged by their
// error sentence, which has to name the document, the node and the field.
json description(const json& object) {
  return {{"skelvane", 1}, {"nodes", json::array({{{"name", "N"}, {"object", object}}})}};
}

class ObjectsTest : public JsonTest {
 protected:
  // Each call replaces the scene held by the fixture, so a pointer from an earlier call is no
  // longer valid. A failed load is recorded by mustLoad and gives null, which a dynamic_cast
  // passes on to the caller's check.
  Object* objectOf(const json& object) {
    scene_ = mustLoad(description(object));
    return scene_ ? scene_->findNode("N")->GetObjectRef() : nullptr;
  }
  // Describes the scene of the latest objectOf call, which must have loaded.
  json writtenObject() { return scene::sceneToJson(*scene_)["nodes"][0]["object"]; }

  std::unique_ptr<scene::Scene> scene_;
};

TEST_F(ObjectsTest, EdgeFlagsAndSmoothingGroupsArePerFace) {
  auto* mesh = dynamic_cast<scene::EditableMesh*>(objectOf(json::parse(R"({"type": "mesh",
      "vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]], "faces": [[0, 1, 2], [0, 2, 3]],
      "edges": [3, 6], "smoothing": [1, 2147483650]})")));
  ASSERT_NE(mesh, nullptr);
  // The edge word is a sum of bits, 1, 2 and 4 for the edges A, B and C: 3 is A and B, 6 is B and
  // C.
  EXPECT_EQ(mesh->mesh.faces[0].flags, EDGE_A | EDGE_B);
  EXPECT_EQ(mesh->mesh.faces[1].flags, EDGE_B | EDGE_C);
  EXPECT_EQ(mesh->mesh.faces[0].smGroup, 1u);
  // 2147483650 is 2147483648 + 2, so the top bit is set. The word must be handled as unsigned 32
  // bits, or it would be refused or come back negative.
  EXPECT_EQ(mesh->mesh.faces[1].smGroup, 0x80000002u);
  const json out = writtenObject();
  EXPECT_EQ(out["edges"], json::parse("[3, 6]"));
  EXPECT_EQ(out["smoothing"], json::parse("[1, 2147483650]"));
}

TEST_F(ObjectsTest, EdgesAndSmoothingAreWrittenOnlyWhenTheyAreNotTheDefaults) {
  // 7 shows all three edges and 0 means no smoothing group. Both equal what a mesh without these
  // fields gets, so neither field is written.
  ASSERT_TRUE(objectOf(json::parse(R"({"type": "mesh", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
                                       "faces": [[0, 1, 2]], "edges": [7], "smoothing": [0]})")));
  const json out = writtenObject();
  EXPECT_EQ(out,
            json::parse(R"({"type": "mesh", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "faces": [[0, 1, 2]]})"));
}

TEST_F(ObjectsTest, PrimitivesTakeTheirParametersAndDefaultTheRest) {
  auto* box = dynamic_cast<scene::BoxObject*>(
      objectOf(json::parse(R"({"type": "box", "length": 4, "width": 2.5, "heightSegs": 3})")));
  ASSERT_NE(box, nullptr);
  // Expected defaults come from a box made in code, so the reader and the class cannot drift apart
  // unnoticed.
  const scene::BoxObject defaults;
  EXPECT_EQ(box->length(), 4.0f);
  EXPECT_EQ(box->width(), 2.5f);
  EXPECT_EQ(box->height(), defaults.height());
  EXPECT_EQ(box->lengthSegs(), defaults.lengthSegs());
  EXPECT_EQ(box->heightSegs(), 3);
  // Comparing vertex counts with a box built directly shows that the three height segments reached
  // the mesh and not just the stored parameter.
  EXPECT_EQ(box->mesh().getNumVerts(), scene::BoxObject(4, 2.5f, defaults.height(), 1, 1, 3).mesh().getNumVerts());
  // Unlike a mesh's optional fields, the primitive's parameters are all written, even those left
  // at their defaults, such as the height of 10.
  EXPECT_EQ(writtenObject(), json::parse(R"({"type": "box", "length": 4, "width": 2.5, "height": 10,
                                              "lengthSegs": 1, "widthSegs": 1, "heightSegs": 3})"));

  // This load replaces the scene that owned the box, so box must not be used from here on.
  auto* cyl = dynamic_cast<scene::CylinderObject*>(
      objectOf(json::parse(R"({"type": "cylinder", "radius": 1.5, "height": 6, "heightSegs": 2, "sides": 12})")));
  ASSERT_NE(cyl, nullptr);
  EXPECT_EQ(cyl->radius(), 1.5f);
  EXPECT_EQ(cyl->height(), 6.0f);
  EXPECT_EQ(cyl->heightSegs(), 2);
  EXPECT_EQ(cyl->sides(), 12);
  EXPECT_EQ(writtenObject(),
            json::parse(R"({"type": "cylinder", "radius": 1.5, "height": 6, "heightSegs": 2, "sides": 12})"));
}

TEST_F(ObjectsTest, BonesAndDummiesAreHelpers) {
  EXPECT_NE(dynamic_cast<scene::BoneObject*>(objectOf({{"type", "bone"}})), nullptr);
  // Has to come before the next objectOf call, which replaces the scene being described.
  EXPECT_EQ(writtenObject(), json::parse(R"({"type": "bone"})"));
  EXPECT_NE(dynamic_cast<scene::DummyObject*>(objectOf({{"type", "dummy"}})), nullptr);
  EXPECT_EQ(writtenObject(), json::parse(R"({"type": "dummy"})"));
}

TEST_F(ObjectsTest, ATriangleMeshObjectIsWrittenAsAMesh) {
  scene::Scene s;
  // The plain mesh class, not the editable one the reader makes, so this checks that the writer
  // accepts both.
  TriObject* tri = NewTriObject();
  tri->mesh.setNumVerts(3);
  // 0.1f widened to double is about 0.10000000149, which would not equal the parsed 0.1. The
  // writer therefore has to give the short decimal that stands for the float.
  tri->mesh.setVert(1, 0.1f, 0, 0);
  tri->mesh.setNumFaces(1);
  // The falling order must survive, since the order of the corners decides which way the face
  // looks.
  tri->mesh.faces[0].setVerts(2, 1, 0);
  s.createNode("T", nullptr, tri);
  // A face made in code has no visible edges until it is given some.
  EXPECT_EQ(scene::sceneToJson(s)["nodes"][0]["object"],
            json::parse(R"({"type": "mesh", "vertices": [[0, 0, 0], [0.1, 0, 0], [0, 0, 0]], "faces": [[2, 1, 0]],
                            "edges": [0]})"));
}

// A model file beside the description, with two objects.
class MeshFileTest : public JsonTest {
 protected:
  void SetUp() override {
    // Face indices in this format count from 1 through the whole file, so the second object's
    // corners are 4 to 7. Its one face has four corners.
    std::ofstream(folder.file("parts.obj")) << "o First\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
                                               "o Second\nv 0 0 5\nv 2 0 5\nv 2 2 5\nv 0 2 5\nf 4 5 6 7\n";
  }
  // Overwrites scene.json on each call; the stream closes at the end of its statement, before the
  // read.
  scene::SceneLoad readWith(const json& object) {
    std::ofstream(folder.file("scene.json")) << description(object).dump();
    return scene::readSceneJson(folder.file("scene.json"), classes);
  }

  TempFolder folder;
};

TEST_F(MeshFileTest, EveryMeshOfTheFileIsMergedIntoOne) {
  scene::SceneLoad r = readWith({{"type", "mesh"}, {"file", "parts.obj"}});
  ASSERT_TRUE(r.ok()) << r.error();
  auto* mesh = dynamic_cast<scene::EditableMesh*>(r.value()->findNode("N")->GetObjectRef());
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->mesh.getNumVerts(), 7);
  // One triangle from the first object and two from the split quad make 3 faces, over 3 + 4 = 7
  // vertices.
  EXPECT_EQ(mesh->mesh.getNumFaces(), 3);
  // Each mesh counts its vertices from zero, so merging must shift a later mesh's indices by the
  // vertices before it.
  EXPECT_TRUE(mesh->mesh.facesValid());
  const Point3 given[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 5}, {2, 0, 5}, {2, 2, 5}, {0, 2, 5}};
  for (const Point3& p : given) {
    // Only the presence of each point is checked, since the import may reorder vertices.
    EXPECT_NE(std::find(mesh->mesh.verts.begin(), mesh->mesh.verts.end(), p), mesh->mesh.verts.end())
        << p.x << " " << p.y << " " << p.z;
  }
  // Written back, the mesh is inline.
  const json out = scene::sceneToJson(*r.value())["nodes"][0]["object"];
  // The points are now in the description itself, so reading it again needs no model file.
  EXPECT_FALSE(out.contains("file"));
  EXPECT_EQ(out["vertices"].size(), 7u);
}

// The model's vertices enter the scene through the description, under its rule
// for numbers; written back inline they would be no description.
TEST_F(MeshFileTest, AVertexBeyond1e30IsRefused) {
  // 3e30 fits in a float, so the import itself succeeds and the description's own limit has to
  // refuse it. The error counts vertices from 0, so the third one is vertex 2.
  std::ofstream(folder.file("far.obj")) << "v 0 0 0\nv 1 0 0\nv 0 3e30 0\nf 1 2 3\n";
  scene::SceneLoad r = readWith({{"type", "mesh"}, {"file", "far.obj"}});
  EXPECT_FALSE(r.ok());
  // The model reader gives 3e30 as a float near it, not exactly it.
  const std::string head = "scene description '" + folder.file("scene.json") +
                           "', node 'N': 'object.file': the y of vertex 2 of its mesh is 3";
  EXPECT_EQ(r.error().rfind(head, 0), 0u) << r.error();
  // The digits between the checked start and this ending are left open, because they depend on how
  // the model reader rounds.
  EXPECT_NE(r.error().find("e+30, not a finite number within \u00B11e30"), std::string::npos) << r.error();
}

TEST_F(MeshFileTest, AFileThatCannotBeReadNamesTheNodeAndTheField) {
  scene::SceneLoad r = readWith({{"type", "mesh"}, {"file", "missing.obj"}});
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error().rfind(
                "scene description '" + folder.file("scene.json") + "', node 'N': 'object.file' cannot be read: ", 0),
            0u)
      << r.error();
  // The importer words its reason itself; the test asks only that it names the file.
  EXPECT_NE(r.error().find("missing.obj"), std::string::npos) << r.error();
}

// A pipe without a writer, a device that never ends: each refused before
// the import opens it.
TEST_F(MeshFileTest, AMeshFileThatIsNoRegularFileIsRefusedBeforeItIsRead) {
  for (const SpecialFile& f : SPECIAL_FILES) {
    // The model ending makes sure that the kind of file, not its name, is the reason for the
    // refusal.
    const std::string name = std::string(f.name) + ".obj";
    ASSERT_TRUE(f.make(folder.file(name))) << name;
    const scene::SceneLoad r =
        withinTenSeconds(folder.file(name), [&] { return readWith({{"type", "mesh"}, {"file", name}}); });
    EXPECT_EQ(r.error(), "scene description '" + folder.file("scene.json") +
                             "', node 'N': 'object.file' cannot be read: Cannot import \"" + folder.file(name) +
                             "\": it " + f.is + ".");
  }
}

}  // namespace
