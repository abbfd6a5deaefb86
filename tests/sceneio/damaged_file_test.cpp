// Loading damaged and hostile scene files: every failure is one sentence that
// names the file, nothing is left behind, and no count or length in the file
// makes the loader allocate more than the file could hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <variant>

#include "file_surgery.h"
#include "host_scene.h"
#include "scene/files/scenefile.h"
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_writer.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/world_mesh.h"
#include "module/classdesc.h"
#include "skeleton_scene.h"
#include "test_classes.h"

using namespace skelvane;

namespace {

using namespace sceneio;
using testing::HasSubstr;
using testing::StartsWith;
namespace file = scene::file;

Bytes encode(scene::Scene& s) {
  const auto bytes = scene::encodeScene(s);
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes ? *bytes : Bytes{};
}

// Two nodes: a keyed editable mesh and a dummy under it.
Bytes smallFile() {
  scene::Scene s;
  scene::Node* a = s.createNode("Aa", nullptr, new scene::EditableMesh(quadMesh()));
  scene::Controller c;
  c.setPositionKey(0, {1, 2, 3});
  c.setPositionKey(160, {4, 5, 6});
  a->setController(c);
  s.createNode("Ab", a, new scene::DummyObject);
  return encode(s);
}

class DamagedFileTest : public testing::Test {
 protected:
  DamagedFileTest() { skinned = encode(skinnedScene); }
  void SetUp() override { ASSERT_NE(warp, nullptr); }

  // The load fails with one sentence about the file and leaves no object.
  std::string failure(const Bytes& bytes, const scene::ClassDirectory& dir) {
    const int live = liveTracked;
    scene::SceneLoad loaded = scene::decodeScene(bytes, "bad.svs", dir);
    EXPECT_FALSE(loaded.ok());
    EXPECT_THAT(loaded.error(), StartsWith("scene file 'bad.svs' "));
    EXPECT_EQ(loaded.error().find('\n'), std::string::npos) << loaded.error();
    EXPECT_EQ(liveTracked, live);
    return loaded.error();
  }
  std::string failure(const Bytes& bytes) { return failure(bytes, classes); }

  TrackedDesc trackedDesc;
  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc, &trackedDesc};
  scene::Scene skinnedScene;
  SkelvaneWarp* warp = buildSkinnedScene(skinnedScene, classes);
  Bytes skinned;
};

TEST_F(DamagedFileTest, EveryTruncationFails) {
  const Bytes whole = smallFile();
  ASSERT_TRUE(scene::decodeScene(whole, "bad.svs", classes).ok());
  for (size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string error = failure(Bytes(whole.begin(), whole.begin() + n));
    if (n < sizeof file::MAGIC)
      EXPECT_EQ(error, "scene file 'bad.svs' is not a Skelvane scene file");
    else
      EXPECT_THAT(error, StartsWith("scene file 'bad.svs' is damaged: "));
  }
}

TEST_F(DamagedFileTest, AChunkClaimingMoreBytesThanRemainIsNamedWithItsPlace) {
  Bytes bytes = smallFile();
  const scene::ChunkInfo sceneChunk = findChunk(bytes, file::CHUNK_SCENE);
  patch<uint64_t>(bytes, sceneChunk.at + 6, 1000000000000ull);
  EXPECT_EQ(failure(bytes), "scene file 'bad.svs' is damaged: chunk 1 at byte 12 claims 1000000000000 bytes but only " +
                                std::to_string(bytes.size() - 26) + " remain");
}

struct RangeCase {
  const char* what;
  uint16_t chunk;
  int nth;
  uint64_t offset;  // in the payload
  std::variant<uint32_t, float, uint64_t> value;
  const char* fault;
};

constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_F = std::numeric_limits<float>::infinity();

class OutOfRangeTest : public DamagedFileTest, public testing::WithParamInterface<RangeCase> {};

// Counts that would need gigabytes are refused against the bytes that remain
// (under AddressSanitizer an attempt to allocate them would abort the test),
// indices against what they index, and numbers that feed the geometry unless
// they are finite and within ±1e30, naming the node, the bone and the field.
TEST_P(OutOfRangeTest, IsRefusedBeforeAnythingIsAllocated) {
  const RangeCase& c = GetParam();
  Bytes bytes = skinned;
  const uint64_t at = findChunk(bytes, c.chunk, c.nth).payload + c.offset;
  std::visit([&](auto v) { patch(bytes, at, v); }, c.value);
  reseal(bytes);
  EXPECT_THAT(failure(bytes), HasSubstr(c.fault));
}

