#pragma once
// File types go by the name's extension, in any case.
#include <string>

namespace common {

// The extension of path's file name, dot included, in lower case; empty when
// the name has none.
std::string lowerExtension(const std::string& path);

}  // namespace common
