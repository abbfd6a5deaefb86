// Every kind of bad description is refused with one sentence that names the
// file, the node (when the problem is in one) and the problem, and gives no
// scene.
#include <functional>

#include "json_fixture.h"

namespace {

using namespace jsontest;

// One way to spoil a description: the test takes the valid example, lets `change` break one thing
// in it, and builds the expected sentence from `node` and `problem`. A case should leave
// everything else valid, since the whole sentence is compared and a second fault could be the one
// reported instead.
struct ErrorCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // what GoogleTest takes there: letters, digits and underscores.
  const char* title;
  // Edits the document in place. It receives a copy made for that one test, so it may replace or
  // erase whatever it likes.
  std::function<void(json&)> change;
  // The label as the sentence shows it, including the word "node" and the quotes, because a node
  // without a usable name is labelled by its position instead, as in "node 2". Positions count
  // from 1: `nodes[1]` is node 2. The pointer is not owned, so the text must outlive the tests.
  const char* node;  // "" for the document around the nodes
  // The text after the colon, compared to the last character. Rewording a message in the reader
  // means changing it here too.
  const char* problem;
};

// Returns a reference into `d`, so that assigning through it changes the description under test.
// The node is looked up by its present name, so a case that renames a node must finish its other
// edits to that node first.
json& object(json& d, const char* node) { return nodeIn(d, node)["object"]; }

// A name of a thousand characters is shown up to its 80th.
const std::string LONG_NAME_LABEL = "node '" + std::string(80, 'N') + "\u2026'";
// The first influence entry of the skeleton object, again by reference. The expected paths for it
// therefore begin with 'object.influence[0]'.
json& entry(json& d) { return object(d, "Skeleton")["influence"][0]; }

