#pragma once
// Loading and unloading of the plug-in module: the entry points the host calls.
#include "platform/resources.h"

namespace skelvane {

#define SKELVANE_EXPORT extern "C" __attribute__((visibility("default")))

// Called by the host when it loads the module: stores the instance, readies
// the controls and loads the cursor set. Returns 1 (success); a cursor that
// cannot be loaded is left none.
SKELVANE_EXPORT int SkelvaneModuleEntry(platform::ModuleHandle instance);
// Called by the host before it unloads the module.
SKELVANE_EXPORT void SkelvaneModuleExit();

}  // namespace skelvane
