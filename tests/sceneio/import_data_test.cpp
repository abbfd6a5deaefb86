// What an import leaves in a scene through the scene file: mesh normals,
// texture coordinates and skin joints, and the import record. They come back
// exactly; a scene without them is written as before they existed; damaged
// counts and values are refused with one sentence; what no reader would take
// is never saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <variant>

#include "file_surgery.h"
#include "host_scene.h"
#include "scene/files/scenefile.h"
#include "scene_compare.h"

namespace {

using namespace sceneio;
using testing::HasSubstr;
using testing::StartsWith;
namespace file = scene::file;

// The scenes here use only the host's own classes, so decoding needs no plugin classes.
const scene::ClassList NO_PLUGINS{};

// A failed save is recorded as a test failure but does not stop the test: the caller goes on with
// empty bytes. The error is read only when there is one.
Bytes encode(scene::Scene& s) {
  const auto bytes = scene::encodeScene(s);
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes ? *bytes : Bytes{};
}

TEST(ImportDataTest, AttributesSkinAndRecordComeBackExactly) {
  scene::Scene original;
  buildImportedScene(original);
  const Bytes bytes = encode(original);
  scene::SceneLoad loaded = scene::decodeScene(bytes, "imported.svs", NO_PLUGINS);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  expectSameScene(original, *loaded.value());
  // The comparison saw the data, not two empty lists.
  const auto* body = dynamic_cast<scene::EditableMesh*>(loaded.value()->findNode("Body")->GetObjectRef());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mesh.uvs.size(), 4u);
  EXPECT_EQ(body->skinJoints.size(), 4u);
  ASSERT_TRUE(loaded.value()->importRecord());
  // A third has no exact binary form, so equality holds only if the frame is stored as a full
  // double; a trip through float would change it.
  EXPECT_EQ(loaded.value()->importRecord()->animations[1].lastFrame, 1.0 / 3);
  // Saving the loaded scene again must give the same bytes, which also catches differences that
  // the scene comparison does not look at.
  EXPECT_EQ(encode(*loaded.value()), bytes);
}

// Writes a chunk of 4 rows of 3 floats, 48 bytes, with the translation as the last row.
void identityMatrix(scene::ChunkWriter& w, uint16_t id) {
  const Matrix3 m(true);
  w.BeginChunk(id);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) w.f32(m(r, c));
  w.EndChunk();
}

// One node holding the quad as an editable mesh, written by hand in the
// layout the format had before meshes held attributes and scenes records.
Bytes fileOfTheOldLayout() {
  // The expected bytes are written by hand rather than by the encoder, so a change of layout in
  // the encoder cannot change both sides of the comparison. The order of the chunks and fields
  // matters, since the test below compares whole files.
  const Mesh quad = quadMesh();
  return handmade([&](scene::ChunkWriter& w) {
    w.BeginChunk(file::CHUNK_SCENE_INFO);
    w.u32(30);
    w.EndChunk();
    w.BeginChunk(file::CHUNK_NODE);
    nodeName(w, "Hull");
    w.BeginChunk(file::CHUNK_NODE_PARENT);
    w.i32(0);
    w.u32(0);
    w.EndChunk();
    w.BeginChunk(file::CHUNK_NODE_FLAGS);
    w.u32(0);
    w.EndChunk();
    identityMatrix(w, file::CHUNK_NODE_OFFSET);
    identityMatrix(w, file::CHUNK_NODE_STATIC_TM);
    // Nodes and objects share one numbering, nodes first. The only node is 1, so the mesh object
    // written after it is 2.
    references(w, {2});
    w.EndChunk();
    w.BeginChunk(file::CHUNK_OBJECT);
    objectClass(w, SUPERCLASS_GEOMOBJECT, editableMeshClassID);
    w.BeginChunk(file::CHUNK_OBJECT_DATA);
    w.BeginChunk(file::CHUNK_MESH);
    // The mesh begins with its 4 vertices and 2 faces as counts, which must agree with the loops
    // below: 12 bytes for a vertex, 20 for a face.
    w.u32(4);
    w.u32(2);
    w.u32(1);
    for (const Point3& p : quad.verts) {
      w.f32(p.x);
      w.f32(p.y);
      w.f32(p.z);
    }
    for (const Face& f : quad.faces) {
      for (DWORD v : f.v) w.u32(v);
      w.u32(f.smGroup);
      w.u32(f.flags);
    }
    w.EndChunk();
    w.EndChunk();
    references(w, {});
    w.EndChunk();
  });
}