// The cases lean on details of the example: Body is a mesh of three vertices and one face placed
// by a matrix, Upper is the second node and has two keys, the later one at frame 10, and the first
// influence entry has vertexCount 3. Changing the example shifts the numbers expected here. The
// table also takes a pointer from LONG_NAME_LABEL while it is initialised, so that string must
// stay defined above it.
const ErrorCase CASES[] = {
    {"UnknownNodeField", [](json& d) { nodeIn(d, "Body")["colour"] = "red"; }, "node 'Body'", "unknown field 'colour'"},
    {"UnknownObjectField", [](json& d) { object(d, "Body")["vertexes"] = json::array(); }, "node 'Body'",
     "unknown field 'object.vertexes'"},
    {"UnknownParamField", [](json& d) { object(d, "Skeleton")["params"]["fallof"] = 1; }, "node 'Skeleton'",
     "unknown field 'object.params.fallof'"},
    {"UnknownKeyField", [](json& d) { nodeIn(d, "Upper")["transform"]["keys"][0]["rot"] = 1; }, "node 'Upper'",
     "unknown field 'transform.keys[0].rot'"},
    {"UnknownTopField", [](json& d) { d["extra"] = 1; }, "", "unknown field 'extra'"},
    // Names and field names may hold line breaks; the sentence escapes them and keeps to one line.
    {"LineBreakInAFieldName", [](json& d) { nodeIn(d, "Body")["col\nour"] = "red"; }, "node 'Body'",
     "unknown field 'col\\nour'"},
    {"LineBreakInANodeName",
     [](json& d) {
       // The unknown field comes first because the next line renames the node, after which "Body"
       // no longer finds it. The field is there to cause a failure at all: the line breaks in the
       // name are accepted, and only a failure shows how the name is printed.
       nodeIn(d, "Body")["colour"] = "red";
       nodeIn(d, "Body")["name"] = "Bo\r\ndy";
     },
     "node 'Bo\\r\\ndy'", "unknown field 'colour'"},
    {"UnknownType", [](json& d) { object(d, "Upper")["type"] = "sphere"; }, "node 'Upper'",
     "'object.type' is 'sphere', which is no object type (mesh, box, cylinder, bone, dummy, skelvane)"},
    {"MissingType", [](json& d) { object(d, "Upper").erase("type"); }, "node 'Upper'", "'object.type' is missing"},
    {"MissingParent", [](json& d) { nodeIn(d, "Lower")["parent"] = "Torso"; }, "node 'Lower'",
     "parent 'Torso' does not exist"},
    {"DuplicateName", [](json& d) { nodeIn(d, "Skeleton")["name"] = "Upper"; }, "node 'Upper'",
     "the name is taken by an earlier node, node 2"},
    {"RootName", [](json& d) { nodeIn(d, "Body")["name"] = "Scene Root"; }, "node 'Scene Root'",
     "the name is that of the scene root"},
    {"EmptyName", [](json& d) { nodeIn(d, "Upper")["name"] = ""; }, "node 2", "'name' is empty"},
    // Upper goes under Lower first; Lower then cannot go under its own child.
    {"ParentCycle", [](json& d) { nodeIn(d, "Upper")["parent"] = "Lower"; }, "node 'Lower'",
     "parent 'Upper' lies below the node itself, so the parents form a cycle"},
    {"OwnParent", [](json& d) { nodeIn(d, "Upper")["parent"] = "Upper"; }, "node 'Upper'",
     "the node is named as its own parent"},
    {"FaceIndexOutOfRange", [](json& d) { object(d, "Body")["faces"] = json::parse("[[0, 1, 3]]"); }, "node 'Body'",
     "'object.faces[0][2]' is 3, but the mesh has 3 vertices"},
    {"NegativeFaceIndex", [](json& d) { object(d, "Body")["faces"] = json::parse("[[0, -1, 2]]"); }, "node 'Body'",
     "'object.faces[0][1]' is -1, outside 0 to 4294967295"},
    {"ShortFace", [](json& d) { object(d, "Body")["faces"] = json::parse("[[0, 1]]"); }, "node 'Body'",
     "'object.faces[0]' must give three vertex indices, not 2"},
    {"EdgesForOtherFaces", [](json& d) { object(d, "Body")["edges"] = json::parse("[7, 7]"); }, "node 'Body'",
     "'object.edges' gives 2 values for 1 faces"},
    {"EdgeFlagsOutOfRange", [](json& d) { object(d, "Body")["edges"] = json::parse("[8]"); }, "node 'Body'",
     "'object.edges[0]' is 8, outside 0 to 7"},
    {"FileBesideVertices", [](json& d) { object(d, "Body")["file"] = "body.obj"; }, "node 'Body'",
     "'object.vertices' cannot stand beside 'object.file'"},
    {"NormalsBesideAFile",
     [](json& d) {
       // Replaces the whole object rather than adding to it, because Body's own vertices would
       // also clash with "file" and could be reported first. The list of normals is empty, so its
       // mere presence is what is refused.
       object(d, "Body") = {{"type", "mesh"}, {"file", "body.obj"}, {"normals", json::array()}};
     },
     "node 'Body'", "'object.normals' cannot stand beside 'object.file'"},
    {"NormalsForOtherVertices", [](json& d) { object(d, "Body")["normals"] = {{0, 0, 1}}; }, "node 'Body'",
     "'object.normals' gives 1 normals for 3 vertices"},
    {"NormalOfTwoNumbers",
     [](json& d) {
       // Three entries for three vertices, so the count is right and only the length of the middle
       // one is wrong.
       object(d, "Body")["normals"] = {{0, 0, 1}, {0, 1}, {1, 0, 0}};
     },
     "node 'Body'", "'object.normals[1]' must be a list of three numbers [x, y, z], not a list of 2 numbers"},
    {"TextureCoordinateOfThreeNumbers",
     [](json& d) {
       object(d, "Body")["uvs"] = {{0, 0}, {1, 0}, {0, 1, 2}};
     },
     "node 'Body'", "'object.uvs[2]' must be a list of two numbers [u, v], not a list of 3 numbers"},
    {"TextureCoordinatesNotAList", [](json& d) { object(d, "Body")["uvs"] = 0; }, "node 'Body'",
     "'object.uvs' must be a list, not a number"},
    {"SkinJointNotAString", [](json& d) { object(d, "Body")["skin"] = {"Hips", 3}; }, "node 'Body'",
     "'object.skin[1]' must be a string, not a number"},
    {"SkinWeightsForMoreJointsThanTheSkin",
     [](json& d) {
       object(d, "Body")["skin"] = {"Hips"};
       // Weights are listed per joint, in the order of "skin". The second list is empty but still
       // counts as a joint, which makes two against the one name given above.
       object(d, "Body")["skinWeights"] = json::parse("[[[0, 1]], []]");
     },
     "node 'Body'", "'object.skinWeights' gives weights for 2 joints, where \"skin\" names 1"},
    {"SkinWeightNotAPair",
     [](json& d) {
       object(d, "Body")["skin"] = {"Hips"};
       // The path reads joint 0, pair 0. The third number is what makes it no pair.
       object(d, "Body")["skinWeights"] = json::parse("[[[0, 1, 2]]]");
     },
     "node 'Body'", "'object.skinWeights[0][0]' is not a pair [vertex, weight]"},
    {"SkinWeightOnAVertexBeyondTheMesh",
     [](json& d) {
       object(d, "Body")["skin"] = {"Hips"};
       // The path [0][1][0] reads joint 0, second pair, first member, which is the vertex. The
       // mesh has three vertices, so 2 is the highest index allowed and 9 is refused; the pair
       // before it is valid.
       object(d, "Body")["skinWeights"] = json::parse("[[[0, 0.5], [9, 0.5]]]");
     },
     "node 'Body'", "'object.skinWeights[0][1][0]' is 9, outside 0 to 2"},
    {"SkinWeightsOutOfOrder",
     [](json& d) {
       object(d, "Body")["skin"] = {"Hips"};
       // Both vertices exist, so only their order is wrong: within a joint the vertex indices must
       // rise strictly. The same check covers a repeated vertex, hence "out of order or twice".
       object(d, "Body")["skinWeights"] = json::parse("[[[1, 0.5], [0, 0.5]]]");
     },
     "node 'Body'", "'object.skinWeights': the mesh weighs vertex 0 out of order or twice for joint 'Hips'"},
    {"UnknownImportField",
     [](json& d) {
       d["import"] = {{"file", "a.fbx"}, {"upAxis", "z"}, {"frames", 3}};
     },
     "", "unknown field 'import.frames'"},
    {"ImportWithoutFile", [](json& d) { d["import"] = {{"upAxis", "z"}}; }, "", "'import.file' is missing"},
    {"ImportUpAxisX",
     [](json& d) {
       d["import"] = {{"file", "a.fbx"}, {"upAxis", "x"}};
     },
     "", "'import.upAxis' is 'x', not 'y' or 'z'"},
    {"ImportKeyedPastTheList",
     [](json& d) {
       // The index counts from 0, so with one animation listed the only value allowed is 0, and 1
       // is the first one past the end.
       d["import"] = json::parse(R"({"file": "a.fbx", "upAxis": "y", "keyedAnimation": 1,
                                     "animations": [{"firstFrame": 0, "lastFrame": 10}]})");
     },
     "", "'import.keyedAnimation' is 1, outside 0 to 0"},
    {"ImportKeyedWithoutAnimations",
     [](json& d) {
       // Even 0 is refused here. With no list there is no range to name, so the sentence differs
       // from that of the case above.
       d["import"] = {{"file", "a.fbx"}, {"upAxis", "y"}, {"keyedAnimation", 0}};
     },
     "", "'import.keyedAnimation' is given, but 'import.animations' lists none"},
    {"ImportSpanBackwards",
     [](json& d) {
       // The fraction in 2.5 is not what is refused: the first and last frames of a span may lie
       // between whole frames, and the complaint is that 2.5 comes before 10.
       d["import"] = json::parse(R"({"file": "a.fbx", "upAxis": "y",
                                     "animations": [{"name": "Walk", "firstFrame": 10, "lastFrame": 2.5}]})");
     },
     "", "'import.animations[0].lastFrame' comes before 'import.animations[0].firstFrame'"},
    {"ImportFrameNotANumber",
     [](json& d) {
       d["import"] = json::parse(R"({"file": "a.fbx", "upAxis": "y", "animations": [{"firstFrame": "0", "lastFrame": 1}]})");
     },
     "", "'import.animations[0].firstFrame' must be a frame number, not a string"},
    {"ImportBindFrameFraction",
     [](json& d) {
       // Unlike the frames of a span, the bind frame must be whole.
       d["import"] = {{"file", "a.fbx"}, {"upAxis", "y"}, {"bindFrame", 2.5}};
     },
     "", "'import.bindFrame' is 2.5, not a whole number"},
    {"UnknownBone", [](json& d) { object(d, "Skeleton")["bones"] = {"Lowr"}; }, "node 'Skeleton'",
     "'object.bones[0]' names the bone 'Lowr', which is no node of the scene"},
    {"RootAsBone", [](json& d) { object(d, "Skeleton")["bones"] = {"Scene Root"}; }, "node 'Skeleton'",
     "'object.bones[0]' names the scene root, which cannot be a bone"},
    {"ExcludedBeyondTheVertexCount",
     [](json& d) {
       // The entry has vertexCount 3, so vertices 0 to 2 can be excluded. The 1 passes and the 3
       // is the first value too high, which is why the path ends in [1].
       entry(d)["excluded"] = {1, 3};
     },
     "node 'Skeleton'", "'object.influence[0].excluded[1]' is 3, not below the entry's vertexCount 3"},
    {"ExclusionsWithoutVertices", [](json& d) { entry(d)["vertexCount"] = 0; }, "node 'Skeleton'",
     "'object.influence[0].excluded[0]' is 2, not below the entry's vertexCount 0"},
    {"TooManyVertices", [](json& d) { entry(d)["vertexCount"] = 100000001; }, "node 'Skeleton'",
     "'object.influence[0].vertexCount' is 100000001, outside 0 to 100000000"},
    {"FractionalVertexCount", [](json& d) { entry(d)["vertexCount"] = 2.5; }, "node 'Skeleton'",
     "'object.influence[0].vertexCount' is 2.5, not a whole number"},
    {"LongEntryName", [](json& d) { entry(d)["bone"] = std::string(256, 'x'); }, "node 'Skeleton'",
     "'object.influence[0].bone' is 256 bytes long; the skeleton object holds at most 255"},
    {"LongBoundNode", [](json& d) { object(d, "Skeleton")["boundNode"] = std::string(512, 'b'); }, "node 'Skeleton'",
     "'object.boundNode' is 512 bytes long; the skeleton object holds at most 511"},
    {"EntryWithoutName", [](json& d) { entry(d).erase("bone"); }, "node 'Skeleton'",
     "'object.influence[0].bone' is missing"},
    {"WarpToNoSkeleton", [](json& d) { nodeIn(d, "Body")["warps"] = {"Upper"}; }, "node 'Body'",
     "'warps[0]' names 'Upper', which holds no skeleton object"},
    {"WarpToNoNode", [](json& d) { nodeIn(d, "Body")["warps"] = {"Skel"}; }, "node 'Body'",
     "'warps[0]' names 'Skel', which is no node of the scene"},
    {"WarpToItself", [](json& d) { nodeIn(d, "Skeleton")["warps"] = {"Skeleton"}; }, "node 'Skeleton'",
     "'warps[0]' binds the skeleton node to itself"},
    {"NameNotAString", [](json& d) { d["nodes"][1]["name"] = 5; }, "node 2", "'name' must be a string, not a number"},
    {"NodeNotAnObject", [](json& d) { d["nodes"][1] = json::array(); }, "node 2",
     "the node must be an object, not a list"},
    {"ObjectNotAnObject", [](json& d) { nodeIn(d, "Upper")["object"] = "bone"; }, "node 'Upper'",
     "'object' must be an object, not a string"},
    {"VertexOfTwoNumbers",
     [](json& d) {
       object(d, "Body")["vertices"][0] = {0, 0};
     },
     "node 'Body'", "'object.vertices[0]' must be a list of three numbers [x, y, z], not a list of 2 numbers"},
    {"CoordinateNotANumber", [](json& d) { object(d, "Body")["vertices"][1][2] = "0"; }, "node 'Body'",
     "'object.vertices[1][2]' must be a number, not a string"},
    {"CoordinateBeyondFloats", [](json& d) { object(d, "Body")["vertices"][1][0] = 1e39; }, "node 'Body'",
     "'object.vertices[1][0]' is 1e+39, not a finite number within \u00B11e30"},
    {"FalloffBeyond1e30", [](json& d) { entry(d)["falloff"] = 1e31; }, "node 'Skeleton'",
     "'object.influence[0].falloff' is 1e+31, not a finite number within \u00B11e30"},
    {"MinWidthBeyond1e30", [](json& d) { object(d, "Skeleton")["params"]["minWidth"] = -1.5e30; }, "node 'Skeleton'",
     "'object.params.minWidth' is -1.5e+30, not a finite number within \u00B11e30"},
    {"LongNodeName",
     [](json& d) {
       nodeIn(d, "Body")["colour"] = "red";
       // Renamed last, as the field above is added by looking up "Body". The label keeps 80 of the
       // 1000 letters and ends in an ellipsis, so a long name cannot swamp the sentence.
       nodeIn(d, "Body")["name"] = std::string(1000, 'N');
     },
     LONG_NAME_LABEL.c_str(), "unknown field 'colour'"},
    {"HiddenNotABoolean", [](json& d) { nodeIn(d, "Body")["hidden"] = "yes"; }, "node 'Body'",
     "'hidden' must be true or false, not a string"},
    {"SelectedNotAFlag", [](json& d) { entry(d)["selected"] = "no"; }, "node 'Skeleton'",
     "'object.influence[0].selected' must be true, false or a whole number, not a string"},
    {"BonesNotAList", [](json& d) { object(d, "Skeleton")["bones"] = "Lower"; }, "node 'Skeleton'",
     "'object.bones' must be a list, not a string"},
    {"MasterFrameNotANumber", [](json& d) { object(d, "Skeleton")["params"]["masterFrame"] = true; }, "node 'Skeleton'",
     "'object.params.masterFrame' must be a frame number, not a boolean"},
    {"NotAUnitQuaternion",
     [](json& d) {
       // The length is the square root of 0 + 0 + 1 + 1, printed in full as 1.4142135623730951.
       // The reader refuses such a rotation rather than normalising it.
       nodeIn(d, "Upper")["transform"]["keys"][1]["rotation"] = {0, 0, 1, 1};
     },
     "node 'Upper'",
     "'transform.keys[1].rotation' has the length 1.4142135623730951, not 1: a rotation is a unit quaternion"},
    {"MatrixBesidePosition",
     [](json& d) {
       // Body already has a matrix, so adding a position is enough to give its placement twice.
       nodeIn(d, "Body")["transform"]["position"] = {1, 2, 3};
     },
     "node 'Body'", "'transform.position' cannot stand beside 'transform.matrix'"},
    {"KeysBesideAMatrix",
     [](json& d) { nodeIn(d, "Upper")["transform"]["matrix"] = nodeIn(d, "Body")["transform"]["matrix"]; },
     "node 'Upper'", "'transform.matrix' cannot stand beside 'transform.keys'"},
    {"MatrixOfThreeRows", [](json& d) { nodeIn(d, "Body")["transform"]["matrix"].erase(3); }, "node 'Body'",
     "'transform.matrix' must be four rows of three numbers, not 3 rows"},
    {"SecondKeyAtOneFrame",
     [](json& d) {
       // The example has two keys, so the one appended is keys[2]. Its frame, 10, is where keys[1]
       // already gives a position; the sentence names both keys so that either can be corrected.
       nodeIn(d, "Upper")["transform"]["keys"].push_back({{"frame", 10}, {"position", {1, 0, 0}}});
     },
     "node 'Upper'",
     "'transform.keys[2]' gives a second position key at frame 10 (the first is in 'transform.keys[1]')"},
    {"KeyWithoutValues",
     [](json& d) {
       // Frame 20 is free, so the key is refused only for carrying no value.
       nodeIn(d, "Upper")["transform"]["keys"].push_back({{"frame", 20}});
     },
     "node 'Upper'", "'transform.keys[2]' gives none of 'position', 'rotation' and 'scale'"},
    {"KeyWithoutFrame", [](json& d) { nodeIn(d, "Upper")["transform"]["keys"][0].erase("frame"); }, "node 'Upper'",
     "'transform.keys[0].frame' is missing"},
    {"OffsetWithKeys",
     [](json& d) {
       // An offset is not animated, so "keys" is an unknown field there even when the list is
       // empty, although a transform accepts it.
       nodeIn(d, "Lower")["offset"] = {{"keys", json::array()}};
     },
     "node 'Lower'", "unknown field 'offset.keys'"},
    {"SegmentsOutOfRange",
     [](json& d) {
       // The object is replaced whole, leaving nothing of the old one to be reported. The other
       // sizes are left out, and the sentence shows that this is not what is refused.
       nodeIn(d, "Upper")["object"] = {{"type", "box"}, {"lengthSegs", 0}};
     },
     "node 'Upper'", "'object.lengthSegs' is 0, outside 1 to 1000"},
    {"FewSides",
     [](json& d) {
       // Three sides is the least a cylinder can have, where the segments of a box start at 1.
       nodeIn(d, "Upper")["object"] = {{"type", "cylinder"}, {"sides", 2}};
     },
     "node 'Upper'", "'object.sides' is 2, outside 3 to 1000"},
    {"OtherVersion", [](json& d) { d["skelvane"] = 2; }, "",
     "'skelvane' gives the format version 2, but this program reads version 1"},
    {"NoVersion", [](json& d) { d.erase("skelvane"); }, "",
     "'skelvane' is missing: a description begins with \"skelvane\": 1"},
    {"NoNodes", [](json& d) { d.erase("nodes"); }, "", "'nodes' is missing"},
    {"NodesNotAList", [](json& d) { d["nodes"] = json::object(); }, "", "'nodes' must be a list, not an object"},
    {"OtherFrameRate", [](json& d) { d["framesPerSecond"] = 24; }, "",
     "'framesPerSecond' is 24, but this program runs at 30"},
    {"NotAnObject", [](json& d) { d = json::array(); }, "", "the description must be an object, not a list"},
};

