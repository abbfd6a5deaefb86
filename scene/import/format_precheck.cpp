#include "scene/import/format_precheck.h"

#include <algorithm>
#include <cctype>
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

// The reader ends its header only at "end_header" followed by a space, a tab
// or the line's end; other blank characters (a vertical tab) it reads as part
// of the word, and it then never leaves the header.
bool endsHeader(const std::string& line) {
  const size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, 10, "end_header") != 0) return false;
  const char next = at + 10 < line.size() ? line[at + 10] : '\n';
  return next == ' ' || next == '\t' || next == '\r' || next == '\n';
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
    if (keyword == "end_header" && endsHeader(line)) return {};
    uint64_t n = 0;
    if (keyword != "element" || !(words >> name >> count) || !parseCount(count, n)) continue;
    elements += n;
    if (n > fileSize || elements > fileSize) return "the PLY header declares more elements than the file can hold";
  }
  if (head.size() == MAX_HEADER_BYTES) return "the PLY header is longer than 1 MiB";
  return "the PLY header has no end_header line";
}

// The OFF reader's walk over its text: the header's words, then the vertex
// and face lines, taken as it takes them. It makes room for the counts of
// the header (32 bits, wrapping) before it reads a line, and it passes over a
// face line that gives no or more than nine vertices, taking it off the
// face count without counting it as read: more such lines than the count
// take it below zero, and the reader then runs far beyond its faces. Its line
// buffer holds 4095 characters and one more is written past a longer line.
class OffWalk {
 public:
  explicit OffWalk(std::string_view text) : t_(text) {}

  std::string check(uint64_t fileSize) {
    nextToken();
    if (starts("ST")) p_ += 2;
    for (char prefix : {'C', 'N', '4'})
      if (p_ + 1 < t_.size() && at() == prefix) ++p_;
    const bool hasDimension = p_ + 1 < t_.size() && at() == 'n';
    if (hasDimension) ++p_;
    if (p_ + 3 < t_.size() && starts("OFF")) p_ += 3;
    nextToken();
    if (hasDimension) {
      if (number() > 3) return {};  // refused by the reader
      nextToken();
    }
    nextToken();
    const uint32_t vertices = number();
    nextToken();
    const uint32_t faces = number();
    nextToken();
    number();
    nextToken();
    if (vertices == 0 || faces == 0) return {};  // refused by the reader
    if (vertices > fileSize || faces > fileSize || uint64_t(vertices) + faces > fileSize)
      return "the OFF header declares more vertices and faces than the file can hold";

    for (uint32_t i = 0; i < vertices; ++i) {
      if (!nextLine()) return {};
      if (long_) return LONG_LINE;
    }
    for (uint32_t read = 0, left = faces; read < faces;) {
      if (!nextLine()) break;
      if (long_) return LONG_LINE;
      if (lineCount_ >= 1 && lineCount_ <= 9) {
        ++read;
      } else if (left-- == 0) {
        return "the OFF file has more face lines without 1 to 9 vertices than the faces its header declares";
      }
    }
    return {};
  }

 private:
  static constexpr const char* LONG_LINE = "the OFF file has a line longer than 4095 characters";
  static constexpr size_t LINE_BUFFER = 4096;

  char at() const { return p_ < t_.size() ? t_[p_] : '\0'; }
  bool starts(std::string_view word) const { return t_.substr(p_, word.size()) == word; }
  static bool isLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0' || c == '\f'; }
  void skipSpacesAndLineEnds() {
    while (at() == ' ' || at() == '\t' || at() == '\r' || at() == '\n') ++p_;
  }
  void skipLine() {
    while (p_ < t_.size() && at() != '\r' && at() != '\n') ++p_;
    while (at() == '\r' || at() == '\n') ++p_;
  }
  // Blank space, blank lines and comment lines.
  void nextToken() {
    skipSpacesAndLineEnds();
    while (p_ < t_.size() && (at() == '#' || at() == '\n' || at() == '\r')) {
      skipLine();
      skipSpacesAndLineEnds();
    }
  }
  uint32_t number() {
    uint32_t n = 0;
    for (; at() >= '0' && at() <= '9'; ++p_) n = n * 10 + uint32_t(at() - '0');
    return n;
  }
  // One line as the reader's buffer takes it; lineCount_ is the number its
  // first word starts with. False at the end of the text.
  bool nextLine() {
    if (p_ >= t_.size()) return false;
    const size_t begin = p_;
    while (!isLineEnd(at())) ++p_;
    long_ = p_ - begin >= LINE_BUFFER;
    size_t k = begin;
    while (k < p_ && (t_[k] == ' ' || t_[k] == '\t')) ++k;
    lineCount_ = 0;
    for (; k < p_ && t_[k] >= '0' && t_[k] <= '9'; ++k) lineCount_ = lineCount_ * 10 + uint32_t(t_[k] - '0');
    while (p_ < t_.size() && isLineEnd(at())) ++p_;
    return true;
  }

