// `cmake --install` lays out a prefix from which the installed program runs
// in any folder, on its own libraries, plug-in folder and model checker, with
// nothing taken from the build tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/program.h"

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(Install, TheInstalledProgramRunsFromAnyFolder) {
  Workspace prefix, elsewhere;
  const Outcome installed =
      prefix.runProgram(SKELVANE_CMAKE, "--install " + q(SKELVANE_BUILD_DIR) + " --prefix " + q(prefix.path()));
  ASSERT_EQ(installed.code, 0) << installed.err;
  for (const char* part : {"bin/skelvane", "bin/skelvane-studio", "bin/skelvane-assetcheck", "lib/libsvscene.so",
                           "lib/libsvhost.so", "lib/skelvane/skelvane.dlm"})
    EXPECT_TRUE(prefix.has(part)) << part;
  const std::string program = prefix.file("bin/skelvane");

  const Outcome libraries = elsewhere.runProgram("ldd", q(program));
  ASSERT_EQ(libraries.code, 0) << libraries.err;
  // Found by the RUNPATH $ORIGIN/../lib.
  EXPECT_THAT(libraries.out, HasSubstr("libsvscene.so => " + prefix.file("bin/../lib/libsvscene.so")));

  const Outcome demo = elsewhere.runProgram(program, "demo -o out");
  ASSERT_EQ(demo.code, 0) << demo.err;
  EXPECT_TRUE(elsewhere.has("out/arm.glb"));
  EXPECT_TRUE(elsewhere.has("out/arm.svs"));

  const Outcome plugins = elsewhere.runProgram(program, "plugins");
  ASSERT_EQ(plugins.code, 0) << plugins.err;
  EXPECT_THAT(plugins.out, StartsWith(prefix.file("lib/skelvane/skelvane.dlm") + "\n"));

  // Imports run the checker that sits beside the installed program.
  ASSERT_EQ(elsewhere.runProgram(program, "export out/arm.svs -o arm.gltf").code, 0);
  const Outcome imported = elsewhere.runProgram(program, "import arm.gltf -o arm-again.svs");
  EXPECT_EQ(imported.code, 0) << imported.err;
  std::filesystem::remove(prefix.file("bin/skelvane-assetcheck"));
  const Outcome unchecked = elsewhere.runProgram(program, "import arm.gltf -o arm-unchecked.svs");
  EXPECT_EQ(unchecked.code, 1);
  EXPECT_THAT(unchecked.err, HasSubstr("the model check cannot be started (\"" +
                                       prefix.file("bin/skelvane-assetcheck") + "\": No such file or directory)"));
}

}  // namespace
}  // namespace clitest