// Older readers and the files' checksums keep working: such a scene is
// written byte for byte in the old layout, and an old file loads as before.
TEST(ImportDataTest, AFileWithoutTheNewChunksIsTheOldLayoutBothWays) {
  const Bytes old = fileOfTheOldLayout();
  scene::SceneLoad loaded = scene::decodeScene(old, "old.svs", NO_PLUGINS);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_FALSE(loaded.value()->importRecord());
  const auto* hull = dynamic_cast<scene::EditableMesh*>(loaded.value()->findNode("Hull")->GetObjectRef());
  ASSERT_NE(hull, nullptr);
  expectSameMesh(hull->mesh, quadMesh());
  EXPECT_TRUE(hull->skinJoints.empty());

  scene::Scene made;
  made.createNode("Hull", nullptr, new scene::EditableMesh(quadMesh()));
  // Equal bytes also prove that no empty chunk is written for the missing normals, texture
  // coordinates, joints or record.
  EXPECT_EQ(encode(made), old);
}

using Value = std::variant<uint32_t, int32_t, float, double>;

struct DamageCase {
  const char* what;  // the test's name
  uint16_t chunk;
  uint64_t offset;  // in the payload
  Value value;
  const char* fault;
};

// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class DamagedImportDataTest : public testing::TestWithParam<DamageCase> {};

// The payload offsets follow the layouts of docs/scene-file.md for the
// imported scene: four vertices; the record's file name is 17 bytes, its
// first animation "Walk", its second unnamed.
TEST_P(DamagedImportDataTest, IsRefusedWithOneSentence) {
  const DamageCase& c = GetParam();
  scene::Scene original;
  buildImportedScene(original);
  Bytes bytes = encode(original);
  // The offset counts from the start of the chunk's payload, so changes elsewhere in the file do
  // not move it. A change to the imported scene's names, joints or weights can.
  const uint64_t at = findChunk(bytes, c.chunk).payload + c.offset;
  std::visit([&](auto v) { patch(bytes, at, v); }, c.value);
  // The patch changes bytes under the file's checksum. Resealing makes it match again, so that the
  // refusal comes from the check of the value itself.
  reseal(bytes);
  const scene::SceneLoad loaded = scene::decodeScene(bytes, "bad.svs", NO_PLUGINS);
  EXPECT_FALSE(loaded.ok());
  EXPECT_THAT(loaded.error(), StartsWith("scene file 'bad.svs' is damaged: "));
  EXPECT_THAT(loaded.error(), HasSubstr(c.fault));
  EXPECT_EQ(loaded.error().find('\n'), std::string::npos) << loaded.error();
}

// These are floats, so a patch with them fills exactly one 4-byte field; the frame spans are
// doubles and use std::nan instead.
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_F = std::numeric_limits<float>::infinity();