// Joins the shared fixture to one entry of the table, so that each case runs, and fails, as a test
// of its own.
class ErrorCaseTest : public JsonTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorCaseTest, RefusedWithASentenceNamingFileNodeAndProblem) {
  // Built anew for each case, so no change carries over into the next.
  json d = formExample();
  GetParam().change(d);
  const scene::SceneLoad r = load(d, "case.json");
  EXPECT_FALSE(r.ok());
  const std::string node = GetParam().node;
  // Compares the whole sentence, so extra words or a different first problem fail too. With a node
  // it reads "scene description 'case.json', node 'Upper': ..."; with an empty one the comma goes
  // as well, giving "scene description 'case.json': unknown field 'extra'".
  EXPECT_EQ(r.error(), "scene description 'case.json'" + (node.empty() ? "" : ", " + node) + ": " + GetParam().problem);
}

// Names each test after its title instead of its index, so a case can be picked by a filter and
// keeps its name when others are inserted before it.
INSTANTIATE_TEST_SUITE_P(Descriptions, ErrorCaseTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.title; });

TEST_F(JsonTest, TextThatIsNoJsonGivesTheParsersPosition) {
  const scene::SceneLoad r = scene::readSceneJsonText("{\"skelvane\": 1,\n  \"nodes\": [}\n", "bad.json", classes);
  EXPECT_FALSE(r.ok());
  // Stops before the column number, which is left to the parser's way of counting.
  const std::string head = "scene description 'bad.json' is not valid JSON: parse error at line 2, column ";
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // message begins with `head`.
  EXPECT_EQ(r.error().rfind(head, 0), 0u) << r.error();
  EXPECT_NE(r.error().find("syntax error"), std::string::npos) << r.error();
  // The JSON library puts its exception name and number in brackets before its messages; that
  // prefix must not reach the user.
  EXPECT_EQ(r.error().find("[json.exception"), std::string::npos) << r.error();
}

