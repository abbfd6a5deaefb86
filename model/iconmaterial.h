#pragma once
// The one material every skeleton icon is drawn with. It exists while the
// module is loaded: made at start-up, destroyed at shut-down.
#include "host/gfx.h"

namespace skelvane {

// None before the module starts and after it shuts down.
Material* iconMaterial();
// Diffuse and specular (0.7, 0, 0), shading limit GW_BACKCULL | GW_WIREFRAME.
// Creating it again while it exists keeps the one there is.
void createIconMaterial();
void destroyIconMaterial();

}  // namespace skelvane