// Normals and texture coordinates follow a 4-byte count, so 4 + 12 + 4 is the y of normal 1. The
// skin weights hold a joint count, then for each joint a count and 8-byte pairs: 12 is the weight
// of Hips' first pair and 16 the vertex of its second. Their payload is 4 + 20 + 12 + 4 + 20 = 60
// bytes, and reading 3 joints stops at 40, leaving 20. In the record the 17-byte name puts the
// axis at 21 and the animation count at 25; the first span starts at 37, the second ends at 65,
// and the keyed index is at 73.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedImportDataTest,
    testing::Values(
        DamageCase{"FewerNormals", file::CHUNK_MESH_NORMALS, 0, 3u, "holds 3 normals for a mesh of 4 vertices"},
        DamageCase{"NormalsBeyondTheBytes", file::CHUNK_MESH_NORMALS, 0, 0xFFFFFFFFu,
                   "holds 4294967295 normals for a mesh of 4 vertices"},
        DamageCase{"ANormalNotANumber", file::CHUNK_MESH_NORMALS, 4 + 12 + 4, NAN_F,
                   "has a normal that is not a finite number"},
        DamageCase{"MoreTextureCoordinates", file::CHUNK_MESH_UVS, 0, 5u,
                   "holds 5 texture coordinates for a mesh of 4 vertices"},
        DamageCase{"AnInfiniteTextureCoordinate", file::CHUNK_MESH_UVS, 4 + 8 * 3, INF_F,
                   "has a texture coordinate that is not a finite number"},
        DamageCase{"JointsBeyondTheBytes", file::CHUNK_SKIN_JOINTS, 0, 0xFFFFFFFFu,
                   "should hold at least 17179869180 more bytes for 4294967295 joint names"},
        DamageCase{"AJointNameBeyondTheBytes", file::CHUNK_SKIN_JOINTS, 4, 0x7FFFFFFFu,
                   "gives joint name 0 2147483647 bytes long, but only"},
        DamageCase{"WeightsBeyondTheBytes", file::CHUNK_SKIN_WEIGHTS, 4, 0x7FFFFFFFu,
                   "more bytes for 2147483647 weights of joint 0"},
        DamageCase{"AWeightOnAVertexBeyondTheMesh", file::CHUNK_SKIN_WEIGHTS, 16, 9u,
                   "weighs vertex 9 of 4 for joint 'Hips'"},
        DamageCase{"AVertexWeighedTwice", file::CHUNK_SKIN_WEIGHTS, 16, 0u,
                   "weighs vertex 0 out of order or twice for joint 'Hips'"},
        DamageCase{"AWeightNotANumber", file::CHUNK_SKIN_WEIGHTS, 12, NAN_F,
                   "gives vertex 0 a weight for joint 'Hips' that is not a number above 0"},
        DamageCase{"WeightsForFewerJoints", file::CHUNK_SKIN_WEIGHTS, 0, 3u, "holds 60 bytes, 20 more than its data"},
        DamageCase{"AFileNameBeyondTheBytes", file::CHUNK_IMPORT_RECORD, 0, 1000000000u,
                   "gives the model file's name 1000000000 bytes long"},
        DamageCase{"AnXUpAxis", file::CHUNK_IMPORT_RECORD, 21, uint32_t('x'), "gives the up axis code 120, not y or z"},
        DamageCase{"AnimationsBeyondTheBytes", file::CHUNK_IMPORT_RECORD, 25, 0x10000000u,
                   "more bytes for 268435456 animations"},
        DamageCase{"ASpanNotANumber", file::CHUNK_IMPORT_RECORD, 37, std::nan(""),
                   "gives animation 0 a span that is not a finite number of frames"},
        DamageCase{"ASpanEndingBeforeItBegins", file::CHUNK_IMPORT_RECORD, 65, -3.0,
                   "gives animation 1 a span that ends before it begins"},
        DamageCase{"AKeyedIndexPastTheList", file::CHUNK_IMPORT_RECORD, 73, int32_t(2),
                   "names animation 2 as the keyed one, but lists 2 animations"},
        DamageCase{"AKeyedIndexBelowNone", file::CHUNK_IMPORT_RECORD, 73, int32_t(-2),
                   "names animation -2 as the keyed one"},
        DamageCase{"ABindFlagThatIsNoFlag", file::CHUNK_IMPORT_RECORD, 81, 2u,
                   "says 2 where it says whether it has a bind frame"}),
    [](const auto& info) { return std::string(info.param.what); });

