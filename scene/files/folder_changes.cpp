/*
 * Wraps the calls that make, rename, link and remove directory entries and counts each one that
 * succeeds, so that the process can stop itself after a chosen number. The functions that take a
 * lock use a flock that does not block, then check that the path still names the locked file,
 * since a lock on an unlinked or replaced file guards nothing. Where a descriptor is closed on a
 * failure path, errno is set again afterwards so that the caller sees the cause.
 */
#include "scene/files/folder_changes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace scene {
namespace {

// Races with another process's tidying can undo a new file; this many tries are plenty.
constexpr int ATTEMPTS = 100;

// Zero means no stop: it is the result for an unset variable and for text that is not wholly a
// number, as "12x" leaves ptr short of end.
long stopAfterSteps() {
  const char* value = std::getenv("SKELVANE_FAULT_AFTER_STEPS");
  long n = 0;
  if (!value) return 0;
  const char* end = value + std::strlen(value);
  const auto [ptr, ec] = std::from_chars(value, end, n);
  return ec == std::errc() && ptr == end ? n : 0;
}

// The count is atomic and shared by all threads, so one increment alone equals the limit; once
// continued, the process does not stop here again.
void step() {
  static const long stopAfter = stopAfterSteps();
  static std::atomic<long> steps{0};
  if (stopAfter > 0 && ++steps == stopAfter) raise(SIGSTOP);
}

bool counted(bool done) {
  if (done) step();
  return done;
}

}  // namespace

bool renameEntry(const std::string& from, const std::string& to) {
  return counted(rename(from.c_str(), to.c_str()) == 0);
}

bool linkEntry(const std::string& from, const std::string& to) { return counted(link(from.c_str(), to.c_str()) == 0); }

// A file already missing counts as removed but not as a step, because counted() steps only when
// unlink succeeds.
bool removeEntry(const std::string& path) { return counted(unlink(path.c_str()) == 0) || errno == ENOENT; }

bool stillNamed(int fd, const std::string& path) {
  struct stat open, named;
  return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

int createLockedFile(std::string& pathTemplate) {
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    // mkostemp overwrites the X's in its buffer, so each attempt needs a fresh copy; pathTemplate
    // changes only on success.
    std::vector<char> name(pathTemplate.begin(), pathTemplate.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    step();
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, name.data())) {
      pathTemplate = name.data();
      return fd;
    }
    const int error = errno;
    close(fd);
    // Another writer's tidying took the file for a stale one between its making and its lock.
    if (error == EWOULDBLOCK || error == ENOENT) continue;
    removeEntry(name.data());
    errno = error;
    return -1;
  }
  errno = EAGAIN;
  return -1;
}

// Tries to open before creating. ENOENT followed by EEXIST means another process made the file in
// between, so the loop opens again. The lock itself is left to the caller.
int openLockFile(const std::string& path) {
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
      struct stat st;
      if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
      close(fd);
      errno = EINVAL;
      return -1;
    }
    if (errno != ENOENT) return -1;
    fd = open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      step();
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EAGAIN;
  return -1;
}

int lockWhenFree(const std::string& path) {
  // Not blocking on a pipe, nor following a link: only a regular file of that name is ever ours.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  // The name is checked after the lock is taken, because the file can be renamed or removed
  // between open and flock.
  int error = 0;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) error = EINVAL;
  else if (flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno;
  else if (!stillNamed(fd, path)) error = ENOENT;
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

// Best effort: a folder that cannot be opened or synced is not reported.
void syncFolder(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

}  // namespace scene
