// For test programs that link the plug-in's code: its start-up runs once for
// the whole binary, as it does when the host loads the module, so that the
// objects the linked descriptors make read their texts from the string table.
// The start-up asks the window system, so the binary installs a headless one
// first, as a host installs its backend before loading the module.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "resources/resources.h"
#include "module/startup.h"

using namespace skelvane;

namespace {

class LinkedModuleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    platform::installWindowSystem(&windows_);
    ASSERT_EQ(SkelvaneModuleEntry(&module_), 1);
  }
  void TearDown() override {
    SkelvaneModuleExit();
    platform::installWindowSystem(nullptr);
  }

 private:
  platform::HeadlessWindowSystem windows_;
  platform::ModuleInstance module_{"skelvane.dlm", SkelvaneResources()};
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new LinkedModuleEnvironment);

}  // namespace
