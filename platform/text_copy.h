#pragma once
// Copying a text out to a caller's buffer, as the interface's text getters promise.
#include <string_view>

namespace platform {

// Copies text into buf (size bytes, always terminated, cut to fit) and
// returns its length there; 0 when there is no room at all.
int copyText(std::string_view text, char* buf, int size);

}  // namespace platform
