// The command's own reading of a PRX file's bone names: every damage gives
// one sentence naming the file, and nothing waits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli/program.h"
#include "cli/prx_bone_names.h"
#include "prx/prx_image.h"

namespace clitest {
namespace {

using testing::ElementsAre;

std::string bytesText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(PrxBoneNames, NamesInFileOrderEachToItsFirstNulOrAllTwentyFourBytes) {
  Workspace ws;
  PrxImage img;
  img.bones = {{"Tip"}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {""}};
  writeText(ws.file("rig.prx"), bytesText(img.bytes()));
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(cli::readPrxBoneNames(ws.file("rig.prx"), names, error)) << error;
  EXPECT_THAT(names, ElementsAre("Tip", "ABCDEFGHIJKLMNOPQRSTUVWX", ""));
}

struct Damage {
  const char* name;
  std::string bytes;  // the file's contents; the cases without bytes make no file of their own
  std::string problem;
};

TEST(PrxBoneNames, ADamagedFileGivesOneSentence) {
  std::string shortNames = bytesText(PrxImage::countOnly(2));
  shortNames += std::string(30, 'a');
  const Damage cases[] = {
      {"empty", "", "ends before its bone count"},
      {"cut count", "\x02\x00", "ends before its bone count"},
      {"no bones", bytesText(PrxImage::countOnly(0)), "gives 0 bones, not 1 to 4096"},
      {"negative", bytesText(PrxImage::countOnly(-1)), "gives -1 bones, not 1 to 4096"},
      {"too many", bytesText(PrxImage::countOnly(4097)), "gives 4097 bones, not 1 to 4096"},
      {"short names", shortNames, "ends before the names of its 2 bones"},
  };
  for (const Damage& c : cases) {
    Workspace ws;
    writeText(ws.file("bad.prx"), c.bytes);
    std::vector<std::string> names;
    std::string error;
    EXPECT_FALSE(cli::readPrxBoneNames(ws.file("bad.prx"), names, error)) << c.name;
    EXPECT_EQ(error, "PRX file '" + ws.file("bad.prx") + "' " + c.problem) << c.name;
  }
}

TEST(PrxBoneNames, OnlyARegularFileIsRead) {
  Workspace ws;
  ASSERT_EQ(mkfifo(ws.file("pipe.prx").c_str(), 0600), 0);
  std::vector<std::string> names;
  std::string error;
  // A pipe without a writer: refused at once instead of waiting for one.
  EXPECT_FALSE(cli::readPrxBoneNames(ws.file("pipe.prx"), names, error));
  EXPECT_EQ(error, "PRX file '" + ws.file("pipe.prx") + "' is not a regular file");
  EXPECT_FALSE(cli::readPrxBoneNames(ws.path(), names, error));
  EXPECT_EQ(error, "PRX file '" + ws.path() + "' is not a regular file");
  EXPECT_FALSE(cli::readPrxBoneNames(ws.file("none.prx"), names, error));
  EXPECT_EQ(error, "PRX file '" + ws.file("none.prx") + "' cannot be opened: No such file or directory");
}

}  // namespace
}  // namespace clitest
