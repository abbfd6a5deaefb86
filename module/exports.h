#pragma once
// The functions through which the host learns what the module offers.
#include <cstdint>

#include "host/classdesc.h"
#include "module/startup.h"

namespace skelvane {

// A one-line description for the host's list of plug-ins.
SKELVANE_EXPORT const char* LibDescription();
SKELVANE_EXPORT int LibNumberClasses();
// Descriptor i (0 the skeleton object, 1 the binding); none for other indices.
SKELVANE_EXPORT ClassDesc* LibClassDesc(int i);
// The plug-in interface version the module was built against.
SKELVANE_EXPORT uint32_t LibVersion();

}  // namespace skelvane
