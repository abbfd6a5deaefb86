// Reading PRX images: the layout's fields, the bounds on the count, the exact
// size of every section and the frame-size check, from memory and from files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <future>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/allocation_watch.h"
#include "prx/prxfile.h"
#include "prx_image.h"
#include "support/temp_folder.h"

using namespace skelvane;

namespace {

// A source over bytes that cannot tell its size, so only the section reads
// can notice that bytes are missing.
class UnsizedSource : public PrxSource {
 public:
  // The inner source points into bytes_, not into the parameter, whose contents have been moved
  // away by then.
  explicit UnsizedSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)), inner_(bytes_.data(), bytes_.size()) {}
  // A negative size means unknown, which turns off the early comparison with the size that the
  // count calls for.
  int64_t size() override { return -1; }
  bool readExactly(void* out, size_t n) override { return inner_.readExactly(out, n); }

 private:
  // Must stay declared before inner_: members are built in this order, and inner_ takes the
  // address and length of these bytes.
  std::vector<uint8_t> bytes_;
  PrxMemorySource inner_;
};

PrxReadResult readBytes(const std::vector<uint8_t>& bytes, PrxData& out) {
  PrxMemorySource source(bytes.data(), bytes.size());
  return readPrx(source, out);
}

// The half-extents have their largest value in different places, the selection of 200 does not fit
// a signed byte, and the exclusion (1, 1) lies on the diagonal so that clearDiagonal has something
// to remove.
PrxImage threeBones() {
  PrxImage im;
  im.bones = {{"Hip", 4.0f, 0.5f, {1, 2, 1}, 1}, {"Knee", 3.0f, 2.0f, {0.5f, 0.25f, 0.75f}, 0}, {"Foot", 1.0f, 1.5f, {2, 2, 2}, 200}};
  im.exclusions = {{0, 1}, {2, 0}, {1, 1}};
  return im;
}

// Each bone takes 24 bytes of name, 8 of falloff and strength, 60 of frame and 1 of selection,
// which is 93, and the matrix adds one byte for each pair of bones. One bone therefore needs 4 +
// 93 + 1 = 98.
TEST(PrxLayout, SizeIsFourPlusNinetyThreeNPlusNSquared) {
  EXPECT_EQ(prxFileSize(1), 98);
  const PrxImage one{{{"A"}}, {}};
  EXPECT_EQ(one.bytes().size(), 98u);
  EXPECT_EQ(prxFileSize(3), PrxImage::sizeFor(3));
  EXPECT_EQ(prxFileSize(4096), 4 + 93 * 4096 + 4096 * 4096);
}

TEST(PrxRead, ReadsEveryFieldOfEveryBone) {
  PrxData data;
  ASSERT_EQ(readBytes(threeBones().bytes(), data), PrxReadResult::Read);
  ASSERT_EQ(data.count(), 3);
  EXPECT_EQ(prxBoneName(data.bone(0)), "Hip");
  EXPECT_EQ(prxBoneName(data.bone(1)), "Knee");
  EXPECT_EQ(prxBoneName(data.bone(2)), "Foot");
  // The falloff becomes relative to twice the largest half-extent.
  EXPECT_FLOAT_EQ(data.bone(0).falloff, 1.0f);
  EXPECT_FLOAT_EQ(data.bone(1).falloff, 2.0f);
  EXPECT_FLOAT_EQ(data.bone(2).falloff, 0.25f);
  EXPECT_EQ(data.bone(0).strength, 0.5f);
  EXPECT_EQ(data.bone(1).strength, 2.0f);
  EXPECT_EQ(data.bone(2).strength, 1.5f);
  EXPECT_EQ(data.bone(0).selected, 1);
  EXPECT_EQ(data.bone(1).selected, 0);
  EXPECT_EQ(data.bone(2).selected, 200);
  // Collected row by row, so the expected list is in sorted order and not in the order threeBones
  // gives.
  std::vector<std::pair<int, int>> set;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (data.excludes(i, j)) set.push_back({i, j});
  EXPECT_EQ(set, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 0}}));

  // Only a bone's exclusion from its own zone goes; the pairs off the diagonal have to stay.
  data.clearDiagonal();
  EXPECT_FALSE(data.excludes(1, 1));
  EXPECT_TRUE(data.excludes(0, 1));
  EXPECT_TRUE(data.excludes(2, 0));
}