  std::string_view t_;
  size_t p_ = 0;
  bool long_ = false;
  uint32_t lineCount_ = 0;
};

// The whole file: the reader takes all of it, so its face lines are followed
// to the end.
std::string checkOff(std::istream& in, uint64_t fileSize) {
  in.clear();
  in.seekg(0);
  std::string text(static_cast<size_t>(fileSize), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return OffWalk(std::string_view(text).substr(0, text.find('\0'))).check(fileSize);
}

// The SMD reader's walk over its text, far enough to see whether it leaves
// every nodes section: it reads a section's lines until one starts with
// "end", and at the end of its text, which a zero byte also marks, it stays
// on the spot for ever. A node line's quoted name may run over several lines
// and hide an "end" line. Where the reader stands when it looks for a
// section's word depends on how it read the sections before, whose lines it
// may skip whole (a "nodes" line inside a skeleton section starts nothing).
// So a section is walked from every place its word stands, each walk on its
// own; walks that meet a line another walk has been through take that walk's
// outcome, which keeps the whole check linear in the text.
class SmdWalk {
 public:
  explicit SmdWalk(std::string_view text)
      : t_(text), nodesOutcome_(text.size() + 1, Unknown), trianglesOutcome_(text.size() + 1, Unknown) {}

  // The largest node index any walk has seen, as the reader reads it (32
  // bits, wrapping); the reader makes room for every node up to it.
  uint32_t largestNode() const { return largest_; }
  // Whether a walk stopped at a nodes section's "end" right before a zero
  // byte or the end of the text.
  bool endBeforeZero() const { return endBeforeZero_; }
  // False when a nodes section may run to the end of the text.
  bool leavesEveryNodesSection() {
    return everyWalkEnds("nodes", [this] { return leaveNodes(); });
  }
  // Whether a triangles section has a vertex that declares more bone links
  // than the rest of its line could hold. The reader makes room for all of
  // them before it reads the first; a count can reach four billion, and one
  // that follows a number too long for 64 bits is read from that number's
  // digits, where the reader stays stuck.
  bool tooManyLinks() {
    return !everyWalkEnds("triangles", [this] { return trianglesFitTheirLines(); });
  }

 private:
  // How a section walked from a place ends; Unknown while it goes on.
  enum Outcome : uint8_t { Unknown, Leaves, RunsToTheEnd, EndBeforeZero, TooManyLinks };

  char at(size_t k = 0) const { return p_ + k < t_.size() ? t_[p_ + k] : '\0'; }
  bool atEnd() const { return p_ >= t_.size(); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0' || c == '\f'; }
  static bool isSpaceOrLineEnd(char c) { return c == ' ' || c == '\t' || isLineEnd(c); }
  void skipSpacesAndLineEnds() {
    while (at() == ' ' || at() == '\t' || at() == '\r' || at() == '\n') ++p_;
  }
  bool skipSpaces() {
    while (at() == ' ' || at() == '\t') ++p_;
    return !isLineEnd(at());
  }
  // Where the walk's line ends. Many walks may cross one long line, so the
  // last answer is kept: no line end lies between where it was sought and
  // where it was found.
  size_t lineEnd() {
    if (p_ < soughtFrom_ || p_ > lineEnd_) {
      soughtFrom_ = p_;
      lineEnd_ = std::min(t_.find_first_of("\r\n", p_), t_.size());
    }
    return lineEnd_;
  }
  void skipLine() {
    p_ = lineEnd();
    while (at() == '\r' || at() == '\n') ++p_;
  }
  // The word at the walk followed by a space or a line end; the walk then
  // stands after that one character.
  bool token(std::string_view word) {
    if (t_.substr(p_, word.size()) != word || !isSpaceOrLineEnd(at(word.size()))) return false;
    p_ += word.size() + (p_ + word.size() < t_.size() ? 1 : 0);
    return true;
  }
  // The reader's triangles section from the walk's place: false at a vertex
  // with too many links; true at its end, or where the reader gives up on
  // the file (a number it cannot read makes it refuse the file).
  bool trianglesFitTheirLines() {
    return walkSharing(trianglesOutcome_, [this] {
      skipSpacesAndLineEnds();
      if (atEnd() || token("end")) return Leaves;
      if (!skipSpaces()) return Leaves;
      // The texture name: the reader steps over its first character unseen.
      do ++p_;
      while (!isSpaceOrLineEnd(at()));
      skipSpacesAndLineEnds();
      for (int v = 0; v < 3; ++v) {
        switch (vertex()) {
          case Vertex::Read: break;
          case Vertex::Refused: return Leaves;
          case Vertex::TooManyLinks: return TooManyLinks;
        }
      }
      return Unknown;
    }) == Leaves;
  }
  enum class Vertex { Read, Refused, TooManyLinks };
  // Parent, position, normal, texture coordinates, then the link count and
  // the links; a value missing on the line ends the vertex at its line end.
  Vertex vertex() {
    if (!skipSpaces()) return skipLine(), Vertex::Read;
    if (at() == '-' || at() == '+') ++p_;
    while (isDigit(at())) ++p_;
    for (int i = 0; i < 8; ++i) {
      if (!skipSpaces()) return skipLine(), Vertex::Read;
      if (!real()) return Vertex::Refused;
    }
    if (!skipSpaces()) return skipLine(), Vertex::Read;
    uint32_t links = 0;
    for (; isDigit(at()); ++p_) links = links * 10 + uint32_t(at() - '0');
    // A link is a number, a space and a number: two characters at the least.
    if (links > (lineEnd() - p_) / 2 + 1) return Vertex::TooManyLinks;
    for (uint32_t k = 0; k < links; ++k) {
      if (!skipSpaces()) return skipLine(), Vertex::Read;
      while (isDigit(at())) ++p_;
      if (!skipSpaces()) return skipLine(), Vertex::Read;
      if (!real()) return Vertex::Refused;
    }
    skipLine();
    return Vertex::Read;
  }
  // The reader's number with sign, digits, fraction and exponent; false
  // where it would refuse the file. Whole-number digits too many for 64 bits
  // read as 0 and leave the walk on them, as the reader does.
  bool real() {
    if (at() == '-' || at() == '+') ++p_;
    for (const std::string_view word : {std::string_view("nan"), std::string_view("inf")}) {
      bool same = true;
      for (size_t i = 0; i < 3; ++i) same = same && std::tolower(static_cast<unsigned char>(at(i))) == word[i];
      if (!same) continue;
      p_ += 3;
      if (word == "inf") {
        bool rest = true;
        for (size_t i = 0; i < 5; ++i) rest = rest && std::tolower(static_cast<unsigned char>(at(i))) == "inity"[i];
        if (rest) p_ += 5;
      }
      return true;
    }
    const bool point = at() == '.' || at() == ',';
    if (!isDigit(at()) && !(point && isDigit(at(1)))) return false;
    if (!point && !digits()) return true;
    if ((at() == '.' || at() == ',') && isDigit(at(1))) {
      ++p_;
      while (isDigit(at())) ++p_;
    } else if (at() == '.') {
      ++p_;
    }
    if (at() == 'e' || at() == 'E') {
      ++p_;
      if (at() == '-' || at() == '+') ++p_;
      if (!isDigit(at())) return false;
      digits();
    }
    return true;
  }
  // Steps over a run of digits; false, staying put, when its value does not
  // fit in 64 bits.
  bool digits() {
    uint64_t value = 0;
    size_t k = 0;
    for (; isDigit(at(k)); ++k) {
      const uint64_t next = value * 10 + uint64_t(at(k) - '0');
      if (next < value) return false;  // the reader's own test of overflow
      value = next;
    }
    p_ += k;
    return true;
  }
  bool leaveNodes() {
    const Outcome outcome = walkSharing(nodesOutcome_, [this] {
      if (atEnd()) return RunsToTheEnd;
      bool end = true;
      for (size_t i = 0; i < 3; ++i) end = end && std::tolower(static_cast<unsigned char>(at(i))) == "end"[i];
      if (end && isSpaceOrLineEnd(at(3))) {
        // The reader steps over the character after the word whatever it
        // is: over a zero byte, or the one that ends its text, it would read
        // on beyond its text.
        if (at(3) == '\0') return EndBeforeZero;
        p_ += 4;
        return Leaves;
      }
      nodeLine();
      return Unknown;
    });
    if (outcome == EndBeforeZero) endBeforeZero_ = true;
    return outcome == Leaves;
  }
  // Whether walk, started behind every place where word stands followed by a
  // space or a line end, ends well from each of them.
  template <class Walk>
  bool everyWalkEnds(std::string_view word, Walk walk) {
    for (size_t place = t_.find(word); place != std::string_view::npos; place = t_.find(word, place + 1)) {
      p_ = place;
      if (token(word) && !walk()) return false;
    }
    return true;
  }
  // Runs a section's walk one step at a time from the walk's place: a step
  // moves the walk on and returns Unknown, or ends the section with its
  // outcome. A walk that reaches a place another walk has stepped from takes
  // that walk's outcome; every place this walk stepped from gets its own.
  template <class Step>
  Outcome walkSharing(std::vector<Outcome>& outcomes, Step step) {
    places_.clear();
    Outcome outcome = Unknown;
    while (outcome == Unknown) {
      if (outcomes[p_] != Unknown) {
        outcome = outcomes[p_];
        break;
      }
      places_.push_back(p_);
      outcome = step();
    }
    for (const size_t place : places_) outcomes[place] = outcome;
    return outcome;
  }
  // Index, name (quoted or up to a space), parent; whatever fails, the walk
  // goes on at the next line from where it stood.
  void nodeLine() {
    skipSpacesAndLineEnds();
    if (!skipSpaces()) return skipLine();
    uint32_t index = 0;
    for (; isDigit(at()); ++p_) index = index * 10 + uint32_t(at() - '0');
    if (!skipSpaces()) return skipLine();
    largest_ = std::max(largest_, index);
    const bool quoted = at() == '"';
    if (quoted) ++p_;
    size_t end = p_;
    for (;; ++end) {
      const char c = end < t_.size() ? t_[end] : '\0';
      if (quoted && c == '"') {
        ++end;
        break;
      }
      if (!quoted && isSpaceOrLineEnd(c)) break;
      if (c == '\0') return skipLine();
    }
    p_ = end;
    skipLine();
  }

  std::string_view t_;
  size_t p_ = 0;
  std::vector<Outcome> nodesOutcome_;
  std::vector<Outcome> trianglesOutcome_;
  std::vector<size_t> places_;
  size_t soughtFrom_ = 1;
  size_t lineEnd_ = 0;
  uint32_t largest_ = 0;
  bool endBeforeZero_ = false;
};

std::string checkSmd(const std::string& head, uint64_t fileSize) {
  const std::string_view text = std::string_view(head).substr(0, head.find('\0'));
  // Where the triangles section meets a form feed, the reader adds a triangle
  // on the spot, for ever.
  if (text.find('\f') != std::string_view::npos) return "the SMD file holds a form feed";
  SmdWalk walk(text);
  if (!walk.leavesEveryNodesSection()) {
    if (walk.endBeforeZero()) return "the SMD nodes section's end line has no line break after it";
    if (text.size() == MAX_HEADER_BYTES) return "the SMD nodes section is longer than 1 MiB";
    return "the SMD nodes section has no end line";
  }
  // Every node takes a line of the file.
  if (walk.largestNode() >= fileSize) return "the SMD nodes section numbers more nodes than the file can hold";
  if (walk.tooManyLinks()) return "an SMD vertex declares more bone links than its line holds";
  return {};
}

}  // namespace

std::string precheckFile(std::istream& in, uint64_t fileSize, const std::string& extension) {
  in.clear();
  in.seekg(0);
  std::string head(MAX_HEADER_BYTES, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (in.bad()) return "the file cannot be read";
  head.resize(static_cast<size_t>(in.gcount()));

  if (extension == ".smd" || extension == ".vta") return checkSmd(head, fileSize);
  const std::string_view magic = std::string_view(head).substr(0, 3);
  if (magic == "ply" || magic == "PLY") return checkPly(head, fileSize);
  std::istringstream first(head.substr(0, head.find('\n')));
  std::string keyword;
  first >> keyword;
  const std::string letters = keyword.substr(0, keyword.find_first_of("0123456789"));
  if (extension == ".off" || (letters.size() >= 3 && letters.compare(letters.size() - 3, 3, "OFF") == 0))
    return checkOff(in, fileSize);
  return {};
}

}  // namespace scene
