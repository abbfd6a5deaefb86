#pragma once
// The skeleton object's command-panel rollup: its controls bound to the
// parameter block and its commands.
#include "host/parammap.h"
#include "platform/windowsystem.h"

namespace skelvane {

class SkelvaneWarp;

// The rollup's dialog procedure; one object for the whole module.
ParamMapUserDlgProc* rollupDialogProc();

}  // namespace skelvane
