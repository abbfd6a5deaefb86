// Fuzzing the Influence Editor with sequences of events on the headless
// backend: commands, the mouse with modifiers, drags, time changes, opening
// and closing, dialog and message-box answers, changes to the scene. No
// sequence may crash the editor, leak, touch memory it does not own or leave
// its state inconsistent after any event; a broken check aborts, so that
// libFuzzer keeps the input that broke it.
#include <tbb/global_control.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "resources/resources.h"
#include "module/startup.h"
#include "support/editor_event_driver.h"

using namespace skelvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The deformation runs in order on this thread, so a finding does not depend on timing.
  static tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  // The editor's strings, cursors, dialogs and toolbar bitmap come from the
  // module, started once as the host does: after installing a backend. Each
  // run installs its own and then puts this one back.
  static platform::HeadlessWindowSystem windows;
  platform::installWindowSystem(&windows);
  static platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};
  if (SkelvaneModuleEntry(&module) != 1) {
    std::fprintf(stderr, "the plug-in module did not start\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken = runEditorEvents(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "editor check failed: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
