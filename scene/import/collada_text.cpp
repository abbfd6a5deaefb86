/*
 * Copies an XML text without the white space between a '>' and a number, in one forward pass that
 * appends the stretches between such gaps whole.
 */
#include "scene/import/collada_text.h"

namespace scene {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

}  // namespace

std::optional<std::string> trimmedColladaText(std::string_view xml) {
  std::string out;
  bool changed = false;
  size_t copied = 0;
  for (size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] != '>') continue;
    size_t j = i + 1;
    while (j < xml.size() && isSpace(xml[j])) ++j;
    if (j == i + 1 || j == xml.size() || !startsNumber(xml[j])) continue;
    if (!changed) out.reserve(xml.size());
    changed = true;
    out.append(xml.substr(copied, i + 1 - copied));
    copied = j;
    // The loop's ++i then resumes on the number itself.
    i = j - 1;
  }
  if (!changed) return std::nullopt;
  out.append(xml.substr(copied));
  return out;
}

}  // namespace scene
