#include "common/staged_files.h"

#include "scene/files/one_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>

#include "scene/files/atomic_file.h"
#include "scene/files/folder_changes.h"
#include "scene/files/folder_tidy.h"
#include "scene/files/group_journal.h"
#include "scene/files/hidden_names.h"
#include "scene/files/journal_recovery.h"
#include "scene/files/write_lock.h"

namespace common {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

StagedFiles::~StagedFiles() { discard(); }

// The journal is made first: its lock, held until the group is done, tells
// every other writer that the group's hidden files are live.
void StagedFiles::begin(const std::string& folder) {
  folder_ = folder;
  std::string journal = scene::inFolder(folder, scene::journalTemplate());
  journalFd_ = scene::createLockedFile(journal);
  if (journalFd_ < 0) {
    problem_ = "the group's journal cannot be made in '" + (folder.empty() ? std::string(".") : folder) +
               "': " + std::strerror(errno);
    return;
  }
  journal_ = journal;
  tag_ = scene::classifyHidden(std::filesystem::path(journal).filename().string()).tag;
}

std::string StagedFiles::stage(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string folder = p.parent_path().string();
  if (files_.empty()) {
    begin(folder);
  } else if (folder != folder_ && problem_.empty()) {
    problem_ = scene::quote(path) + " is not in " + scene::quote(folder_.empty() ? std::string(".") : folder_) +
               " with the group's other files";
  }
  const std::string name = p.filename().string();
  files_.push_back({scene::inFolder(folder, scene::stagedName(tag_, name)), path, name, {}});
  return files_.back().staged;
}

// A second link keeps what is at f.path while the staged file takes its
// name; where the file system has no links, a copy does. The empty string,
// or why neither could be made.
std::string StagedFiles::keepPrevious(File& f) {
  if (!exists(f.path)) return {};
  const std::string previous = scene::inFolder(folder_, scene::previousName(tag_, f.name));
  if (!scene::linkEntry(f.path, previous)) {
    std::error_code ec;
    if (!std::filesystem::copy_file(f.path, previous, std::filesystem::copy_options::overwrite_existing, ec)) {
      scene::removeEntry(previous);
      return "cannot keep the previous '" + f.path + "' while replacing it: " + ec.message();
    }
  }
  f.previous = previous;
  return {};
}

scene::GroupJournal StagedFiles::listing(scene::GroupJournal::State state) const {
  scene::GroupJournal journal;
  journal.state = state;
  for (const File& f : files_) journal.entries.push_back({f.name, !f.previous.empty()});
  return journal;
}

// Replaces the journal by journal; false with why in error.
bool StagedFiles::writeJournal(const scene::GroupJournal& journal, std::string& error) {
  const std::string bytes = scene::encodeJournal(journal);
  if (bytes.size() > scene::MAX_JOURNAL_BYTES) {
    error = "the names of its " + std::to_string(files_.size()) + " files are more than the group's journal holds";
    return false;
  }
  int fd = -1;
  const std::string failure = scene::replaceHeldFile(
      journal_, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), fd);
  if (!failure.empty()) {
    error = "the group's journal '" + journal_ + "' cannot be written: " + failure;
    return false;
  }
  // The lock goes over to the new journal; the old one is no longer named.
  close(journalFd_);
  journalFd_ = fd;
  return true;
}

// After a failed rename: the files already placed get back what they held,
// as a later writer would do after a kill. The empty string, or which could
// not be put back and where their previous contents are.
std::string StagedFiles::putBack() {
  // One file goes in place by one rename: its failure placed nothing.
  if (files_.size() == 1) return {};
  const scene::GroupJournal back = listing(scene::GroupJournal::State::Back);
  std::string unwritten;
  // Unwritten, the forward journal stays: a kill now would complete the
  // group instead, which is as whole.
  writeJournal(back, unwritten);
  const std::string lost = scene::settleJournal(folder_, tag_, back);
  // Either the group's files and journal are gone, or they stay for a later
  // writer to finish: none is this group's to remove any more.
  for (File& f : files_) {
    f.staged.clear();
    f.previous.clear();
  }
  journal_.clear();
  return lost;
}

bool StagedFiles::commit(std::string& error) {
  if (files_.empty()) return true;
  const auto fail = [&](const std::string& why) {
    error = why + "; " + groupNote();
    discard();
    return false;
  };
  if (!problem_.empty()) return fail(problem_);
  for (const File& f : files_)
    if (!exists(f.staged)) return fail("cannot put '" + f.path + "' in place: " + std::strerror(errno));
  scene::TargetLocks turns;
  if (const std::string why = turns.take(paths()); !why.empty()) return fail(why);
  std::vector<std::string> names;
  for (const File& f : files_) names.push_back(f.name);
  if (const std::string why = scene::tidyFolder(folder_, names); !why.empty()) return fail(why);
  for (File& f : files_)
    if (const std::string why = keepPrevious(f); !why.empty()) return fail(why);
  // From here on a kill leaves a journal that puts the whole group in place.
  if (files_.size() > 1 && !writeJournal(listing(scene::GroupJournal::State::Forward), error)) return fail(error);
  for (File& f : files_) {
    if (!scene::placementFaultStrikes() && scene::renameEntry(f.staged, f.path)) {
      f.staged.clear();
      continue;
    }
    error = "cannot put '" + f.path + "' in place: " + std::strerror(errno);
    const std::string lost = putBack();
    error += "; " + (lost.empty() ? groupNote() : lost);
    discard();
    return false;
  }
  scene::syncFolder(folder_.empty() ? "." : folder_);
  discard();
  return true;
}

std::string StagedFiles::groupNote() const {
  bool anyBefore = false;
  for (const File& f : files_) anyBefore = anyBefore || exists(f.path);
  if (files_.size() == 1) return scene::previousFileNote(files_[0].path);
  return anyBefore ? "no file of the group was made and the previous ones are kept as they were"
                   : "no file of the group was made";
}

std::string StagedFiles::named(std::string message) const {
  for (const File& f : files_) {
    if (f.staged.empty() || message.find(f.staged) == std::string::npos) continue;
    replaceAll(message, f.staged, f.path);
    // The writer saw only the staged name, where nothing was before.
    replaceAll(message, scene::NO_FILE_MADE, groupNote());
  }
  return message;
}

std::vector<std::string> StagedFiles::paths() const {
  std::vector<std::string> out;
  for (const File& f : files_) out.push_back(f.path);
  return out;
}

void StagedFiles::discard() {
  for (File& f : files_) {
    if (!f.staged.empty()) scene::removeEntry(f.staged);
    if (!f.previous.empty()) scene::removeEntry(f.previous);
    f.staged.clear();
    f.previous.clear();
  }
  // The journal last: while it stands, other writers know the files above for this group's.
  if (!journal_.empty()) scene::removeEntry(journal_);
  journal_.clear();
  if (journalFd_ >= 0) close(journalFd_);
  journalFd_ = -1;
}

}  // namespace common