// The parser quotes the token it stopped in, which can be a string of any
// length and any bytes; the message quotes it as it quotes every name.
TEST_F(JsonTest, TheTokenAParseErrorQuotesIsCutAndEscaped) {
  const struct {
    // `lastRead` holds the token as the message should show it. The token includes its opening
    // quote, so the cut at 80 characters leaves that quote and 79 letters before the ellipsis. In
    // the short case nothing is cut, and the byte 0xff appears as the four characters \xff.
    std::string name, lastRead;
  } cases[] = {
      {std::string(100000, 'A') + "\xff", "'\"" + std::string(79, 'A') + "\u2026'"},
      {"A\xff", "'\"A\\xff'"},
  };
  for (const auto& c : cases) {
    // The name is pasted in as raw bytes. 0xff can occur nowhere in UTF-8, so the parser stops
    // inside the string, with everything before that byte already in its token.
    const std::string text = "{\"skelvane\": 1, \"nodes\": [{\"name\": \"" + c.name + "\"}]}";
    const scene::SceneLoad r = scene::readSceneJsonText(text, "bad.json", classes);
    EXPECT_FALSE(r.ok());
    const std::string tail = "; last read: " + c.lastRead;
    // An assertion rather than an expectation: if the message were shorter than the tail, the
    // subtraction below would wrap around and substr would throw.
    ASSERT_GE(r.error().size(), tail.size());
    // Only the end is compared, leaving the parser's own wording before it free to differ.
    EXPECT_EQ(r.error().substr(r.error().size() - tail.size()), tail) << r.error();
  }
}

// 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308. The library reports
// this as a range error, not a syntax error, and the reader must turn that into the same kind of
// sentence instead of letting the exception out.
TEST_F(JsonTest, ANumberBeyondEveryTypeIsNoJson) {
  const scene::SceneLoad r = scene::readSceneJsonText(R"({"skelvane": 1e400, "nodes": []})", "big.json", classes);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error().rfind("scene description 'big.json' is not valid JSON: ", 0), 0u) << r.error();
  // The number is looked for as it was written, so that the user can find it in the text.
  EXPECT_NE(r.error().find("1e400"), std::string::npos) << r.error();
}

// The description is the unchanged example, so the class list is the only reason to fail. The type
// is still recognised: the sentence speaks of a plug-in that is not loaded, not of an unknown
// object type as in the UnknownType case.
TEST_F(JsonTest, WithoutThePlugInASkeletonCannotBeMade) {
  const scene::ClassList none{};
  const scene::SceneLoad r = scene::sceneFromJson(formExample(), "case.json", none);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "scene description 'case.json', node 'Skeleton': 'object.type' is 'skelvane', but no loaded plug-in "
            "offers the skeleton object");
}

}  // namespace
