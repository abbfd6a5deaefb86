#pragma once
// A fresh headless window system for every test, and the plug-in module as
// the host would load it.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "resources/resources.h"
#include "module/startup.h"

using namespace skelvane;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { previousWindowSystem_ = platform::installWindowSystem(&ws); }
  void TearDown() override {
    SkelvaneModuleExit();
    platform::installWindowSystem(previousWindowSystem_);
  }

  void loadModule() { ASSERT_EQ(SkelvaneModuleEntry(&module), 1); }

  platform::HeadlessWindowSystem ws;

  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
  platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};
};
