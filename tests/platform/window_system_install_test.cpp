// The interface has no backend of its own: the one installed answers, and
// asking with none installed ends the process saying so.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/windowsystem.h"

namespace {

TEST(WindowSystemInstallTest, TheInstalledBackendAnswers) {
  platform::HeadlessWindowSystem ws;
  platform::installWindowSystem(&ws);
  EXPECT_EQ(&platform::windowSystem(), &ws);
  platform::installWindowSystem(nullptr);
}

TEST(WindowSystemInstallDeathTest, AskingWithNoneInstalledEndsWithAMessage) {
  platform::installWindowSystem(nullptr);
  EXPECT_DEATH(platform::windowSystem(), "no window system is installed");
}

}  // namespace