// The largest half-extent is the middle one, so taking the first or the last would give another
// result: 50 / (2 * 25) = 1.
TEST(PrxRead, FalloffOfFiftyOverAHalfExtentOfTwentyFiveIsOne) {
  PrxData data;
  ASSERT_EQ(readBytes(PrxImage{{{"A", 50.0f, 1.0f, {3, 25, 10}}}, {}}.bytes(), data), PrxReadResult::Read);
  EXPECT_EQ(data.bone(0).falloff, 1.0f);
}

// The largest half-extent decides, and it is compared with its sign. {-5, 0, 0.5} passes because
// of the 0.5, while {-1, -2, -3} has no positive side and fails. One axis of sufficient size is
// enough, and 1e-12 itself is still accepted.
TEST(PrxRead, FramesSmallerThan1e12AreRefused) {
  struct Case {
    std::array<float, 3> halfExtent;
    bool read;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{0, 0, 0}, false},       {{-1, -2, -3}, false}, {{1e-13f, 0, 0}, false}, {{nan, 0, 0}, false},
      {{0, 0, 1e-12f}, true},   {{0, 4, 0}, true},     {{-5, 0, 0.5f}, true},
  };
  for (const Case& c : cases) {
    PrxImage im = threeBones();
    // Only the middle bone is changed, so one bad frame has to refuse the whole image and leave
    // the count at 0.
    im.bones[1].halfExtent = c.halfExtent;
    PrxData data;
    EXPECT_EQ(readBytes(im.bytes(), data), c.read ? PrxReadResult::Read : PrxReadResult::BadFile)
        << c.halfExtent[0] << " " << c.halfExtent[1] << " " << c.halfExtent[2];
    EXPECT_EQ(data.count(), c.read ? 3 : 0);
  }
}

