#pragma once
// Where the running program finds its parts: from the folder of its own
// file, never from a path fixed when it was built, so that the build tree
// and an installed tree work alike and removing the build leaves no folder
// behind that someone else could recreate. Both trees hold the programs in
// bin/, the shared libraries in lib/ (which the programs' RUNPATH names as
// $ORIGIN/../lib) and the plug-in modules in lib/skelvane/.
#include <string>

namespace scene {

// The folder of the running program's file (/proc/self/exe); empty when it
// cannot be read.
std::string programFolder();

// The plug-in folder of the running program's tree; empty when the
// program's folder cannot be read.
std::string programPluginFolder();

// A program installed beside the running one, by its file name; empty when
// the program's folder cannot be read (never a name the search path or the
// current folder would complete).
std::string siblingProgram(const std::string& name);

}  // namespace scene
