// For test programs whose code asks the window system outside any fixture of
// their own (a deformation shows the wait cursor): one headless backend for
// the whole binary, installed before the first test, as a host installs its
// backend at start-up.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "support/window_system_install.h"

namespace {

class HeadlessWindowSystemEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { installed_ = std::make_unique<WindowSystemInstall>(windows_); }
  void TearDown() override { installed_.reset(); }

 private:
  platform::HeadlessWindowSystem windows_;
  std::unique_ptr<WindowSystemInstall> installed_;
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new HeadlessWindowSystemEnvironment);

}  // namespace
