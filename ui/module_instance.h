#pragma once
// The module instance every resource access goes through: stored when the
// host loads the module, none before load and after unload.
#include "platform/resources.h"

namespace skelvane {

platform::ModuleHandle moduleInstance();
void setModuleInstance(platform::ModuleHandle instance);

}  // namespace skelvane
