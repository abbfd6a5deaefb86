#include "scene/files/folder_tidy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "scene/files/folder_changes.h"
#include "scene/files/group_journal.h"
#include "scene/files/hidden_names.h"
#include "scene/files/journal_recovery.h"
#include "scene/files/one_line.h"
#include "scene/files/write_lock.h"

namespace scene {
namespace {

struct Found {
  std::string file;
  HiddenName hidden;
};

std::vector<Found> hiddenFiles(const std::string& folder) {
  std::vector<Found> out;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return out;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name[0] != '.') continue;
    HiddenName hidden = classifyHidden(name);
    if (hidden.kind != HiddenName::Kind::None) out.push_back({name, std::move(hidden)});
  }
  closedir(dir);
  return out;
}

// The first of targets the journal names, or the empty string.
std::string firstNamed(const GroupJournal& journal, const std::vector<std::string>& targets) {
  for (const GroupJournal::Entry& e : journal.entries)
    if (std::find(targets.begin(), targets.end(), e.name) != targets.end()) return e.name;
  return {};
}

void notice(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

bool isRegularFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool missing(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// The lock of a journal whose writer is gone, taken: the descriptor, or -1
// when the journal is a live group's or gone. A journal naming one of
// targets can only be held by another writer finishing it, whom the caller
// waits for; why that wait ended goes to problem.
int lockDeadJournal(const std::string& folder, const std::string& path, const std::vector<std::string>& targets,
                    std::string& problem) {
  int fd = lockWhenFree(path);
  if (fd >= 0 || errno != EWOULDBLOCK) return fd;
  const int peek = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (peek < 0) return -1;
  GroupJournal journal;
  std::string reason;
  const bool read = readJournal(peek, journal, reason);
  close(peek);
  const std::string named = read ? firstNamed(journal, targets) : std::string();
  if (named.empty()) return -1;
  problem = waitTurn(inFolder(folder, named), [&] {
    fd = lockWhenFree(path);
    return fd >= 0 || errno != EWOULDBLOCK;
  });
  return fd;
}

// Finishes the group of the journal of tag when its writer is gone. The
// empty string, or why a group naming one of targets cannot be finished.
std::string settleDeadGroup(const std::string& folder, const std::string& tag,
                            const std::vector<std::string>& targets) {
  const std::string path = inFolder(folder, journalName(tag));
  std::string problem;
  const int fd = lockDeadJournal(folder, path, targets, problem);
  if (fd < 0) return problem;
  GroupJournal journal;
  std::string reason;
  if (!readJournal(fd, journal, reason)) {
    notice(quote(path) + " is the journal of an interrupted write and is damaged (" + reason +
           "); it and its group's files are left as they are");
  } else if (const std::string failures = settleJournal(folder, tag, journal); !failures.empty()) {
    const std::string what = "the interrupted write that " + quote(path) + " records cannot be finished: " + failures;
    if (firstNamed(journal, targets).empty()) notice(what + "; it is left for a later write");
    else problem = what;
  }
  close(fd);
  return problem;
}

}  // namespace

std::string tidyFolder(const std::string& folder, const std::vector<std::string>& targets) {
  const std::vector<Found> found = hiddenFiles(folder);
  // Journals first: the files of their groups are not stale while they stand.
  for (const Found& f : found) {
    if (f.hidden.kind != HiddenName::Kind::Journal) continue;
    if (std::string problem = settleDeadGroup(folder, f.hidden.tag, targets); !problem.empty()) return problem;
  }
  for (const Found& f : found) {
    const std::string path = inFolder(folder, f.file);
    switch (f.hidden.kind) {
      case HiddenName::Kind::Temporary:
      case HiddenName::Kind::Lock:
        if (const int fd = lockWhenFree(path); fd >= 0) {
          removeEntry(path);
          close(fd);
        }
        break;
      case HiddenName::Kind::Staged:
      case HiddenName::Kind::Previous:
        // A group makes its journal before any of its files and removes it last.
        if (missing(inFolder(folder, journalName(f.hidden.tag))) && isRegularFile(path))
          removeEntry(path);
        break;
      default:
        break;
    }
  }
  return {};
}

}  // namespace scene
