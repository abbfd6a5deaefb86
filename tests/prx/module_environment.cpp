// Loads the plug-in module once for the whole binary, as the host does at
// start-up, so that the objects read their texts from the string table.
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "resources/resources.h"
#include "shell/startup.h"

namespace {

class ModuleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(SkelvaneModuleEntry(&module_), 1); }
  void TearDown() override { SkelvaneModuleExit(); }

 private:
  platform::ModuleInstance module_{"skelvane.dlm", SkelvaneResources()};
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

}  // namespace
