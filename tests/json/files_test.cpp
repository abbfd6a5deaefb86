// Descriptions as files: reading names the file in every failure, writing
// replaces the file at once or leaves it alone, the written text reads back,
// and the example in examples/ loads and bends its arm.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/svmodobj.h"
#include "scene/graph/box_object.h"
#include "json_fixture.h"
#include "support/temp_folder.h"

using namespace skelvane;

namespace {

using namespace jsontest;

// Runs the reader and the writer of scene descriptions against real files in a temporary folder.
// Whole error sentences are compared, so their wording and the path in them are part of what is
// checked. Scenes without a form are built in code and given to sceneToJson, which throws, or to
// writeSceneJson, which returns its problem with the file named in front. The last group loads the
// example arm anew for each test and follows it from its bindings to deformed points and back
// through text. The example is found from this source file's own path, so the source tree must be
// there at run time.
const std::string ARM_EXAMPLE = (std::filesystem::path(__FILE__).parent_path() / "../../examples/arm.json").string();

// A file that cannot be opened and an empty one both give an empty string, so a caller must check
// for the text it expects.
std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Objects and modifiers of classes a description has no form for.
class OddObject : public GeomObject {
 public:
  // These two numbers return in the refusal expected below. The super class 0x10 named there comes
  // from the base, since nothing here overrides it.
  Class_ID ClassID() override { return Class_ID(0x1234, 0x5678); }
  void GetClassName(std::string& s) override { s = "Odd Thing"; }
};

// A space warp by its super class but no SkelvaneMod, so it has no skeleton object a description
// could name.
class LoneModifier : public Modifier {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_WSM_MODIFIER; }
  void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override {}
};

class FilesTest : public JsonTest {
 protected:
  // Each test gets a new fixture and so a new folder; the checks on entries() rely on that.
  TempFolder folder;
};

TEST_F(FilesTest, AFileThatIsNotThereOrNoFileIsNamed) {
  const std::string missing = folder.file("none.json");
  scene::SceneLoad r = scene::readSceneJson(missing, classes);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "scene description '" + missing + "' cannot be opened: No such file or directory");
  // Some systems open a folder like a file and fail only on the first read, so this case has a
  // sentence of its own.
  r = scene::readSceneJson(folder.path(), classes);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "scene description '" + folder.path() + "' is a folder, not a regular file");
}

TEST_F(FilesTest, ProblemsInsideTheFileNameItByItsPath) {
  const std::string path = folder.file("arm.json");
  json d = formExample();
  nodeIn(d, "Lower")["parent"] = "Torso";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(path) << d.dump();
  const scene::SceneLoad r = scene::readSceneJson(path, classes);
  EXPECT_EQ(r.error(), "scene description '" + path + "', node 'Lower': parent 'Torso' does not exist");
}

TEST_F(FilesTest, AWrittenDescriptionReadsBackAsTheSameScene) {
  auto s = mustLoad(formExample());
  ASSERT_TRUE(s);
  const std::string path = folder.file("out.json");
  // Comparing the error with an empty string, rather than asking for success, prints the reason
  // when the write fails.
  ASSERT_EQ(scene::writeSceneJson(*s, path).error(), "");
  const std::string text = contents(path);
  // back() on an empty string is undefined, so the test must stop here if nothing was written.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(json::parse(text), scene::sceneToJson(*s));
  scene::SceneLoad back = scene::readSceneJson(path, classes);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(scene::sceneToJson(*back.value()), scene::sceneToJson(*s));
  // Nothing else may stay in the folder, such as a file used on the way to the final one.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.json"});
}

TEST_F(FilesTest, AnObjectWithoutAFormLeavesTheOldFileAsItWas) {
  const std::string path = folder.file("out.json");
  std::ofstream(path) << "old";
  scene::Scene s;
  // This node has no object at all, which is allowed; the refusal must name the second node.
  s.createNode("Plain");
  s.createNode("Odd", nullptr, new OddObject);
  EXPECT_EQ(scene::writeSceneJson(s, path).error(),
            "scene description '" + path +
                "', node 'Odd': its object 'Odd Thing', of the class (0x1234, 0x5678) of super class 0x10, has no "
                "form in a scene description");
  EXPECT_EQ(contents(path), "old");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.json"});
  // The same scene described in memory throws, where the file writer turned the problem into a
  // returned error.
  EXPECT_THROW(scene::sceneToJson(s), scene::SceneJsonError);
}

TEST_F(FilesTest, ABindingToNoSkeletonNodeHasNoForm) {
  scene::Scene s;
  scene::Node* n = s.createNode("Body");
  ASSERT_TRUE(n->addWarp(new LoneModifier));
  try {
    scene::sceneToJson(s);
    ADD_FAILURE() << "described";
  } catch (const scene::SceneJsonError& e) {
    // The sentence counts space warps from 1, while warp() counts from 0.
    EXPECT_STREQ(e.what(), "node 'Body': its space warp 1 is no binding to the skeleton object of a node in the scene");
  }
}