TEST(PrxRead, NamesEndAtTheFirstNulOrFillAllTwentyFourBytes) {
  PrxImage im;
  // The length of 7 is given because a plain literal would end at the NUL, and the bytes after it
  // would never reach the image.
  im.bones = {{"ABCDEFGHIJKLMNOPQRSTUVWX"}, {std::string("Le\0gacy", 7)}, {""}};
  PrxData data;
  ASSERT_EQ(readBytes(im.bytes(), data), PrxReadResult::Read);
  EXPECT_EQ(prxBoneName(data.bone(0)), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(prxBoneName(data.bone(1)), "Le");
  EXPECT_EQ(prxBoneName(data.bone(2)), "");
}

// Cuts the 292-byte image at every length from 0 to 291, so each section in turn is the one that
// runs out. The data read beforehand must survive every failure, which means a read may hand over
// its result only once it is complete.
TEST(PrxRead, EveryShortImageIsRefusedBySectionReadsAlone) {
  const std::vector<uint8_t> full = threeBones().bytes();
  PrxData data;
  ASSERT_EQ(readBytes(PrxImage{{{"Kept"}}, {}}.bytes(), data), PrxReadResult::Read);
  for (size_t length = 0; length < full.size(); ++length) {
    UnsizedSource source({full.begin(), full.begin() + static_cast<long>(length)});
    ASSERT_EQ(readPrx(source, data), PrxReadResult::BadFile) << length;
    ASSERT_EQ(data.count(), 1) << "a failed read changed what was read before, at " << length;
  }
  // The same source with nothing cut off is read, so the refusals above come from the missing
  // bytes and not from the unknown size.
  UnsizedSource whole(full);
  EXPECT_EQ(readPrx(whole, data), PrxReadResult::Read);
  EXPECT_EQ(data.count(), 3);
}

TEST(PrxRead, OneByteShortIsRefusedAndLongerIsRead) {
  const std::vector<uint8_t> full = threeBones().bytes();
  std::vector<uint8_t> longer = full;
  longer.insert(longer.end(), {0xFF, 0xFF, 0xFF, 0x7F, 9});
  PrxData data;
  EXPECT_EQ(readBytes({full.begin(), full.end() - 1}, data), PrxReadResult::BadFile);
  EXPECT_EQ(readBytes(longer, data), PrxReadResult::Read);
  EXPECT_EQ(data.count(), 3);
  EXPECT_TRUE(data.excludes(2, 0));
}

// The images hold nothing but the count, so 4097 has to be recognised from those four bytes alone.
// If the size were checked first, it would come back as a bad file.
TEST(PrxRead, CountsOutOfRange) {
  struct Case {
    int32_t count;
    PrxReadResult result;
  };
  const Case cases[] = {
      {0, PrxReadResult::BadFile},        {-1, PrxReadResult::BadFile},          {INT_MIN, PrxReadResult::BadFile},
      {4097, PrxReadResult::TooManyBones}, {INT_MAX, PrxReadResult::TooManyBones},
  };
  for (const Case& c : cases) {
    PrxData data;
    EXPECT_EQ(readBytes(PrxImage::countOnly(c.count), data), c.result) << c.count;
  }
  // Zero to three bytes cannot even hold the count.
  for (size_t length = 0; length < 4; ++length) {
    PrxData data;
    EXPECT_EQ(readBytes(std::vector<uint8_t>(length, 1), data), PrxReadResult::BadFile) << length;
  }
}

// The two exclusions sit at opposite corners of the matrix, where a wrong row length or swapped
// indices would show. The last check reads a neighbour that must have stayed clear.
TEST(PrxRead, FourThousandNinetySixBonesAreRead) {
  PrxImage im;
  for (int i = 0; i < PRX_MAX_BONES; ++i) im.bones.push_back({"B" + std::to_string(i)});
  im.bones.back().selected = 3;
  im.exclusions = {{4095, 0}, {0, 4095}};
  PrxData data;
  ASSERT_EQ(readBytes(im.bytes(), data), PrxReadResult::Read);
  ASSERT_EQ(data.count(), 4096);
  EXPECT_EQ(prxBoneName(data.bone(4095)), "B4095");
  EXPECT_EQ(data.bone(4095).selected, 3);
  EXPECT_TRUE(data.excludes(4095, 0));
  EXPECT_TRUE(data.excludes(0, 4095));
  EXPECT_FALSE(data.excludes(4095, 4094));
}

TEST(PrxRead, ACountTheBytesCannotHoldAllocatesNothing) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  std::vector<uint8_t> bytes = PrxImage::countOnly(4096);
  // One byte less than 4096 bones need, with a count that is itself within bounds.
  bytes.resize(static_cast<size_t>(prxFileSize(4096)) - 1);
  PrxData data;
  // Started after the bytes and the data exist, so that only requests made by the read are
  // counted.
  AllocationWatch watch;
  EXPECT_EQ(readBytes(bytes, data), PrxReadResult::BadFile);
  EXPECT_EQ(watch.requests(), 0u);
}

// Found by fuzzing: read without a size, a bare count of 4096 cost the whole
// 16 MiB matrix before the first section read failed.
TEST(PrxRead, WithoutASizeTheMatrixWaitsForTheSectionsAheadOfIt) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  const size_t matrix = size_t(PRX_MAX_BONES) * PRX_MAX_BONES;
  PrxImage im;
  for (int i = 0; i < PRX_MAX_BONES; ++i) im.bones.push_back({"B" + std::to_string(i)});
  const std::vector<uint8_t> full = im.bytes();
  // The count and every section before the matrix, 4 + 93 * 4096 = 380932 bytes, with no byte of
  // the matrix itself.
  const std::vector<uint8_t> beforeMatrix(full.begin(), full.begin() + 4 + 93 * PRX_MAX_BONES);
  size_t largest[2] = {};
  for (int k = 0; k < 2; ++k) {
    UnsizedSource source(k == 0 ? PrxImage::countOnly(PRX_MAX_BONES) : beforeMatrix);
    PrxData data;
    AllocationWatch watch;
    EXPECT_EQ(readPrx(source, data), PrxReadResult::BadFile);
    largest[k] = watch.largest();
  }
  // With the count alone, the read may ask for the bone records at most. Once the earlier sections
  // are all there, it asks for the full 16777216 bytes and fails only when reading them.
  EXPECT_LE(largest[0], sizeof(PrxBoneRecord) * PRX_MAX_BONES);
  EXPECT_EQ(largest[1], matrix);
}

