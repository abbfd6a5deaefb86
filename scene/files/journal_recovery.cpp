/*
 * Brings each name of a group to the state its journal asks for, then clears away the group's
 * hidden files. A failure on one name is noted and the others are still tried; the cleanup starts
 * only when nothing failed. The journal goes last, so a run cut short before that point still
 * leaves it to be found.
 */
#include "scene/files/journal_recovery.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "scene/files/folder_changes.h"
#include "scene/files/hidden_names.h"
#include "scene/files/one_line.h"

namespace scene {
namespace {

// lstat looks at the entry itself, so a symbolic link counts as present even when its target is
// gone.
bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void add(std::string& failures, const std::string& clause) {
  failures += (failures.empty() ? "" : "; ") + clause;
}

}  // namespace

std::string settleJournal(const std::string& folder, const std::string& tag, const GroupJournal& journal) {
  std::string failures;
  for (const GroupJournal::Entry& e : journal.entries) {
    const std::string target = inFolder(folder, e.name);
    const std::string staged = inFolder(folder, stagedName(tag, e.name));
    const std::string previous = inFolder(folder, previousName(tag, e.name));
    if (journal.state == GroupJournal::State::Forward) {
      // A staged file that is gone was already renamed to its target, so a repeated run passes
      // over it.
      if (exists(staged) && !renameEntry(staged, target))
        add(failures, "cannot put '" + target + "' in place: " + std::strerror(errno));
      continue;
    }
    if (journal.state != GroupJournal::State::Back) continue;
    // A staged file gone was put in place: what was there before comes back.
    const bool placed = !exists(staged);
    // Removal is only for a name that was placed and held nothing before. With hadPrevious set and
    // no kept file, the target is left alone.
    if (exists(previous)) {
      if (!renameEntry(previous, target))
        add(failures, quote(target) + " cannot be put back: " + std::strerror(errno) +
                          ", its previous contents are in " + quote(previous));
    } else if (placed && !e.hadPrevious && !removeEntry(target)) {
      add(failures, quote(target) + " cannot be put back: " + std::strerror(errno));
    }
  }
  syncFolder(folder.empty() ? "." : folder);
  if (!failures.empty()) return failures;
  // What the group kept aside is no longer needed by anyone.
  for (const GroupJournal::Entry& e : journal.entries) {
    removeEntry(inFolder(folder, stagedName(tag, e.name)));
    removeEntry(inFolder(folder, previousName(tag, e.name)));
  }
  removeEntry(inFolder(folder, journalName(tag)));
  return {};
}

}  // namespace scene
