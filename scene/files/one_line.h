#pragma once
// Messages quote names and field names taken from files, which may hold line
// breaks and other control characters; escaped, they keep a message to one line.
#include <string>

namespace scene {

// text with every control character written as \n, \r, \t or \xHH.
std::string oneLine(const std::string& text);

}  // namespace scene
