// Importing PRX files onto a skeleton object: the dialog, the bones by name
// with their falloff, strength and selection, the master frame, and every
// refusal, which leaves the object as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/allocation_watch.h"
#include "prx/prxfile.h"
#include "prx_fixture.h"
#include "scene/graph/helper_objects.h"

using namespace skelvane;

namespace {

// Not zero, so the import's reset of the master frame to 0 shows up as a change.
constexpr TimeValue kMaster = 20 * TICKS_PER_FRAME;

std::string fileError(const std::string& path) { return "Error in file|" + path; }

// Starts each test from a warp that already holds bones C and A, a falloff of 0.3 on C, vertex 2
// excluded from C and a master frame. A successful import must replace all of it, and a refused
// one must leave it alone. An import into an empty warp could not tell the two apart.
class PrxImportTest : public PrxTest {
 protected:
  void SetUp() override {
    a = box("A", {-10, 0, 0});
    b = box("B", {0, 0, 0});
    c = box("C", {10, 0, 0}, 2.0f);
    // What an import replaces: an earlier bone list, its records and master frame.
    setBones({c, a}, 4);
    record(c)->falloff = 0.3f;
    // The exclusion that FailedReadsChangeNothing looks for again after every refused file.
    setExcluded(record(c), 2, true);
    warp->paramBlock->SetValue(PARAM_MASTER_FRAME, 0, kMaster);
  }

