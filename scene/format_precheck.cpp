#include "scene/format_precheck.h"

#include <charconv>
#include <sstream>
#include <string_view>
#include <vector>

namespace scene {
namespace {

// No real header comes near this; a longer one is taken for garbage.
constexpr size_t MAX_HEADER_BYTES = 1 << 20;

bool parseCount(const std::string& word, uint64_t& n) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  return ec == std::errc() && end == word.data() + word.size();
}

std::string checkPly(const std::string& head, uint64_t fileSize) {
  uint64_t elements = 0;
  std::istringstream lines(head);
  std::string line;
  while (std::getline(lines, line)) {
    // The last line of a full buffer may be cut short: it only counts when complete.
    if (lines.eof() && head.size() == MAX_HEADER_BYTES) break;
    std::istringstream words(line);
    std::string keyword, name, count;
    words >> keyword;
    if (keyword == "end_header") return {};
    uint64_t n = 0;
    if (keyword != "element" || !(words >> name >> count) || !parseCount(count, n)) continue;
    elements += n;
    if (n > fileSize || elements > fileSize) return "the PLY header declares more elements than the file can hold";
  }
  if (head.size() == MAX_HEADER_BYTES) return "the PLY header is longer than 1 MiB";
  return "the PLY header has no end_header line";
}

// "OFF" (or a variant such as "COFF"), then the vertex and face counts, with
// comment lines allowed between.
std::string checkOff(const std::string& head, uint64_t fileSize) {
  std::istringstream lines(head);
  std::vector<std::string> words;
  for (std::string line; words.size() < 3 && std::getline(lines, line);) {
    std::istringstream w(line);
    std::string word;
    if (!(w >> word) || word[0] == '#') continue;
    do {
      words.push_back(word);
    } while (words.size() < 3 && w >> word);
  }
  uint64_t vertices = 0, faces = 0;
  // Anything else (a binary file, a dimension first) the reader words its own complaint about.
  if (words.size() < 3 || !parseCount(words[1], vertices) || !parseCount(words[2], faces)) return {};
  if (vertices > fileSize || faces > fileSize || vertices + faces > fileSize) {
    return "the OFF header declares more vertices and faces than the file can hold";
  }
  return {};
}

}  // namespace

std::string precheckFile(std::istream& in, uint64_t fileSize) {
  in.clear();
  in.seekg(0);
  std::string head(MAX_HEADER_BYTES, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (in.bad()) return "the file cannot be read";
  head.resize(static_cast<size_t>(in.gcount()));

  const std::string_view magic = std::string_view(head).substr(0, 3);
  if (magic == "ply" || magic == "PLY") return checkPly(head, fileSize);
  std::istringstream first(head.substr(0, head.find('\n')));
  std::string keyword;
  first >> keyword;
  if (keyword.size() >= 3 && keyword.compare(keyword.size() - 3, 3, "OFF") == 0) return checkOff(head, fileSize);
  return {};
}

}  // namespace scene
