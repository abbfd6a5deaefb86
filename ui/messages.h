#pragma once
// Texts from the string table and the caption-and-text message box.
#include "platform/windowsystem.h"

namespace skelvane {

// Loads string id into the library's one 256-byte buffer (at most 254
// characters) and returns the buffer; the empty string when the module
// instance is not set or the string does not exist. Each call overwrites the
// previous text.
const char* loadResourceString(int id);

// Formats the text (printf rules) into a 2048-byte buffer, splits it at the
// first "|" into caption and message (caption " " without one) and shows a
// message box of the given type owned by owner. Returns the box's result, or
// 0 when the buffer cannot be allocated.
int showMessage(platform::Window owner, unsigned type, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace skelvane
