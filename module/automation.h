#pragma once
// The module's export for the host's command line.
#include "host/automation.h"
#include "module/startup.h"

namespace skelvane {

// The automation table; it lives as long as the module is loaded. The
// operations work through the host's core interface.
SKELVANE_EXPORT const SkelvaneAutomation* SkelvaneAutomationTable();

}  // namespace skelvane
