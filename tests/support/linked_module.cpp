// For test programs that link the plug-in's code: its start-up runs once for
// the whole binary, as it does when the host loads the module, so that the
// objects the linked descriptors make read their texts from the string table.
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "resources/resources.h"
#include "module/startup.h"

namespace {

class LinkedModuleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(SkelvaneModuleEntry(&module_), 1); }
  void TearDown() override { SkelvaneModuleExit(); }

 private:
  platform::ModuleInstance module_{"skelvane.dlm", SkelvaneResources()};
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new LinkedModuleEnvironment);

}  // namespace
