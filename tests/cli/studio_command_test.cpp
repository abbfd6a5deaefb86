// `skelvane studio` where no window can be opened: one line saying why and
// how to run it, and the bad-data exit code, instead of Qt's abort.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/program.h"
#include "support/environment_setting.h"

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(StudioCommand, WithoutADisplayItSaysSoInOneLine) {
  struct Case {
    std::optional<std::string> display;
    const char* reason;
  };
  // No X server answers on display 97 here; the platform is left to Qt.
  for (const Case& c : {Case{std::nullopt, "no display is named in the environment"},
                        Case{":97", "the display named in the environment cannot be reached"}}) {
    SCOPED_TRACE(c.reason);
    const EnvironmentSetting platform("QT_QPA_PLATFORM", std::nullopt);
    const EnvironmentSetting wayland("WAYLAND_DISPLAY", std::nullopt);
    const EnvironmentSetting display("DISPLAY", c.display);
    Workspace ws;
    const Outcome r = ws.run("studio");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, StartsWith("skelvane-studio: no window can be opened: "));
    EXPECT_THAT(r.err, HasSubstr(c.reason));
    EXPECT_THAT(r.err, HasSubstr("QT_QPA_PLATFORM=offscreen"));
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
}  // namespace clitest