  scene::Node *a, *b, *c;
};

// The file lists B, A, C, an order that differs from both the scene's and the earlier list's, so
// the result shows that the file's order wins. Falloffs are divided by twice the largest
// half-extent: 6 / (2 * 1.5) = 2 for B, 1 / (2 * 1) = 0.5 for A and 8 / (2 * 2) = 2 for C. The
// selection byte is carried over as it is, so 7 stays 7 and is not reduced to 1.
TEST_F(PrxImportTest, WithoutABoundNodeImportsTheBonesAndWarns) {
  PrxImage im;
  im.bones = {{"B", 6.0f, 0.25f, {1, 1.5f, 1}, 1}, {"A", 1.0f, 3.0f, {1, 1, 1}, 0}, {"C", 8.0f, 1.0f, {2, 2, 2}, 7}};
  im.exclusions = {{0, 1}, {2, 0}};
  ASSERT_TRUE(import(write("three.prx", im.bytes())));

  EXPECT_EQ(bones(), (std::vector<INode*>{b, a, c}));
  EXPECT_EQ(entryNames(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_FLOAT_EQ(record(b)->falloff, 2.0f);
  EXPECT_FLOAT_EQ(record(a)->falloff, 0.5f);
  EXPECT_FLOAT_EQ(record(c)->falloff, 2.0f);
  EXPECT_EQ(record(b)->strength, 0.25f);
  EXPECT_EQ(record(a)->strength, 3.0f);
  EXPECT_EQ(record(c)->strength, 1.0f);
  EXPECT_EQ(record(b)->selected, 1);
  EXPECT_EQ(record(a)->selected, 0);
  EXPECT_EQ(record(c)->selected, 7);
  // No exclusion set is made: the records of the new table cover no vertex.
  for (INode* bone : bones()) EXPECT_EQ(record(bone)->vertexCount, 0u) << bone->GetName();
  EXPECT_EQ(warp->paramBlock->GetInt(PARAM_MASTER_FRAME), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{NO_BOUND_NODE});
  EXPECT_EQ(types(), std::vector<unsigned>{WARNING_BOX});
}

// The four names cover no name at all, a name that no node has, a node whose object is a dummy,
// and a node with a newly made, unfilled mesh. Each import still succeeds and brings in bone A.
// The exclusions are what is given up, with a single warning.
TEST_F(PrxImportTest, ABoundNodeThatCannotTakeExclusionsWarns) {
  scene.createNode("Empty", nullptr, NewTriObject());
  scene.createNode("Marker", nullptr, new scene::DummyObject);
  const std::string path = write("one.prx", PrxImage{{{"A", 2.0f, 0.5f, {1, 1, 1}, 1}}, {}}.bytes());
  for (const char* bound : {"", "Nowhere", "Marker", "Empty"}) {
    // The messages pile up across the loop, so without this the second name would find two
    // warnings.
    ws.clearMessages();
    std::strcpy(warp->boundNodeName, bound);
    EXPECT_TRUE(import(path)) << bound;
    EXPECT_EQ(bones(), std::vector<INode*>{a}) << bound;
    EXPECT_EQ(record(a)->vertexCount, 0u) << bound;
    EXPECT_EQ(record(a)->selected, 1) << bound;
    EXPECT_EQ(shown(), std::vector<std::string>{NO_BOUND_NODE}) << bound;
    EXPECT_EQ(types(), std::vector<unsigned>{WARNING_BOX}) << bound;
  }
}

// Runs each refused file against the same prepared warp and compares the messages, their box types
// and the whole state. One snapshot taken before the loop serves all cases, because none of them
// may change anything; a case that did would make the later ones fail as well.
TEST_F(PrxImportTest, FailedReadsChangeNothing) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // none: the file does not exist
    bool exists;
    std::vector<std::string> (*messages)(const std::string& path);
  };
  // Two bones make 4 + 93 * 2 + 2 * 2 = 194 bytes. The cases below damage this image or leave out
  // its last byte.
  const std::vector<uint8_t> good = PrxImage{{{"A"}, {"B"}}, {{0, 1}}}.bytes();
  PrxImage flat{{{"A"}, {"B", 1.0f, 1.0f, {0, 0, 0}}}, {}};
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A's frame starts after the count, two names and two falloff-strength pairs.
  std::vector<uint8_t> nanMatrix = good;
  // Value 5 of the twelve is row 1, column 1, a 1 on the diagonal, at byte 4 + 64 + 20 = 88. Only
  // the matrix is damaged, while the half-extents stay good, so the refusal must come from
  // checking the matrix itself.
  std::memcpy(&nanMatrix[4 + 32 * 2 + 4 * 5], &nan, sizeof nan);
  // Captures nothing, which is what lets it convert to the plain function pointer in Case.
  auto onlyFileError = [](const std::string& p) { return std::vector<std::string>{fileError(p)}; };
  const Case cases[] = {
      {"missing", {}, false, [](const std::string& p) { return std::vector<std::string>{"Can't open file to read|" + p}; }},
      {"empty", {}, true, onlyFileError},
      {"count cut", {5, 0}, true, onlyFileError},
      {"count 0", PrxImage::countOnly(0), true, onlyFileError},
      {"count -3", PrxImage::countOnly(-3), true, onlyFileError},
      {"one byte short", {good.begin(), good.end() - 1}, true, onlyFileError},
      {"flat frame", flat.bytes(), true, onlyFileError},
      {"falloff not a number", PrxImage{{{"A", nan}, {"B"}}, {}}.bytes(), true, onlyFileError},
      {"strength infinite", PrxImage{{{"A"}, {"B", 1.0f, inf}}, {}}.bytes(), true, onlyFileError},
      {"half-extent infinite", PrxImage{{{"A", 1.0f, 1.0f, {1, -inf, 1}}, {"B"}}, {}}.bytes(), true, onlyFileError},
      {"frame matrix not a number", nanMatrix, true, onlyFileError},
      // 1e30 over a zone 2e-6 wide is 5e35 of the zone's size.
      {"falloff beyond 1e30 of its zone", PrxImage{{{"A", 1e30f, 1.0f, {1e-6f, 1e-6f, 1e-6f}}, {"B"}}, {}}.bytes(),
       true, onlyFileError},
      {"4097 bones", PrxImage::countOnly(4097), true,
       [](const std::string& p) {
         // Too many bones gives two messages: the reason first, then the general file error. The
         // file is four bytes long, so the count has to be judged before the size, or only the
         // file error would appear.
         return std::vector<std::string>{"ERROR|Number of bones exceeds 4096\n\r in file \n\r " + p, fileError(p)};
       }},
  };
  const WarpImage before = image();
  for (const Case& k : cases) {
    ws.clearMessages();
    const std::string path = folder.file(std::string(k.what) + ".prx");
    if (k.exists) writeBytes(path, k.bytes);
    EXPECT_FALSE(import(path)) << k.what;
    EXPECT_EQ(shown(), k.messages(path)) << k.what;
    // One error box for each expected message, so the case with two messages expects two.
    EXPECT_EQ(types(), std::vector<unsigned>(k.messages(path).size(), ERROR_BOX)) << k.what;
    EXPECT_TRUE(image() == before) << k.what;
    EXPECT_TRUE(isExcluded(record(c), 2)) << k.what;
  }
}

// The 300 extra bytes must neither cause a refusal nor leak into the bone: its falloff is still 4
// / (2 * 2) = 1.
TEST_F(PrxImportTest, BytesBeyondTheLayoutAreIgnored) {
  std::vector<uint8_t> bytes = PrxImage{{{"C", 4.0f, 2.0f, {2, 1, 1}, 0}}, {}}.bytes();
  bytes.insert(bytes.end(), 300, 0xEE);
  EXPECT_TRUE(import(write("longer.prx", bytes)));
  EXPECT_EQ(bones(), std::vector<INode*>{c});
  EXPECT_FLOAT_EQ(record(c)->falloff, 1.0f);
  EXPECT_EQ(shown(), std::vector<std::string>{NO_BOUND_NODE});
}

// Only the first and last names exist in the scene. The others keep their places in the table with
// an empty name, so C stays at index 4095 while the bone list holds just two nodes. The falloff of
// C is 12 / (2 * 3) = 2.
TEST_F(PrxImportTest, FourThousandNinetySixBonesAreAccepted) {
  PrxImage im;
  for (int i = 0; i < PRX_MAX_BONES; ++i) im.bones.push_back({"Bone" + std::to_string(i)});
  im.bones.front().name = "A";
  im.bones.back() = {"C", 12.0f, 0.5f, {3, 1, 1}, 9};
  EXPECT_TRUE(import(write("full.prx", im.bytes())));
  EXPECT_EQ(bones(), (std::vector<INode*>{a, c}));
  // Asserted, because the next lines index the table up to 4095.
  ASSERT_EQ(warp->influence->count, 4096);
  EXPECT_STREQ(warp->influence->entries[4095].boneName, "C");
  EXPECT_STREQ(warp->influence->entries[1].boneName, "");
  EXPECT_FLOAT_EQ(record(c)->falloff, 2.0f);
  EXPECT_EQ(record(c)->selected, 9);
  EXPECT_EQ(shown(), std::vector<std::string>{NO_BOUND_NODE});
}

TEST_F(PrxImportTest, AShortFileClaimingManyBonesCostsNoMemory) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  // A sparse file one byte short of what 4096 bones need.
  const std::string path = write("sparse.prx", PrxImage::countOnly(4096));
  // Grows the four-byte file to 17158147 bytes, one less than 4 + 93 * 4096 + 4096 * 4096. The
  // count is within bounds, so only the size gives the file away.
  std::filesystem::resize_file(path, static_cast<uintmax_t>(prxFileSize(4096) - 1));
  const WarpImage before = image();
  size_t largest = 0;
  {
    AllocationWatch watch;
    EXPECT_FALSE(import(path));
    // Copied out before the watch ends, so that the checks below do their own allocating outside
    // it.
    largest = watch.largest();
  }
  // Far below the 16 MiB exclusion matrix that 4096 bones would need.
  EXPECT_LT(largest, size_t(64 * 1024));
  EXPECT_EQ(shown(), std::vector<std::string>{fileError(path)});
  EXPECT_TRUE(image() == before);
}

