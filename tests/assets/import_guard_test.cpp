// The trial read in the checker program: good files go on to the import,
// files the reader crashes on, hangs on or spends all memory on are refused
// in one sentence, and a checker that cannot be started refuses every file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "asset_files.h"
#include "import_refusal.h"
#include "scene/import/asset_guard.h"
#include "scene/import/asset_import.h"
#include "support/environment_setting.h"

namespace {

using assettest::expectRefusal;
using assettest::SceneWithOneNode;
using assettest::TempFolder;
using namespace std::chrono_literals;

const std::string GOOD_SMD =
    "version 1\nnodes\n0 \"root\" -1\n1 \"forearm\" 0\nend\n"
    "skeleton\ntime 0\n0 0 0 0 0 0 0\n1 0 0 5 0 0 0\nend\n"
    "triangles\nskin\n"
    "0 0 0 0 0 0 1 0 0 1 0 1\n0 1 0 0 0 0 1 1 0 1 0 1\n1 0 0 6 0 0 1 0 1 1 1 1\nend\n";

// Files on which assimp's own readers crash: a channel outside any object
// in a motion scene, and a mesh block of another model format cut short.
// The header precheck knows neither format, so they reach the guard.
const std::string CRASHING_LWS = "LWSC\nChannel";
const std::string CRASHING_MD5 = "MD5Version 10\n}\nmesh {vert .3 2\nnumtris 2";

// No child of the test is left running or unreaped.
void expectNoChildLeft() {
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// SKELVANE_ASSET_CHECK for the life of the object, as it was afterwards.
class CheckerOverride : public EnvironmentSetting {
 public:
  explicit CheckerOverride(const std::string& program) : EnvironmentSetting("SKELVANE_ASSET_CHECK", program) {}
};

// The working folder moved into folder for the life of the object, so a
// relative file name is the whole argument the checker gets.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST(ImportGuard, LetsAGoodObjThrough) {
  const std::string path = assettest::model("OBJ/WusonOBJ.obj");
  EXPECT_EQ(scene::guardAssetRead(path), "");
  scene::Scene s;
  std::string error;
  scene::ImportResult result;
  ASSERT_TRUE(scene::importAsset(path, s, error, &result)) << error;
  EXPECT_EQ(result.meshNodes, 1);
  expectNoChildLeft();
}

TEST(ImportGuard, LetsAGoodSmdThrough) {
  TempFolder folder;
  const std::string path = folder.file("arm.smd");
  assettest::writeText(path, GOOD_SMD);
  EXPECT_EQ(scene::guardAssetRead(path), "");
  scene::Scene s;
  std::string error;
  scene::ImportResult result;
  ASSERT_TRUE(scene::importAsset(path, s, error, &result)) << error;
  EXPECT_EQ(result.boneNodes, 2);
  EXPECT_EQ(result.meshNodes, 1);
  EXPECT_NE(s.findNode("forearm"), nullptr);
}

// A file assimp refuses is no matter for the guard: the import's own read
// words the refusal, as without the guard.
TEST(ImportGuard, LeavesAssimpsRefusalsToTheImport) {
  TempFolder folder;
  const std::string path = folder.file("words.obj");
  assettest::writeText(path, "just some words\nand more words\n");
  EXPECT_EQ(scene::guardAssetRead(path), "");
  SceneWithOneNode s;
  std::string error;
  EXPECT_FALSE(scene::importAsset(path, s.scene, error));
  expectRefusal(path, error, "no meshes and no animation");
  s.expectUnchanged();
}

struct CrashingFile {
  const char* label;
  const char* name;
  const std::string* text;
};

void PrintTo(const CrashingFile& c, std::ostream* os) { *os << c.name; }

class ImportGuardCrash : public testing::TestWithParam<CrashingFile> {};

TEST_P(ImportGuardCrash, RefusesTheFileAndLeavesTheScene) {
  TempFolder folder;
  const std::string path = folder.file(GetParam().name);
  assettest::writeText(path, *GetParam().text);
  SceneWithOneNode s;
  std::string error;
  scene::ImportResult result;
  EXPECT_FALSE(scene::importAsset(path, s.scene, error, &result));
  expectRefusal(path, error, "the model reader crashes on it (");
  s.expectUnchanged();
  EXPECT_EQ(result.top, nullptr);
  expectNoChildLeft();
}

INSTANTIATE_TEST_SUITE_P(Files, ImportGuardCrash,
                         testing::Values(CrashingFile{"lws", "motion.lws", &CRASHING_LWS},
                                         CrashingFile{"md5", "mesh.md5mesh", &CRASHING_MD5}),
                         [](const auto& info) { return std::string(info.param.label); });

// Files the precheck refuses because assimp's readers never return from
// them: the guard alone, with a short limit, stops the reader at the limit.
struct HangingFile {
  const char* label;
  const char* name;
  const char* text;
  std::chrono::milliseconds limit;
  const char* phrase;
};

void PrintTo(const HangingFile& c, std::ostream* os) { *os << c.name; }

class ImportGuardHang : public testing::TestWithParam<HangingFile> {};

TEST_P(ImportGuardHang, StopsTheReaderAtTheLimit) {
  const HangingFile& c = GetParam();
  TempFolder folder;
  const std::string path = folder.file(c.name);
  assettest::writeText(path, c.text);
  scene::AssetCheckLimits limits;
  limits.time = c.limit;
  EXPECT_EQ(scene::guardAssetRead(path, limits), std::string("the model reader does not finish within ") + c.phrase);
  expectNoChildLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportGuardHang,
    testing::Values(HangingFile{"smd", "cut-nodes.smd", "version 1\nnodes\n0 \"root\" -1\n", 1s, "1 s"},
                    HangingFile{"ply", "end-header-vtab.ply",
                                "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                                "property float z\nend_header\v0 0 0\n1 0 0\n0 1 0\n",
                                1500ms, "1.5 s"}),
    [](const auto& info) { return std::string(info.param.label); });

// The reader makes room for every node up to the largest index: four
// thousand million of them here, far more than any limit.
TEST(ImportGuard, ReportsAReaderThatNeedsMoreThanTheMemoryLimit) {
  if (!scene::ASSET_CHECK_LIMITS_MEMORY) GTEST_SKIP() << "the checker cannot limit its address space in this build";
  TempFolder folder;
  const std::string path = folder.file("huge-node-index.smd");
  assettest::writeText(path, "version 1\nnodes\n4000000000 \"a\" -1\nend\n");
  scene::AssetCheckLimits limits;
  limits.memoryMiB = 512;
  EXPECT_EQ(scene::guardAssetRead(path, limits), "the model reader needs more than 512 MiB");
  EXPECT_EQ(scene::guardAssetRead(path), "the model reader needs more than 8192 MiB");
  expectNoChildLeft();
}

// Without its checker the import refuses every file rather than reading it
// unguarded.
TEST(ImportGuard, RefusesEveryFileWhenTheCheckerCannotBeStarted) {
  TempFolder folder;
  const std::string notAProgram = folder.file("not-a-program");
  assettest::writeText(notAProgram, "#!/bin/sh\nexit 0\n");
  for (const std::string& program : {folder.file("missing"), notAProgram, folder.path()}) {
    SCOPED_TRACE(program);
    const CheckerOverride checker(program);
    SceneWithOneNode s;
    std::string error;
    const std::string path = assettest::model("OBJ/box.obj");
    EXPECT_FALSE(scene::importAsset(path, s.scene, error));
    expectRefusal(path, error, "the model check cannot be started (\"" + program + "\": ");
    s.expectUnchanged();
  }
}

// The name reaches the checker as one argument, whatever it holds: a name
// the checker got wrong would be a file it cannot find, which it passes.
TEST(ImportGuard, PassesTheFileNameIntact) {
  TempFolder folder;
  const WorkingFolder here(folder.path());
  const std::string name = "-v a b; \"c\" 'd' $(e) `f` & g|h > i *";
  assettest::writeText(name + ".lws", CRASHING_LWS);
  std::filesystem::copy_file(assettest::model("OBJ/box.obj"), name + ".obj");

  SceneWithOneNode s;
  std::string error;
  EXPECT_FALSE(scene::importAsset(name + ".lws", s.scene, error));
  expectRefusal(name + ".lws", error, "the model reader crashes on it (");
  s.expectUnchanged();

  scene::ImportResult result;
  ASSERT_TRUE(scene::importAsset(name + ".obj", s.scene, error, &result)) << error;
  EXPECT_EQ(result.meshNodes, 1);
  EXPECT_EQ(folder.entries(), 2);
}

}  // namespace
