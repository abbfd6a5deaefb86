// The program's output files written into a full disk or cut off part-way:
// what was there before stays byte for byte, nothing is left beside it, and
// one line names the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/png_file.h"
#include "cli/program.h"
#include "common/staged_files.h"
#include "scene/files/atomic_file.h"
#include "scene/files/mesh_export.h"
#include "support/meshes.h"

namespace clitest {
namespace {

using scene::WriteFault;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;
using Step = WriteFault::Step;

// Neither a picture, a mesh nor a scene, so reading it back unchanged shows that no part of a new
// file reached the path.
const std::string OLD = "the old contents\n";

class CliWriteFaultTest : public testing::Test {
 protected:
  // An armed fault lives outside the fixture, so it is cleared even when an assertion ends a test
  // early; otherwise it could strike a later test.
  void TearDown() override { scene::disarmWriteFault(); }
  Workspace ws;
};

// For an even width the parity is that of column plus row. With w = 16, byte 51 lies in pixel 17,
// row 1: 17 + 1 is even, so it gets 51 % 7 = 2, while its left neighbour gets 255.
std::vector<uint8_t> checkerboard(int w, int h) {
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>((i / 3 + i / (3 * w)) % 2 ? 255 : i % 7);
  return rgb;
}

TEST_F(CliWriteFaultTest, APictureCutOffKeepsTheOldOne) {
  const std::vector<uint8_t> rgb = checkerboard(16, 9);
  // A first, undisturbed write tells how long the finished file is, so that the cut-off points
  // below can be set from it. It is removed again because the folder listing must hold view.png
  // alone.
  ASSERT_EQ(cli::writeRgbPng(ws.file("probe.png"), rgb, 16, 9), "");
  const size_t size = readText(ws.file("probe.png")).size();
  std::filesystem::remove(ws.file("probe.png"));
  const std::string path = ws.file("view.png");
  writeText(path, OLD);
  // From nothing written to one byte short of the whole file, the case most easily taken for
  // success.
  for (size_t k : {size_t(0), size_t(1), size / 2, size - 1}) {
    SCOPED_TRACE(k);
    scene::armWriteFault({Step::Write, k, ENOSPC});
    const std::string message = cli::writeRgbPng(path, rgb, 16, 9);
    EXPECT_THAT(message, StartsWith("picture '" + path + "' cannot be written: "));
    EXPECT_THAT(message, EndsWith(std::strerror(ENOSPC) + std::string("; the previous file is kept as it was")));
    EXPECT_EQ(readText(path), OLD);
    EXPECT_THAT(ws.entries(), ElementsAre("view.png"));
  }
  // The steps around the writing of bytes fail here, with another error code than above, so the
  // message must carry the reason of the actual failure.
  for (Step step : {Step::Create, Step::Flush, Step::Rename}) {
    scene::armWriteFault({step, 0, EROFS});
    EXPECT_THAT(cli::writeRgbPng(path, rgb, 16, 9),
                EndsWith(std::strerror(EROFS) + std::string("; the previous file is kept as it was")));
    EXPECT_EQ(readText(path), OLD);
    EXPECT_THAT(ws.entries(), ElementsAre("view.png"));
  }
}

// A group of files where a later one fails: the earlier ones, written in
// full, do not replace theirs either.
TEST_F(CliWriteFaultTest, AGroupWithOneFailedFileReplacesNone) {
  const std::vector<std::string> names = {"arm0000.obj", "arm0010.obj", "arm0020.obj"};
  // Each old file holds its own name, so a file put back under the wrong name would show.
  for (const std::string& n : names) writeText(ws.file(n), OLD + n);
  std::string error;
  {
    // The inner block ends the group without a commit; its destructor has to clear the staged
    // files before the folder is looked at.
    common::StagedFiles out;
    // The last value lets one file through: arm0000.obj is staged in full and arm0010.obj fails.
    scene::armWriteFault({Step::Write, 5, ENOSPC, 1});
    const Mesh mesh = triangleMesh();
    for (const std::string& n : names) {
      if (const scene::Status written = scene::writeMeshFile(out.stage(ws.file(n)), mesh); !written) {
        // The writer knows just the staged path, so named() must put the final one into its
        // message while the group still exists.
        error = out.named(written.error());
        break;
      }
    }
  }
  EXPECT_THAT(error, StartsWith("Cannot write \"" + ws.file("arm0010.obj") + "\": "));
  EXPECT_THAT(error, EndsWith("; no file of the group was made and the previous ones are kept as they were."));
  EXPECT_THAT(error, Not(HasSubstr("\n")));
  for (const std::string& n : names) EXPECT_EQ(readText(ws.file(n)), OLD + n) << n;
  EXPECT_THAT(ws.entries(), UnorderedElementsAre(names[0], names[1], names[2]));
}

// The program itself on a disk that takes no more than a few bytes per file
// (a file size limit, which the program inherits). Its messages come back
// through a pipe, which the limit does not reach.
class FullDiskTest : public CliWriteFaultTest {
 protected:
  // The limit is set on the test process, inherited by the shell and the program, and taken back
  // once the program has ended.
  Outcome runLimited(const std::string& args) {
    rlimit old{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ kills a process that writes past the limit. Ignoring it is inherited
    // across exec too, so the program's write fails with EFBIG and it can report the error.
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowering just the soft limit leaves the hard one alone, so the old value can be restored
    // without privileges.
    small.rlim_cur = 16;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout is
    // dropped. The other way round both would go to /dev/null.
    const std::string command =
        "cd " + q(ws.path()) + " && " + q(SKELVANE_PROGRAM) + " " + args + " 2>&1 >/dev/null </dev/null";
    Outcome r;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buf[256];
      // Read to the end before pclose, so that the program does not block on a full pipe or lose
      // its reader.
      for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.err.append(buf, n);
      const int status = pclose(pipe);
      r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Restored before the caller goes on, as files the test writes itself would otherwise be cut
    // at 16 bytes too.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);
    return r;
  }
  // EFBIG proves that the size limit caused the failure and not, say, a wrong argument. One
  // newline, at the end, means a single line of output.
  void expectOneLineNaming(const Outcome& r, const std::string& start) {
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, StartsWith(start));
    EXPECT_THAT(r.err, HasSubstr(std::strerror(EFBIG)));
    EXPECT_THAT(r.err, HasSubstr("the previous file is kept as it was"));
    EXPECT_THAT(r.err, EndsWith("\n"));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
};

// The two extensions lead to different writers with messages of their own, and both must leave the
// old file alone. The output names are relative because the command runs inside the workspace.
TEST_F(FullDiskTest, ConvertKeepsTheOldSceneFileAndDescription) {
  for (const char* out : {"scene.svs", "scene.json"}) {
    SCOPED_TRACE(out);
    writeText(ws.file(out), OLD);
    const Outcome r = runLimited("convert " + q(data("cli_swing.json")) + " " + out);
    expectOneLineNaming(r, std::string(out) == "scene.svs" ? "scene file 'scene.svs' was not saved: "
                                                           : "scene description 'scene.json' cannot be written: ");
    EXPECT_EQ(readText(ws.file(out)), OLD);
  }
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("scene.svs", "scene.json"));
}

TEST_F(FullDiskTest, DeformKeepsTheOldMesh) {
  writeText(ws.file("out.obj"), OLD);
  const Outcome r = runLimited("deform " + q(data("cli_swing.json")) + " --node Body --frame 5 -o out.obj");
  expectOneLineNaming(r, "Cannot write \"out.obj\": ");
  EXPECT_EQ(readText(ws.file("out.obj")), OLD);
  EXPECT_THAT(ws.entries(), ElementsAre("out.obj"));
}

// The picture is the third kind of output, and it goes through the same limit from the command
// line instead of an armed fault.
TEST_F(FullDiskTest, RenderKeepsTheOldPicture) {
  writeText(ws.file("view.png"), OLD);
  const Outcome r = runLimited("render " + q(data("cli_swing.json")) + " --warp Skeleton -o view.png");
  expectOneLineNaming(r, "picture 'view.png' cannot be written: ");
  EXPECT_EQ(readText(ws.file("view.png")), OLD);
  EXPECT_THAT(ws.entries(), ElementsAre("view.png"));
}

}  // namespace
}  // namespace clitest
