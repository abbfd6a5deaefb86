#include "ui/module_instance.h"

namespace skelvane {

namespace {
platform::ModuleHandle instanceHandle = nullptr;
}  // namespace

platform::ModuleHandle moduleInstance() { return instanceHandle; }

void setModuleInstance(platform::ModuleHandle instance) { instanceHandle = instance; }

}  // namespace skelvane