// A description holds no number its reader would refuse.
TEST_F(FilesTest, ANumberThatIsNotFiniteWithin1e30HasNoForm) {
  scene::Scene s;
  // 1e31 is still a finite float, so it is the limit of 1e30 that refuses it, not a test for
  // infinity.
  s.createNode("Crate", nullptr, new scene::BoxObject(1e31f, 1, 1));
  try {
    scene::sceneToJson(s);
    ADD_FAILURE() << "described";
  } catch (const scene::SceneJsonError& e) {
    EXPECT_STREQ(e.what(), "node 'Crate': 'object.length' is 1e+31, not a finite number within \u00B11e30");
  }
}

TEST_F(FilesTest, AFolderThatIsNotThereIsReported) {
  scene::Scene s;
  const std::string path = folder.file("no/such/out.json");
  const std::string error = scene::writeSceneJson(s, path).error();
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
  // system's reason open.
  EXPECT_EQ(error.rfind("scene description '" + path + "' cannot be written: ", 0), 0u) << error;
}

class ArmExampleTest : public JsonTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests use arm without
  // checking it.
  void SetUp() override {
    scene::SceneLoad r = scene::readSceneJson(ARM_EXAMPLE, classes);
    ASSERT_TRUE(r.ok()) << r.error();
    arm = std::move(r.value());
  }
  std::unique_ptr<scene::Scene> arm;
};

TEST_F(ArmExampleTest, TheMeshIsBoundToAThreeBoneChain) {
  SkelvaneWarp* warp = skeletonIn(*arm, "Skeleton");
  ASSERT_NE(warp, nullptr);
  ASSERT_EQ(warp->boneCount(), 3);
  EXPECT_STREQ(warp->boundNodeName, "Arm");
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(warp->boneAt(i), nullptr);
    // Each bone hangs under the one before, the first under the shoulder.
    EXPECT_EQ(static_cast<scene::Node*>(warp->boneAt(i))->parent(),
              i == 0 ? arm->findNode("Shoulder") : warp->boneAt(i - 1));
  }
  scene::Node* mesh = arm->findNode("Arm");
  ASSERT_EQ(mesh->numWarps(), 1);
  EXPECT_EQ(dynamic_cast<SkelvaneMod*>(mesh->warp(0))->warp, warp);
  // Exclusions are kept per vertex, so the record must count as many vertices as the mesh has
  // points.
  EXPECT_EQ(static_cast<uint32_t>(mesh->GetObjectRef()->NumPoints()), warp->influence->entries[0].record->vertexCount);
}

TEST_F(ArmExampleTest, TheArmRestsAtTheMasterFrameAndBendsLater) {
  Object* obj = arm->findNode("Arm")->GetObjectRef();
  const auto rest = worldPoints(*arm, "Arm", 0);
  ASSERT_EQ(rest.size(), static_cast<size_t>(obj->NumPoints()));
  for (size_t i = 0; i < rest.size(); ++i) {
    // World points can equal the object's own points only if neither the node nor the binding
    // moves them at frame 0. The tolerance leaves room for float rounding in the matrices.
    EXPECT_NEAR((rest[i] - obj->GetPoint(static_cast<int>(i))).Length(), 0.0f, 1e-4f) << "vertex " << i;
  }
  const auto bent = worldPoints(*arm, "Arm", 60 * TICKS_PER_FRAME);
  ASSERT_EQ(bent.size(), rest.size());
  // The last ring, at the tip, swings away from its rest place.
  Point3 restTip, bentTip;
  // Eight weights of 1/8 give the centre of the ring, so a mere turn of the ring about its centre
  // would not count as movement. The mesh needs at least eight points for the start index to hold.
  for (size_t i = bent.size() - 8; i < bent.size(); ++i) {
    restTip += rest[i] / 8.0f;
    bentTip += bent[i] / 8.0f;
  }
  EXPECT_GT((bentTip - restTip).Length(), 2.0f);
}

TEST_F(ArmExampleTest, WrittenAndReadBackItDeformsTheSame) {
  const json written = scene::sceneToJson(*arm);
  auto copy = mustLoadText(scene::sceneJsonText(written));
  ASSERT_TRUE(copy);
  EXPECT_EQ(scene::sceneToJson(*copy), written);
  for (TimeValue t : {0, 25 * TICKS_PER_FRAME, 60 * TICKS_PER_FRAME}) {
    const auto want = worldPoints(*arm, "Arm", t);
    const auto got = worldPoints(*copy, "Arm", t);
    ASSERT_EQ(got.size(), want.size());
    // No tolerance: the text must carry enough digits for each float to come back exactly, or the
    // points would drift.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "vertex " << i << " at " << t;
  }
}

TEST_F(ArmExampleTest, TheWrittenTextKeepsItsLinesShortAndNamesFirst) {
  const std::string text = scene::sceneJsonText(scene::sceneToJson(*arm));
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 120u) << line;
  // A vertex stays on its line; a node's name leads its fields.
  EXPECT_NE(text.find("\n          [0.707107, 0.707107, 2.5],\n"), std::string::npos);
  // The json type sorts its keys, which alone would put a node's "object" before its "parent"; the
  // text has the parent straight after the name.
  EXPECT_NE(text.find("\"name\": \"Tip\",\n      \"parent\": \"Wrist\",\n"), std::string::npos);
  EXPECT_LT(text.find("\"name\": \"Arm\""), text.find("\"type\": \"mesh\""));
}

}  // namespace
