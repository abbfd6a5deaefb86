// Plug-in modules that each fail one check of the plug-in manager; the
// compile definition names the fault. MODULE_NO_EXPORTS builds a library
// that offers none of the four exports.
#include <cstdint>

#include "host/classdesc.h"
#include "platform/resources.h"

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

#ifdef MODULE_NO_EXPORTS

MODULE_EXPORT int SomethingElse() { return 1; }

#else

namespace {

#if defined(MODULE_NEGATIVE_CLASSES)
constexpr int CLASSES = -1;
#elif defined(MODULE_ABSURD_CLASSES)
constexpr int CLASSES = 5000000;
#else
constexpr int CLASSES = 1;
#endif

#ifdef MODULE_WRONG_VERSION
constexpr uint32_t VERSION = PLUGIN_API_VERSION - 1;
#else
constexpr uint32_t VERSION = PLUGIN_API_VERSION;
#endif

}  // namespace

MODULE_EXPORT const char* LibDescription() { return "broken test module"; }
MODULE_EXPORT int LibNumberClasses() { return CLASSES; }
// No descriptor at any index: the null-descriptor case, and never reached by the others.
MODULE_EXPORT ClassDesc* LibClassDesc(int) { return nullptr; }
MODULE_EXPORT uint32_t LibVersion() { return VERSION; }

#ifdef MODULE_ENTRY_FAILS
MODULE_EXPORT int SkelvaneModuleEntry(platform::ModuleHandle) { return 0; }
#endif

#endif
