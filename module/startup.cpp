/*
 * Brings up the module-wide state when the host loads the module and takes it down again on
 * unload. The instance handle is stored first, then come the controls, the cursors and the icon
 * material.
 */
#include "module/startup.h"

#include <iterator>

#include "platform/windowsystem.h"
#include "ui/cursors.h"
#include "ui/module_instance.h"
#include "model/iconmaterial.h"

namespace skelvane {

namespace {

// The module's cursors in the order of CursorId.
constexpr const char* CURSOR_NAMES[] = {
    "IDC_SV_CURSORWAIT", "IDC_SV_CURSORDRAG",   "IDC_SV_CURSORFETCH", "IDC_SV_CURSORCROSS",
    "IDC_SV_CURSORZOOM", "IDC_SV_CURSORROTATE", "IDC_SV_CURSORTWIST", "IDC_SV_CURSORBONE",
};
// The loading loop runs to CURSOR_ARROW and uses the same index for name and CursorId, so eight
// names require CURSOR_ARROW to be 8.
static_assert(std::size(CURSOR_NAMES) == CURSOR_ARROW, "one name per module cursor, arrows last");
}  // namespace

int SkelvaneModuleEntry(platform::ModuleHandle instance) {
  setModuleInstance(instance);
  platform::WindowSystem& ws = platform::windowSystem();
  ws.initCustomControls(instance);
  ws.initCommonControls();
  for (int i = 0; i < CURSOR_ARROW; ++i) {
    const platform::CursorResource* image = platform::findCursorResource(instance, CURSOR_NAMES[i]);
    setCursorHandle(CursorId(i), image ? ws.createCursor(*image) : nullptr);
  }
  setCursorHandle(CURSOR_ARROW, ws.standardArrowCursor());
  setCursorHandle(CURSOR_ARROW2, ws.standardArrowCursor());
  createIconMaterial();
  return 1;
}

// The instance goes last, mirroring its place as the first thing set on entry.
void SkelvaneModuleExit() {
  destroyIconMaterial();
  forgetCursors();
  setModuleInstance(nullptr);
}

}  // namespace skelvane
