#pragma once
// What the rollup shows of the object: the selected bones and the bound node,
// and the re-evaluation after a command changed the bones.
#include "platform/windowsystem.h"

namespace skelvane {

class SkelvaneWarp;

// Sets the "Selected bone(s)" label ("<name> / n" for one selected bone of n,
// else "k / n"), puts the falloff (in percent) and strength of the last
// selected bone into the group spinners with both group check boxes cleared,
// and repaints the window.
void showSelection(SkelvaneWarp* warp, platform::Window window);
// Sets the bound-node button's caption to "<name>", or "<none>" without one.
void showBoundNode(SkelvaneWarp* warp, platform::Window window);
// Makes everything that depends on editedWarp's parameters evaluate again, the
// bound node's binding included, and repaints the window when there is one.
void refreshDeformation(platform::Window window);

}  // namespace skelvane