// The image is complete, so the result must be NoMemory and not BadFile, and nothing may be left
// in the data.
TEST(PrxRead, RecordsOrMatrixThatCannotBeHadAreNoMemory) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  PrxImage im;
  for (int i = 0; i < 128; ++i) im.bones.push_back({"B" + std::to_string(i)});
  const std::vector<uint8_t> bytes = im.bytes();
  // The 128 × 128 matrix, then the records too.
  for (size_t refused : {size_t(128 * 128), sizeof(PrxBoneRecord) * 128}) {
    PrxData data;
    AllocationWatch watch;
    watch.refuseFrom(refused);
    EXPECT_EQ(readBytes(bytes, data), PrxReadResult::NoMemory) << refused;
    EXPECT_EQ(data.count(), 0);
  }
}

TEST(PrxRead, FilesReadAsTheirBytes) {
  TempFolder folder;
  const std::vector<uint8_t> bytes = threeBones().bytes();
  const std::string path = folder.file("three.prx");
  writeBytes(path, bytes);
  PrxData fromFile, fromMemory;
  ASSERT_EQ(readPrxFile(path.c_str(), fromFile), PrxReadResult::Read);
  ASSERT_EQ(readBytes(bytes, fromMemory), PrxReadResult::Read);
  ASSERT_EQ(fromFile.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(prxBoneName(fromFile.bone(i)), prxBoneName(fromMemory.bone(i)));
    EXPECT_EQ(fromFile.bone(i).falloff, fromMemory.bone(i).falloff);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(fromFile.excludes(i, j), fromMemory.excludes(i, j));
  }

  // Replaces the file with one that is a byte short. The three failures that follow must all leave
  // the earlier data in place. A folder's path counts as a bad file, and only the absent one as a
  // file that cannot be opened.
  writeBytes(path, {bytes.begin(), bytes.end() - 1});
  EXPECT_EQ(readPrxFile(path.c_str(), fromFile), PrxReadResult::BadFile);
  EXPECT_EQ(readPrxFile(folder.file("absent.prx").c_str(), fromFile), PrxReadResult::CannotOpen);
  EXPECT_EQ(readPrxFile(folder.path().c_str(), fromFile), PrxReadResult::BadFile);
  EXPECT_EQ(fromFile.count(), 3);
}

// A pipe opened as the file, with and without a writer that sends nothing:
// the read ends at once as a bad file instead of waiting for bytes. Should
// it wait after all, the test itself opens the pipe and writes nothing to
// let it go, so that it fails rather than hangs.
TEST(PrxRead, APipeIsABadFileAndNoWait) {
  TempFolder folder;
  const std::string path = folder.file("pipe.prx");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  for (bool writer : {false, true}) {
    SCOPED_TRACE(writer ? "a writer that sends nothing" : "no writer");
    int holding = -1;
    if (writer) {
      // A write end opened without waiting fails while nobody has the pipe open for reading. A
      // read end is therefore opened first and closed again once the writer exists.
      const int reading = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
      holding = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      ::close(reading);
      ASSERT_GE(holding, 0);
    }
    PrxData data;
    // Runs on its own thread so that the test can stop waiting after ten seconds.
    auto read = std::async(std::launch::async, [&] { return readPrxFile(path.c_str(), data); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waits for the pipe";
      // Closing the last writer gives a waiting reader the end of the file.
      if (holding >= 0) ::close(holding);
      // Lets go a reader still waiting in its open, and the close that follows ends its read.
      // Without this, read.get() below would never return.
      const int release = ::open(path.c_str(), O_WRONLY);
      ::close(release);
    }
    EXPECT_EQ(read.get(), PrxReadResult::BadFile);
    if (holding >= 0) ::close(holding);
  }
}

}  // namespace
