// Every file the scene layer writes, written into a full disk, a read-only
// folder, or cut off part-way: the file that was there stays byte for byte,
// no temporary file is left beside it, and one sentence names the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "scene/files/atomic_file.h"
#include "scene/files/mesh_export.h"
#include "scene/graph/primitive_mesh.h"
#include "scene/files/scene_json.h"
#include "scene/files/scenefile.h"
#include "module/classdesc.h"
#include "skeleton_scene.h"
#include "support/temp_folder.h"

using namespace skelvane;

namespace {

using scene::WriteFault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Step = WriteFault::Step;

struct Writer {
  const char* name;
  const char* file;
  // What the user is told before the system's reason; the path is spliced in.
  std::function<std::string(const std::string& path)> prefix;
  std::function<std::string(scene::Scene&, const std::string& path)> write;
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

std::string meshWrite(scene::Scene&, const std::string& path) {
  return scene::writeMeshFile(path, scene::cylinderMesh(3, 22, 6, 8)).error();
}

const Writer WRITERS[] = {
    {"SceneFile", "scene.svs", [](const std::string& p) { return "scene file '" + p + "' was not saved: "; },
     [](scene::Scene& s, const std::string& p) { return scene::saveScene(s, p).error(); }},
    {"SceneDescription", "scene.json",
     [](const std::string& p) { return "scene description '" + p + "' cannot be written: "; },
     [](scene::Scene& s, const std::string& p) { return scene::writeSceneJson(s, p).error(); }},
    {"ObjMesh", "skin.obj", [](const std::string& p) { return "Cannot write \"" + p + "\": "; }, meshWrite},
    {"PlyMesh", "skin.ply", [](const std::string& p) { return "Cannot write \"" + p + "\": "; }, meshWrite},
};

const std::vector<uint8_t> OLD_BYTES = {'t', 'h', 'e', ' ', 'o', 'l', 'd', '\n', 0, 0xff};

class WriteFaultTest : public testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    ASSERT_NE(sceneio::buildSkinnedScene(skinned, classes), nullptr);
    // The size of what a good write puts down, to cut it at chosen places.
    TempFolder side;
    ASSERT_EQ(GetParam().write(skinned, side.file(GetParam().file)), "");
    size = readBytes(side.file(GetParam().file)).size();
    ASSERT_GT(size, 2u);
    writeBytes(path, OLD_BYTES);
  }
  void TearDown() override { scene::disarmWriteFault(); }

  // Writes with fault armed and checks what is left and what is said.
  void expectRefused(const WriteFault& fault) {
    scene::armWriteFault(fault);
    const std::string message = GetParam().write(skinned, path);
    EXPECT_EQ(readBytes(path), OLD_BYTES);
    EXPECT_THAT(folder.entries(), ElementsAre(GetParam().file));
    EXPECT_THAT(message, StartsWith(GetParam().prefix(path)));
    EXPECT_THAT(message, HasSubstr(std::strerror(fault.error) + std::string("; the previous file is kept as it was")));
    EXPECT_THAT(message, Not(HasSubstr(".tmp-"))) << "the temporary file's name means nothing to the user";
    EXPECT_THAT(message, Not(HasSubstr("\n")));
    EXPECT_THAT(message, Not(HasSubstr(". ")));
  }

  scene::ClassList classes{&SkelvaneWarpDesc, &SkelvaneModDesc};
  scene::Scene skinned;
  TempFolder folder;
  std::string path = folder.file(GetParam().file);
  size_t size = 0;
};

TEST_P(WriteFaultTest, ABrokenOffWriteKeepsTheOldFile) {
  for (size_t k : {size_t(0), size_t(1), size / 2, size - 1}) {
    SCOPED_TRACE(k);
    expectRefused({Step::Write, k, ENOSPC});
    expectRefused({Step::Write, k, EIO});
  }
}

TEST_P(WriteFaultTest, AFolderThatTakesNoFileKeepsTheOldFile) {
  for (int error : {EACCES, EROFS, ENOSPC, EDQUOT}) {
    SCOPED_TRACE(error);
    expectRefused({Step::Create, 0, error});
    EXPECT_EQ(GetParam().write(skinned, path), "") << "the fault struck once only";
    writeBytes(path, OLD_BYTES);
  }
}

TEST_P(WriteFaultTest, BytesThatDoNotReachTheDiskKeepTheOldFile) { expectRefused({Step::Flush, 0, EIO}); }

TEST_P(WriteFaultTest, AFailedReplacementKeepsTheOldFile) {
  for (int error : {EACCES, EROFS, EIO}) {
    SCOPED_TRACE(error);
    expectRefused({Step::Rename, 0, error});
    EXPECT_EQ(GetParam().write(skinned, path), "") << "the fault struck once only";
    writeBytes(path, OLD_BYTES);
  }
}

// Where there was no file, the message says that none was made and none is.
TEST_P(WriteFaultTest, AFailedFirstWriteSaysNoFileWasMade) {
  std::filesystem::remove(path);
  for (Step step : {Step::Create, Step::Write, Step::Flush, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    scene::armWriteFault({step, size / 2, ENOSPC});
    const std::string message = GetParam().write(skinned, path);
    EXPECT_THAT(message, StartsWith(GetParam().prefix(path)));
    EXPECT_THAT(message, HasSubstr(std::strerror(ENOSPC) + std::string("; no file was made")));
    EXPECT_THAT(folder.entries(), testing::IsEmpty());
  }
}

// The fault waits for its turn: the writes before it go through whole.
TEST_P(WriteFaultTest, TheWritesBeforeTheFaultGoThrough) {
  const std::string first = folder.file(std::string("first-") + GetParam().file);
  scene::armWriteFault({Step::Write, size / 2, ENOSPC, 1});
  ASSERT_EQ(GetParam().write(skinned, first), "");
  EXPECT_EQ(readBytes(first).size(), size);
  EXPECT_THAT(GetParam().write(skinned, path), StartsWith(GetParam().prefix(path)));
  EXPECT_EQ(readBytes(path), OLD_BYTES);
}

// A write that stops short of the end and is not reported would leave a cut
// file: a successful write always puts down every byte.
TEST_P(WriteFaultTest, WithoutAFaultTheWholeFileReplacesTheOld) {
  ASSERT_EQ(GetParam().write(skinned, path), "");
  EXPECT_EQ(readBytes(path).size(), size);
  EXPECT_THAT(folder.entries(), ElementsAre(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteFaultTest, testing::ValuesIn(WRITERS),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

// As the superuser permissions do not bind, but nothing can be made inside a
// file: a folder path running through one is refused and the file unchanged.
TEST(WriteFaultPaths, AFolderPathThroughAFileIsRefusedAndTheFileStays) {
  TempFolder folder;
  const std::string plain = folder.file("plain");
  writeBytes(plain, OLD_BYTES);
  scene::Scene empty;
  const std::string path = plain + "/scene.svs";
  EXPECT_EQ(scene::saveScene(empty, path).error(),
            "scene file '" + path + "' was not saved: a temporary file cannot be made in '" + plain +
                "': Not a directory; no file was made");
  EXPECT_EQ(readBytes(plain), OLD_BYTES);
  EXPECT_THAT(folder.entries(), ElementsAre("plain"));
}

}  // namespace
