#pragma once
// Messages are one line of valid UTF-8 however hostile the names, values and
// paths they quote: a file can hold line breaks, terminal escapes, bytes that
// are no UTF-8 and names of a megabyte.
//
// The escapes: \n, \r and \t; \xhh (two lowercase hex digits) for every other
// control character (C0, DEL, and the bytes of C1 and of the line and
// paragraph separators U+2028 and U+2029) and for every byte that does not
// belong to a valid UTF-8 sequence. A backslash stands as it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace scene {

// Characters of a quoted text that a message shows; a longer one is cut there.
constexpr size_t QUOTED_CHARACTERS = 80;

// text with its control characters and invalid bytes escaped, whole.
std::string oneLine(std::string_view text);

// 'text' as messages quote a name, value or path from outside: escaped as
// oneLine does, and cut after QUOTED_CHARACTERS characters (an escaped byte
// counting as one) with "…" before the closing quote, never inside a UTF-8
// sequence. The sentences that quote paths in double quotes give mark '"'.
std::string quote(std::string_view text, char mark = '\'');

}  // namespace scene