// The change is applied to a freshly built imported scene, and the problem is the whole message
// expected, not a part of it.
struct RefusalCase {
  const char* what;
  std::function<void(scene::Scene&)> change;
  const char* problem;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

// Returns a reference into the scene, so editing it changes what is saved. The scene must hold a
// node "Body" whose object is a triangle mesh, as buildImportedScene makes it.
Mesh& bodyMesh(scene::Scene& s) { return dynamic_cast<TriObject*>(s.findNode("Body")->GetObjectRef())->mesh; }
// Returns a copy: a case must hand its edited record back with setImportRecord, or the scene stays
// as it was. The scene must have a record.
scene::ImportRecord record(scene::Scene& s) { return *s.importRecord(); }

class UnsavableImportDataTest : public testing::TestWithParam<RefusalCase> {};

// What the reader would refuse is not written: the save names the object or
// the record.
TEST_P(UnsavableImportDataTest, IsNotSaved) {
  scene::Scene s;
  buildImportedScene(s);
  GetParam().change(s);
  const auto bytes = scene::encodeScene(s);
  EXPECT_FALSE(bytes);
  // The whole sentence is compared, so the number and name of the object or node in it are checked
  // too.
  EXPECT_EQ(bytes.error(), GetParam().problem);
}

// The three nodes Body, Prop and Hips take numbers 1 to 3, so Body's mesh, the first object, is
// object 4. A node added to the imported scene would shift the numbers in these messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavableImportDataTest,
    testing::Values(
        RefusalCase{"NormalsShort", [](scene::Scene& s) { bodyMesh(s).normals.pop_back(); },
                    "object 4 (Editable Mesh) holds a mesh that has 3 normals for its 4 vertices"},
        RefusalCase{"TextureCoordinateNotANumber", [](scene::Scene& s) { bodyMesh(s).uvs[2].v = NAN_F; },
                    "object 4 (Editable Mesh) holds a mesh that has a texture coordinate that is not a finite number"},
        RefusalCase{"WeightsOfAJointTooMany",
                    [](scene::Scene& s) {
                      // Adds a fifth, empty list of weights while the joint names stay at 4; the
                      // lists must match in number even where one holds nothing.
                      dynamic_cast<scene::EditableMesh*>(s.findNode("Body")->GetObjectRef())->skinWeights.emplace_back();
                    },
                    "object 4 (Editable Mesh) holds a mesh that has weights for 5 joints of its 4"},
        RefusalCase{"ANegativeWeight",
                    [](scene::Scene& s) {
                      // This is the only weight of Spine, on vertex 1. The sign is all that is
                      // wrong with it: its joint and vertex exist.
                      dynamic_cast<scene::EditableMesh*>(s.findNode("Body")->GetObjectRef())->skinWeights[1][0].weight =
                          -1;
                    },
                    "object 4 (Editable Mesh) holds a mesh that gives vertex 1 a weight for joint 'Spine' that is not "
                    "a number above 0"},
        // What the loader refuses as no file number, named by its node.
        RefusalCase{"AVertexBeyond1e30", [](scene::Scene& s) { bodyMesh(s).verts[1].z = 1e31f; },
                    "node 1 ('Body'): the z of vertex 1 of its mesh is 1e+31, not a finite number within \u00B11e30"},
        RefusalCase{"AKeyNotANumber",
                    [](scene::Scene& s) {
                      // The controller is changed as a copy and set back. It had only rotation
                      // keys, so the new scale key is number 0 in the message, whatever its time.
                      scene::Controller c = s.findNode("Hips")->controller();
                      c.setScaleKey(400, {1, NAN_F, 1});
                      s.findNode("Hips")->setController(c);
                    },
                    "node 3 ('Hips'): the y of scale key 0 of its transform is nan, not a finite number within "
                    "\u00B11e30"},
        RefusalCase{"UpAxisX",
                    [](scene::Scene& s) {
                      scene::ImportRecord r = record(s);
                      r.up = 'x';
                      s.setImportRecord(r);
                    },
                    "the import record gives the up axis 'x', not y or z"},
        RefusalCase{"KeyedPastTheList",
                    [](scene::Scene& s) {
                      scene::ImportRecord r = record(s);
                      // The two animations have the indices 0 and 1, so 2 is the first index past
                      // the list.
                      r.keyedAnimation = 2;
                      s.setImportRecord(r);
                    },
                    "the import record names animation 2 as the keyed one, but lists 2 animations"},
        RefusalCase{"SpanInfinite",
                    [](scene::Scene& s) {
                      scene::ImportRecord r = record(s);
                      // An infinite end still comes after the beginning, so a check of their order
                      // alone would let it pass.
                      r.animations[0].lastFrame = std::numeric_limits<double>::infinity();
                      s.setImportRecord(r);
                    },
                    "the import record gives animation 0 a span that is not a finite number of frames"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
