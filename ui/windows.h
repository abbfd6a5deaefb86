#pragma once
// Window placement and the open-file dialog shared by the plug-in's windows.
#include <cstddef>

#include "platform/windowsystem.h"

namespace skelvane {

// Size of the file-name buffer of chooseOpenFile.
constexpr size_t OPEN_FILE_BUFFER_SIZE = 1024;

// Moves the window, keeping its size, so that it is centred in the rectangle
// with top-left corner (x, y) and the given size; a window larger than the
// rectangle overhangs it equally on both sides.
void centreWindow(platform::Window window, int x, int y, int width, int height);

// Shows the open-file dialog owned by owner, with filter (NUL-separated pairs
// of a description and a pattern, the first preselected) and title. The file
// must exist; the current directory is left as it is. True when a file was
// chosen; file then holds its full path, and is empty otherwise.
bool chooseOpenFile(platform::Window owner, char (&file)[OPEN_FILE_BUFFER_SIZE], const char* filter,
                    const char* title);

}  // namespace skelvane
