/*
 * Builds the names of the writers' hidden files and recognises them again. Both directions share
 * the prefix constants and the tag length, so a change to a form has to keep building and
 * classifying in step. Classification looks at the name alone and never at the disk.
 */
#include "scene/files/hidden_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace scene {
namespace {

constexpr size_t TAG_LENGTH = 6;
const std::string TEMPORARY = ".tmp-";
const std::string STAGED = ".skelvane-new-";
const std::string PREVIOUS = ".skelvane-old-";
const std::string JOURNAL = ".skelvane-journal-";
const std::string LOCK = ".skelvane-lock-";

// The length test comes first, so the iterators stay inside s. The cast matters because isalnum is
// undefined for negative char values.
bool isTag(const std::string& s, size_t at) {
  const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return s.size() >= at + TAG_LENGTH && std::all_of(s.begin() + at, s.begin() + at + TAG_LENGTH, alnum);
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// "PREFIX" TAG "-" NAME, with a name that is not empty.
bool taggedName(const std::string& s, const std::string& prefix, HiddenName::Kind kind, HiddenName& out) {
  // The 2 stands for the dash and at least one character of name. In ".skelvane-new-Ab12Cd-a.obj"
  // the tag starts at 14, the dash is at 20 and the name starts at 21.
  const size_t at = prefix.size();
  if (!startsWith(s, prefix) || !isTag(s, at) || s.size() < at + TAG_LENGTH + 2 || s[at + TAG_LENGTH] != '-')
    return false;
  out = {kind, s.substr(at, TAG_LENGTH), s.substr(at + TAG_LENGTH + 1)};
  return true;
}

}  // namespace

// The temporary form is tested first, by its ending. For ".a.txt.tmp-Ab12Cd", 17 characters long,
// end is 17 - 5 - 6 = 6, and the name is the five characters after the dot, "a.txt".
HiddenName classifyHidden(const std::string& fileName) {
  HiddenName h;
  const std::string& s = fileName;
  // ".NAME" then ".tmp-" and the six characters mkstemp chose.
  const size_t end = s.size() > 1 + TEMPORARY.size() + TAG_LENGTH ? s.size() - TEMPORARY.size() - TAG_LENGTH : 0;
  if (end > 0 && s[0] == '.' && s.compare(end, TEMPORARY.size(), TEMPORARY) == 0 && isTag(s, end + TEMPORARY.size()))
    return {HiddenName::Kind::Temporary, {}, s.substr(1, end - 1)};
  if (taggedName(s, STAGED, HiddenName::Kind::Staged, h) || taggedName(s, PREVIOUS, HiddenName::Kind::Previous, h))
    return h;
  if (startsWith(s, JOURNAL) && s.size() == JOURNAL.size() + TAG_LENGTH && isTag(s, JOURNAL.size()))
    return {HiddenName::Kind::Journal, s.substr(JOURNAL.size()), {}};
  if (startsWith(s, LOCK) && s.size() > LOCK.size()) return {HiddenName::Kind::Lock, {}, s.substr(LOCK.size())};
  return h;
}

// The number of X's must equal TAG_LENGTH, or classifyHidden would not know the file again.
std::string temporaryTemplate(const std::string& fileName) { return "." + fileName + TEMPORARY + "XXXXXX"; }
std::string stagedName(const std::string& tag, const std::string& name) { return STAGED + tag + "-" + name; }
std::string previousName(const std::string& tag, const std::string& name) { return PREVIOUS + tag + "-" + name; }
std::string journalTemplate() { return JOURNAL + "XXXXXX"; }
std::string journalName(const std::string& tag) { return JOURNAL + tag; }
std::string lockName(const std::string& name) { return LOCK + name; }

// Joining through path adds no slash after an empty folder, so the name stays relative.
std::string inFolder(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace scene
