/*
 * Turns a group journal into bytes and back. Encoding writes a header line with state, entry count
 * and checksum, then the entries; decoding checks the size, the header, the checksum and the count
 * before it parses a single entry. An empty file is valid and means the Staging state, so both
 * directions treat it apart from the headed form. A refused journal leaves no entries behind, only
 * a reason, so a caller cannot act on half a list.
 */
#include "scene/files/group_journal.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "scene/files/crc32.h"

namespace scene {
namespace {

// The closing space belongs to the match: the header's words are read from the byte right after
// it.
constexpr std::string_view MAGIC = "skelvane journal 1 ";
// The longest header: the magic, "forward", a count and the checksum.
constexpr size_t MAX_HEADER = 64;
// The longest file name the folders take.
constexpr size_t MAX_NAME = 255;
// An entry's flag, at least one byte of name and its end.
constexpr size_t MIN_ENTRY = 3;

// Staging has no word of its own; encodeJournal returns before it could be written as "forward".
const char* stateWord(GroupJournal::State s) { return s == GroupJournal::State::Back ? "back" : "forward"; }

// Refusing '/', "." and ".." keeps each decoded name an entry of the journal's own folder.
bool isFileName(std::string_view name) {
  return !name.empty() && name.size() <= MAX_NAME && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos;
}

// The next space-ended word of text at `at`, or the empty view.
std::string_view word(std::string_view text, size_t& at) {
  // Moves at past the space, or to the end of text when no space is left, so a further call yields
  // an empty word, which the header checks refuse.
  const size_t end = text.find(' ', at);
  const std::string_view w = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  return w;
}

// The whole text must be digits of the base: "3x" stops early and an overflowing value sets ec,
// and both give false.
template <class T>
bool number(std::string_view text, T& out, int base) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// The checksum covers the entries but not the header. An entry "a.txt" that had a previous file
// becomes '1', the name and a zero byte, seven bytes in all.
std::string encodeJournal(const GroupJournal& journal) {
  if (journal.state == GroupJournal::State::Staging) return {};
  std::string body;
  for (const GroupJournal::Entry& e : journal.entries) {
    body += e.hadPrevious ? '1' : '0';
    body += e.name;
    body += '\0';
  }
  char crc[16];
  // Padded to eight digits because decodeJournal refuses a checksum word of another length.
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(body.data(), body.size())));
  return std::string(MAGIC) + stateWord(journal.state) + " " + std::to_string(journal.entries.size()) + " " + crc +
         "\n" + body;
}

bool decodeJournal(std::string_view bytes, GroupJournal& journal, std::string& reason) {
  journal = {};
  if (bytes.empty()) return true;
  if (bytes.size() > MAX_JOURNAL_BYTES) {
    reason = "it is larger than " + std::to_string(MAX_JOURNAL_BYTES >> 20) + " MiB";
    return false;
  }
  // The search stops at MAX_HEADER bytes, so a large file without a line end is refused early.
  const size_t lineEnd = bytes.substr(0, MAX_HEADER).find('\n');
  if (bytes.substr(0, MAGIC.size()) != MAGIC || lineEnd == std::string_view::npos) {
    reason = "it does not begin as a journal of this program";
    return false;
  }
  const std::string_view header = bytes.substr(MAGIC.size(), lineEnd - MAGIC.size());
  const std::string_view body = bytes.substr(lineEnd + 1);
  size_t at = 0;
  const std::string_view state = word(header, at);
  size_t count = 0;
  uint32_t crc = 0;
  const bool counted = number(word(header, at), count, 10);
  const std::string_view crcWord = word(header, at);
  if ((state != "forward" && state != "back") || !counted || crcWord.size() != 8 || !number(crcWord, crc, 16) ||
      at != header.size()) {
    reason = "its first line is not a journal's";
    return false;
  }
  if (crc32(body.data(), body.size()) != crc) {
    reason = "its checksum does not match";
    return false;
  }
  // Bounds the count by what the body could hold: seven bytes have room for at most two entries,
  // so a count of 3 is refused here.
  if (count > body.size() / MIN_ENTRY) {
    reason = "it names more files than it holds";
    return false;
  }
  journal.state = state == "back" ? GroupJournal::State::Back : GroupJournal::State::Forward;
  size_t pos = 0;
  for (size_t i = 0; i < count; ++i) {
    const bool flagged = pos < body.size() && (body[pos] == '0' || body[pos] == '1');
    // Without a valid flag, end stays npos, and the test below refuses the entry before body[pos]
    // is used again.
    const size_t end = flagged ? body.find('\0', pos + 1) : std::string_view::npos;
    if (end == std::string_view::npos || !isFileName(body.substr(pos + 1, end - pos - 1))) {
      reason = "entry " + std::to_string(i + 1) + " is not a file name in its folder";
      journal = {};
      return false;
    }
    journal.entries.push_back({std::string(body.substr(pos + 1, end - pos - 1)), body[pos] == '1'});
    pos = end + 1;
  }
  // The checksum matches here, yet bytes after the last counted entry mean that count and body
  // disagree, so the whole journal is refused.
  if (pos != body.size()) {
    reason = "it holds more than the files it names";
    journal = {};
    return false;
  }
  return true;
}

// Reads from the descriptor's current offset to the end, retrying when a signal interrupts. A file
// over the bound stops the loop early, and decodeJournal then refuses it by its size.
bool readJournal(int fd, GroupJournal& journal, std::string& reason) {
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::string("it cannot be read: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // One byte past the bound is enough to refuse it.
    if (bytes.size() > MAX_JOURNAL_BYTES) break;
  }
  return decodeJournal(bytes, journal, reason);
}

}  // namespace scene
