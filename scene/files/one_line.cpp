#include "scene/files/one_line.h"

#include <cstdint>
#include <limits>

namespace scene {
namespace {

// The length of the valid UTF-8 sequence at the start of s, 0 when there is none.
size_t sequenceLength(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t n = 0;
  uint32_t code = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, code = lead & 0x1F, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, code = lead & 0x0F, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, code = lead & 0x07, least = 0x10000;
  else return 0;
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
  if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

// Whether the valid sequence c is a character that would move or break the line.
bool isControl(std::string_view c) {
  const auto u = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) return u < 0x20 || u == 0x7F;
  if (c.size() == 2) return u == 0xC2 && static_cast<unsigned char>(c[1]) < 0xA0;
  return c == "\u2028" || c == "\u2029";
}

void escapeBytes(std::string_view bytes, std::string& out) {
  static constexpr char HEX[] = "0123456789abcdef";
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += {'\\', 'x', HEX[u >> 4], HEX[u & 0xF]};
  }
}

// Escapes up to limit characters of text into out; false when some were left.
bool escape(std::string_view text, size_t limit, std::string& out) {
  size_t shown = 0;
  while (!text.empty()) {
    if (shown == limit) return false;
    const size_t n = sequenceLength(text);
    const std::string_view c = text.substr(0, n ? n : 1);
    if (!n || isControl(c)) escapeBytes(c, out);
    else out += c;
    text.remove_prefix(c.size());
    ++shown;
  }
  return true;
}

}  // namespace

std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  escape(text, std::numeric_limits<size_t>::max(), out);
  return out;
}

std::string quote(std::string_view text, char mark) {
  std::string out(1, mark);
  if (!escape(text, QUOTED_CHARACTERS, out)) out += "\u2026";
  return out + mark;
}

}  // namespace scene
