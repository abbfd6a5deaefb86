#pragma once
// Importing a PRX bone setup onto a skeleton object: the bones by name among
// the scene's nodes, each bone's falloff, strength and selection, the master
// frame 0, and the file's bone-by-bone exclusion matrix turned into the bound
// mesh's exclusion sets through each vertex's dominant bone.
//
// The file is read whole before anything changes; a failed read leaves the
// object as it was. Every message box is owned by owner.
#include "host/interface.h"
#include "platform/windowsystem.h"

namespace skelvane {

class SkelvaneWarp;

// Asks for the file with the open-file dialog, then imports it as
// importPrxFile does. False when the dialog is cancelled.
bool importPrx(SkelvaneWarp* warp, Interface* ip, platform::Window owner);

// Imports the file at path. True when it was read and applied, also when its
// exclusions could not be (told as a warning); false when nothing changed.
bool importPrxFile(SkelvaneWarp* warp, Interface* ip, const char* path, platform::Window owner);

}  // namespace skelvane