// The image is complete and valid, so the failure can come only from the refused memory. The limit
// of 128 * 128 is the size of the exclusion matrix for 128 bones. The allocation message has to
// come before the file error.
TEST_F(PrxImportTest, MemoryThatCannotBeHadIsAnAllocationError) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  PrxImage im;
  for (int i = 0; i < 128; ++i) im.bones.push_back({i == 0 ? "A" : "B" + std::to_string(i)});
  const std::string path = write("many.prx", im.bytes());
  const WarpImage before = image();
  {
    AllocationWatch watch;
    watch.refuseFrom(128 * 128);
    EXPECT_FALSE(import(path));
  }
  EXPECT_EQ(shown(), (std::vector<std::string>{"Allocation error|Can't allocate memory for current operation",
                                               fileError(path)}));
  EXPECT_EQ(types(), (std::vector<unsigned>{ERROR_BOX, ERROR_BOX}));
  EXPECT_TRUE(image() == before);
}

// The 24-letter name fills its field and leaves no room for a NUL, and the node one letter shorter
// would be picked by a match on the beginning alone. The second name ends at its NUL and finds B.
// The third differs from A only in case, so it finds nothing and leaves an empty entry.
TEST_F(PrxImportTest, NamesAreMatchedWholeUpToTwentyFourBytes) {
  scene::Node* longName = box("ABCDEFGHIJKLMNOPQRSTUVWX", {0, 20, 0});
  box("ABCDEFGHIJKLMNOPQRSTUVW", {0, 30, 0});
  PrxImage im{{{"ABCDEFGHIJKLMNOPQRSTUVWX"}, {std::string("B\0C", 3)}, {"a"}}, {}};
  EXPECT_TRUE(import(write("names.prx", im.bytes())));
  EXPECT_EQ(bones(), (std::vector<INode*>{longName, b}));
  EXPECT_EQ(entryNames(), (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWX", "B", ""}));
}

TEST_F(PrxImportTest, CancelledDialogDoesNothing) {
  const WarpImage before = image();
  // An empty path stands for a dialog closed without a choice.
  ws.queueOpenFile("");
  EXPECT_FALSE(importPrx(warp, &ip, mainWindow));
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_TRUE(image() == before);
  ASSERT_EQ(ws.openFileRequests().size(), 1u);
  const auto& request = ws.openFileRequests().front();
  EXPECT_EQ(request.owner, mainWindow);
  EXPECT_EQ(request.title, "Select PRX file to import data from");
  EXPECT_EQ(request.filter, "PRX files|*.PRX");
  EXPECT_EQ(request.options, platform::OPENFILE_MUST_EXIST | platform::OPENFILE_KEEP_DIRECTORY);
}

// Imports through the dialog twice. The second choice names a file that does not exist, and the
// bone from the first import must survive that failure.
TEST_F(PrxImportTest, TheChosenFileIsImported) {
  const std::string path = write("chosen.prx", PrxImage{{{"B", 2.0f, 1.0f, {1, 1, 1}, 1}}, {}}.bytes());
  ws.queueOpenFile(path);
  EXPECT_TRUE(importPrx(warp, &ip, mainWindow));
  EXPECT_EQ(bones(), std::vector<INode*>{b});
  EXPECT_EQ(record(b)->selected, 1);

  ws.clearMessages();
  ws.queueOpenFile(folder.file("gone.prx"));
  EXPECT_FALSE(importPrx(warp, &ip, mainWindow));
  EXPECT_EQ(shown(), std::vector<std::string>{"Can't open file to read|" + folder.file("gone.prx")});
  EXPECT_EQ(bones(), std::vector<INode*>{b});
}

}  // namespace