INSTANTIATE_TEST_SUITE_P(
    Values, OutOfRangeTest,
    testing::Values(
        RangeCase{"mesh vertices", file::CHUNK_MESH, 0, 0, 0xFFFFFFFFu, "for 4294967295 vertices and"},
        RangeCase{"mesh faces", file::CHUNK_MESH, 0, 4, 0x40000000u, "faces but holds"},
        RangeCase{"references", file::CHUNK_REFERENCES, 0, 0, 0x7FFFFFFFu, "for 2147483647 references"},
        RangeCase{"keys", file::CHUNK_ROTATION_KEYS, 0, 0, 0x10000000u, "for 268435456 keys"},
        RangeCase{"parameters", file::CHUNK_PARAM_BLOCK, 0, 4, 0xFFFFFFF0u, "for 4294967280 parameters"},
        RangeCase{"influence entries", CHUNK_INFLUENCE, 0, 0, 0x7FFFFFFFu, "(Skelvane) could not read its data"},
        RangeCase{"exclusion bits", CHUNK_INFLUENCE, 0, 4 + 268, 0xFFFFFFFFu, "(Skelvane) could not read its data"},
        RangeCase{"a face's vertex", file::CHUNK_MESH, 0, 12 + 12 * 58, 5000u, "face 0 of the mesh in chunk"},
        RangeCase{"reference index", file::CHUNK_REFERENCES, 0, 4, 123456u, "names entry 123456 of a table of"},
        RangeCase{"reference count of the skeleton", CHUNK_REFCOUNT, 0, 0, 2u,
                  "(Skelvane) stores 4 references but takes only 2"},
        // Vertex 0's y; the skin's static transform, row 3; Pelvis's offset, row 0;
        // Pelvis's rotation key 0, its w; the first entry's falloff and strength.
        RangeCase{"a vertex not a number", file::CHUNK_MESH, 0, 12 + 4, NAN_F,
                  "is damaged: node 4 ('Skin'): the y of vertex 0 of its mesh is nan, not a finite number within "
                  "\u00B11e30"},
        RangeCase{"a transform beyond 1e30", file::CHUNK_NODE_STATIC_TM, 0, 36, 1e31f,
                  "is damaged: node 4 ('Skin'): the x of row 3 of its transform is 1e+31, not a finite number"},
        RangeCase{"an offset infinite", file::CHUNK_NODE_OFFSET, 0, 0, -INF_F,
                  "is damaged: node 1 ('Pelvis'): the x of row 0 of its object offset is -inf, not a finite number"},
        RangeCase{"a key not a number", file::CHUNK_ROTATION_KEYS, 0, 4 + 4 + 12, NAN_F,
                  "is damaged: node 1 ('Pelvis'): the w of rotation key 0 of its transform is nan"},
        RangeCase{"a falloff not a number", CHUNK_INFLUENCE, 0, 4 + 256, NAN_F,
                  "is damaged: node 5 ('Skeleton'): the falloff of bone 'Pelvis' is nan, not a finite number"},
        RangeCase{"a strength infinite", CHUNK_INFLUENCE, 0, 4 + 260, INF_F,
                  "is damaged: node 5 ('Skeleton'): the strength of bone 'Pelvis' is inf, not a finite number"},
        RangeCase{"a minimum width beyond 1e30", file::CHUNK_PARAM_BLOCK, 0, 8 + 8 * PARAM_MIN_WIDTH + 4, -2e30f,
                  "is damaged: node 5 ('Skeleton'): the parameter 'Min. Width' is -2e+30, not a finite number"},
        // The type and the value of the entry: a float, NaN.
        RangeCase{"a master frame not a number", file::CHUNK_PARAM_BLOCK, 0, 8 + 8 * PARAM_MASTER_FRAME,
                  uint64_t(std::bit_cast<uint32_t>(NAN_F)) << 32 | TYPE_FLOAT,
                  "is damaged: node 5 ('Skeleton'): the parameter 'Master frame' is nan, not a finite number"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(DamagedFileTest, EveryFlippedByteFails) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> place(0, skinned.size() - 1);
  std::uniform_int_distribution<int> bits(1, 255);
  for (int i = 0; i < 300; ++i) {
    Bytes bytes = skinned;
    const size_t at = place(random);
    bytes[at] ^= static_cast<uint8_t>(bits(random));
    SCOPED_TRACE(at);
    failure(bytes);
  }
}

// Behind a valid checksum a flipped byte reaches the records and the objects'
// own loaders: the load may succeed, but it must never break.
TEST_F(DamagedFileTest, FlippedBytesBehindAValidChecksumNeverBreakTheLoader) {
  std::mt19937 random(77);
  std::uniform_int_distribution<size_t> place(file::FILE_HEADER_SIZE, skinned.size() - 19);
  std::uniform_int_distribution<int> bits(1, 255);
  int failed = 0;
  for (int i = 0; i < 400; ++i) {
    Bytes bytes = skinned;
    bytes[place(random)] ^= static_cast<uint8_t>(bits(random));
    reseal(bytes);
    scene::SceneLoad loaded = scene::decodeScene(bytes, "bad.svs", classes);
    if (loaded.ok()) {
      EXPECT_EQ(loaded.error(), "");
      continue;
    }
    ++failed;
    EXPECT_THAT(loaded.error(), StartsWith("scene file 'bad.svs' "));
    EXPECT_EQ(loaded.error().find('\n'), std::string::npos);
  }
  EXPECT_GT(failed, 0);
}

// The file decides the type of every parameter: a float far beyond int's
// range where the skeleton object reads an integer (off, master frame) loads,
// and the bound mesh deforms to finite points. NaN is refused (above).
TEST_F(DamagedFileTest, AFloatWhereTheSkeletonReadsAnIntegerStillDeforms) {
  for (int param : {PARAM_OFF, PARAM_MASTER_FRAME}) {
    for (float value : {3.4e10f, -3.4e10f, 1e30f}) {
      SCOPED_TRACE(testing::Message() << "parameter " << param << ", " << value);
      Bytes bytes = skinned;
      const uint64_t entry = findChunk(bytes, file::CHUNK_PARAM_BLOCK).payload + 8 + 8 * uint64_t(param);
      patch<uint32_t>(bytes, entry, 1);
      patch(bytes, entry + 4, value);
      reseal(bytes);
      scene::SceneLoad loaded = scene::decodeScene(bytes, "odd.svs", classes);
      ASSERT_TRUE(loaded.ok()) << loaded.error();
      auto* loadedWarp = dynamic_cast<SkelvaneWarp*>(loaded.value()->findNode("Skeleton")->GetObjectRef());
      ASSERT_NE(loadedWarp, nullptr);
      ASSERT_EQ(loadedWarp->paramBlock->GetParameterType(param), TYPE_FLOAT);
      scene::Node* skin = loaded.value()->findNode("Skin");
      for (TimeValue t : {0, 5 * TICKS_PER_FRAME}) {
        const Mesh m = scene::worldMesh(skin, t);
        ASSERT_EQ(m.getNumVerts(), skin->GetObjectRef()->NumPoints());
        for (const Point3& p : m.verts) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      }
    }
  }
}

// Entry 0 of the table is the scene's root, which has no record in the file:
// the skeleton object may take it as a bone like any other node.
TEST_F(DamagedFileTest, ABoneReferenceToTheRootLoads) {
  Bytes bytes = skinned;
  const scene::ChunkTree tree(bytes, file::FILE_HEADER_SIZE);
  uint64_t firstBone = 0;
  for (int i = 0; i < tree.size(); ++i) {
    if (tree[i].id != file::CHUNK_OBJECT) continue;
    const int cls = tree.child(i, file::CHUNK_OBJECT_CLASS);
    uint32_t classA = 0;
    std::memcpy(&classA, &bytes[tree[cls].payload + 4], 4);
    if (classA == SKELVANE_WARP_CLASS_ID.PartA()) firstBone = tree[tree.child(i, file::CHUNK_REFERENCES)].payload + 8;
  }
  ASSERT_NE(firstBone, 0u);
  patch<int32_t>(bytes, firstBone, 0);
  reseal(bytes);
  scene::SceneLoad loaded = scene::decodeScene(bytes, "root.svs", classes);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  auto* loadedWarp = dynamic_cast<SkelvaneWarp*>(loaded.value()->findNode("Skeleton")->GetObjectRef());
  ASSERT_NE(loadedWarp, nullptr);
  EXPECT_EQ(loadedWarp->boneAt(0), loaded.value()->root());
}

// Names come from the file as bytes; in the sentence their line breaks and
// other control characters are escaped, so it stays one line.
TEST_F(DamagedFileTest, ANameWithLineBreaksKeepsTheSentenceToOneLine) {
  const Bytes bytes = handmade([](scene::ChunkWriter& w) {
    for (int i = 0; i < 2; ++i) {
      w.BeginChunk(file::CHUNK_NODE);
      nodeName(w, "Two\nlines\r\x01");
      w.EndChunk();
    }
  });
  EXPECT_EQ(failure(bytes), "scene file 'bad.svs' is damaged: node 2 ('Two\\nlines\\r\\x01') has the name of another node");
}

// The primitives' sizes feed their meshes as the vertices of a mesh do.
TEST_F(DamagedFileTest, APrimitiveSizeThatIsNoNumberIsRefusedNamingItsNode) {
  scene::Scene s;
  s.createNode("Crate", nullptr, new scene::BoxObject(2, 3, 4));
  s.createNode("Drum", nullptr, new scene::CylinderObject(1, 5));
  const Bytes whole = encode(s);
  const struct {
    uint16_t chunk;
    uint64_t offset;
    float value;
    const char* fault;
  } cases[] = {
      {file::CHUNK_BOX, 4, NAN_F, "node 1 ('Crate'): the width of its box is nan"},
      {file::CHUNK_CYLINDER, 0, -1e31f, "node 2 ('Drum'): the radius of its cylinder is -1e+31"},
  };
  for (const auto& c : cases) {
    Bytes bytes = whole;
    patch(bytes, findChunk(bytes, c.chunk).payload + c.offset, c.value);
    reseal(bytes);
    EXPECT_EQ(failure(bytes),
              std::string("scene file 'bad.svs' is damaged: ") + c.fault + ", not a finite number within \u00B11e30");
  }
}

TEST_F(DamagedFileTest, HeaderFaults) {
  Bytes other = smallFile();
  other[0] = 'X';
  EXPECT_EQ(failure(other), "scene file 'bad.svs' is not a Skelvane scene file");
  Bytes newer = smallFile();
  patch<uint32_t>(newer, 8, 2);
  EXPECT_EQ(failure(newer),
            "scene file 'bad.svs' was written in format version 2, newer than the version 1 this program reads");
  Bytes zero = smallFile();
  patch<uint32_t>(zero, 8, 0);
  EXPECT_EQ(failure(zero), "scene file 'bad.svs' is damaged: its header gives the format version 0");
  EXPECT_EQ(failure(Bytes(file::MAGIC, file::MAGIC + 8)), "scene file 'bad.svs' is damaged: it ends within its header");
}

TEST_F(DamagedFileTest, AChangedByteBreaksTheChecksum) {
  Bytes bytes = smallFile();
  bytes[findChunk(bytes, file::CHUNK_NODE_NAME).payload] = 'Z';
  EXPECT_EQ(failure(bytes), "scene file 'bad.svs' is damaged: its contents do not match their checksum");
  bytes.resize(bytes.size() - 18);
  EXPECT_EQ(failure(bytes), "scene file 'bad.svs' is damaged: it does not end with its checksum");
}

// A file whose chunks nest deeper than any saved file does.
TEST_F(DamagedFileTest, DeepNestingIsRefused) {
  scene::ChunkWriter w;
  w.raw(file::MAGIC, sizeof file::MAGIC);
  w.raw(&file::FORMAT_VERSION, 4);
  for (int i = 0; i < 1000; ++i) w.BeginChunk(file::CHUNK_SCENE);
  for (int i = 0; i < 1000; ++i) w.EndChunk();
  Bytes bytes = w.data();
  const uint32_t sum = scene::crc32(bytes.data(), bytes.size());
  scene::ChunkWriter tail;
  tail.leaf(file::CHUNK_CHECKSUM, &sum, 4);
  bytes.insert(bytes.end(), tail.data().begin(), tail.data().end());
  EXPECT_THAT(failure(bytes), HasSubstr("nests chunks deeper than 64 levels"));
}

TEST_F(DamagedFileTest, HierarchyFaults) {
  Bytes cycle = smallFile();
  patch<int32_t>(cycle, findChunk(cycle, file::CHUNK_NODE_PARENT, 0).payload, 2);
  reseal(cycle);
  EXPECT_EQ(failure(cycle), "scene file 'bad.svs' is damaged: the parents of node 1 ('Aa') form a cycle");

  Bytes self = smallFile();
  patch<int32_t>(self, findChunk(self, file::CHUNK_NODE_PARENT, 1).payload, 2);
  reseal(self);
  EXPECT_THAT(failure(self), HasSubstr("node 2 ('Ab') names entry 2 as its parent, which is no other node"));

  Bytes twins = smallFile();
  twins[findChunk(twins, file::CHUNK_NODE_NAME, 1).payload + 1] = 'a';
  reseal(twins);
  EXPECT_EQ(failure(twins), "scene file 'bad.svs' is damaged: node 2 ('Aa') has the name of another node");
}

struct ReferenceCase {
  std::vector<int32_t> refs;  // of node 1, "A"
  const char* fault;
};

class WrongReferenceTest : public DamagedFileTest, public testing::WithParamInterface<ReferenceCase> {};

// Node 1 ("A") with the references of the case, node 2 ("B") holding object
// 3; objects 3 and 4 are dummies, object 5 a binding (whose class name is the
// plug-in's "Skelvane").
TEST_P(WrongReferenceTest, IsRefused) {
  const Bytes bytes = handmade([](scene::ChunkWriter& w) {
    for (const auto& [name, refs] : {std::pair{"A", GetParam().refs}, {"B", std::vector<int32_t>{3}}}) {
      w.BeginChunk(file::CHUNK_NODE);
      nodeName(w, name);
      w.BeginChunk(file::CHUNK_REFERENCES);
      w.u32(static_cast<uint32_t>(refs.size()));
      for (int32_t r : refs) w.i32(r);
      w.EndChunk();
      w.EndChunk();
    }
    for (auto [sc, id] : {std::pair{SUPERCLASS_HELPER, dummyObjectClassID},
                          {SUPERCLASS_HELPER, dummyObjectClassID},
                          {SUPERCLASS_WSM_MODIFIER, SKELVANE_MOD_CLASS_ID}}) {
      w.BeginChunk(file::CHUNK_OBJECT);
      objectClass(w, sc, id);
      w.leaf(file::CHUNK_OBJECT_DATA, "", 0);
      w.EndChunk();
    }
  });
  EXPECT_EQ(failure(bytes), std::string("scene file 'bad.svs' is damaged: ") + GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WrongReferenceTest,
    testing::Values(ReferenceCase{{2, 5}, "node 1 ('A') holds entry 2, which is no object, as its object"},
                    ReferenceCase{{0}, "node 1 ('A') holds entry 0, which is no object, as its object"},
                    ReferenceCase{{1}, "reference 0 of node 1 ('A') names the maker itself"},
                    ReferenceCase{{3, 4}, "node 1 ('A') holds entry 4, which is no modifier, as a space warp"},
                    ReferenceCase{{3, -1}, "node 1 ('A') has an empty space-warp slot"},
                    ReferenceCase{{3, 5, 5}, "node 1 ('A') holds the modifier 5 twice"},
                    ReferenceCase{{-2}, "reference 0 of node 1 ('A') names entry -2 of a table of 6"},
                    ReferenceCase{{4}, "object 5 (Skelvane) is used by no node"}));

TEST_F(DamagedFileTest, AnObjectRefusingAReferenceIsNamed) {
  Bytes paramAsBone = skinned;
  // The skeleton's reference 1 (its first bone) given its own parameter block.
  const scene::ChunkTree tree(paramAsBone, file::FILE_HEADER_SIZE);
  int warpRefs = -1;
  for (int i = 0; i < tree.size(); ++i) {
    if (tree[i].id == file::CHUNK_REFERENCES && tree[i].size == 4 + 4 * 4) warpRefs = i;
  }
  ASSERT_GE(warpRefs, 0);
  int32_t paramIndex = 0;
  std::memcpy(&paramIndex, &paramAsBone[tree[warpRefs].payload + 4], 4);
  patch<int32_t>(paramAsBone, tree[warpRefs].payload + 8, paramIndex);
  reseal(paramAsBone);
  EXPECT_THAT(failure(paramAsBone),
              HasSubstr("(Skelvane) does not take entry " + std::to_string(paramIndex) + " as its reference 1"));
}

// Objects already made when a later step fails are all destroyed, cycles
// between them included.
TEST_F(DamagedFileTest, AFailedLoadDestroysEverythingItMade) {
  {
    scene::Scene s;
    auto* first = new TrackedObject;
    auto* second = new TrackedObject;
    first->MakeRefByID(FOREVER, 0, second);
    second->MakeRefByID(FOREVER, 0, first);
    s.createNode("Holder", nullptr, first);
    s.createNode("Late", nullptr, new scene::DummyObject);
    Bytes bytes = encode(s);
    ASSERT_EQ(liveTracked, 2);
    // The second node's object slot names an entry beyond the table: found
    // only when references are made, after every object was created.
    patch<int32_t>(bytes, findChunk(bytes, file::CHUNK_REFERENCES, 1).payload + 4, 40);
    reseal(bytes);
    EXPECT_THAT(failure(bytes), HasSubstr("reference 0 of node 2 ('Late') names entry 40 of a table of 6"));
    first->DeleteReference(0);
  }
  EXPECT_EQ(liveTracked, 0);
}

TEST_F(DamagedFileTest, AnObjectNoNodeUsesIsRefused) {
  Bytes bytes = smallFile();
  // Node 2 drops its dummy, which nothing else uses.
  patch<int32_t>(bytes, findChunk(bytes, file::CHUNK_REFERENCES, 1).payload + 4, -1);
  reseal(bytes);
  EXPECT_EQ(failure(bytes), "scene file 'bad.svs' is damaged: object 4 (Dummy) is used by no node");
}

// A node holding one tracked object whose value chunk has the given bytes.
Bytes trackedFile(const Bytes& value) {
  return handmade([&](scene::ChunkWriter& w) {
    w.BeginChunk(file::CHUNK_NODE);
    nodeName(w, "Holder");
    references(w, {2});
    w.EndChunk();
    w.BeginChunk(file::CHUNK_OBJECT);
    objectClass(w, TRACKED_SUPER_CLASS, TRACKED_CLASS_ID);
    w.BeginChunk(file::CHUNK_OBJECT_DATA);
    w.leaf(TRACKED_CHUNK, value.data(), value.size());
    w.EndChunk();
    w.EndChunk();
  });
}

TEST_F(DamagedFileTest, AnObjectThatCannotReadItsRecordNamesTheChunk) {
  scene::SceneLoad good = scene::decodeScene(trackedFile({7, 0, 0, 0}), "good.svs", classes);
  ASSERT_TRUE(good.ok()) << good.error();
  EXPECT_EQ(static_cast<TrackedObject*>(good.value()->findNode("Holder")->GetObjectRef())->value, 7u);

  const Bytes bytes = trackedFile({7, 0});
  const scene::ChunkInfo value = findChunk(bytes, TRACKED_CHUNK);
  EXPECT_EQ(failure(bytes),
            "scene file 'bad.svs' is damaged: object 2 (Tracked) could not read its data: it asked "
            "chunk 8 at byte " +
                std::to_string(value.at) + " for 4 bytes but found only 2");
}

// Chunks this version does not know are passed over at every level.
TEST_F(DamagedFileTest, UnknownChunksAreSkipped) {
  const Bytes bytes = handmade([](scene::ChunkWriter& w) {
    w.leaf(0x7777, "later", 5);
    w.BeginChunk(file::CHUNK_NODE);
    w.BeginChunk(0x7778);
    w.leaf(0x7779, "x", 1);
    w.EndChunk();
    nodeName(w, "Lonely");
    w.leaf(0x777A, "", 0);
    w.EndChunk();
  });
  scene::SceneLoad loaded = scene::decodeScene(bytes, "new.svs", classes);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  ASSERT_EQ(loaded.value()->nodes().size(), 1u);
  EXPECT_STREQ(loaded.value()->nodes()[0]->GetName(), "Lonely");
}

}  // namespace
