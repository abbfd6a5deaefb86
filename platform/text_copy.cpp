/*
 * Copies text into a caller's C buffer, cutting by bytes.
 */
#include "platform/text_copy.h"

#include <algorithm>
#include <cstring>

namespace platform {

int copyText(std::string_view text, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  // The terminator needs one byte: size 4 cuts "hello" to "hel".
  const size_t n = std::min(text.size(), size_t(size - 1));
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace platform
