/*
 * Serialises writers of the same file with flock on a lock file beside it. take goes through the
 * paths in sorted order and has waitTurn poll a non-blocking attempt for each; held_ keeps the
 * open descriptors until release, which the destructor calls. A failure on one path gives back the
 * locks already taken.
 */
#include "scene/files/write_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "scene/files/folder_changes.h"
#include "scene/files/hidden_names.h"

namespace scene {
namespace {

constexpr const char* WAIT_VARIABLE = "SKELVANE_WRITE_WAIT";
constexpr int DEFAULT_WAIT_SECONDS = 60;
constexpr int MAX_WAIT_SECONDS = 3600;
constexpr auto POLL = std::chrono::milliseconds(20);

// The wait the environment asks for; -1 with the reason in error when it asks for none that makes sense.
int waitSeconds(std::string& error) {
  const char* value = std::getenv(WAIT_VARIABLE);
  if (!value || !*value) return DEFAULT_WAIT_SECONDS;
  int n = -1;
  const char* end = value + std::strlen(value);
  const auto [ptr, ec] = std::from_chars(value, end, n);
  // The whole text must be the number: "10s" stops short of end, and "-3" parses but is below 0.
  if (ec != std::errc() || ptr != end || n < 0 || n > MAX_WAIT_SECONDS) {
    error = std::string(WAIT_VARIABLE) + " is '" + value + "'; it must be a whole number of seconds from 0 to " +
            std::to_string(MAX_WAIT_SECONDS);
    return -1;
  }
  return n;
}

std::string lockPath(const std::string& path) {
  const std::filesystem::path p(path);
  return inFolder(p.parent_path().string(), lockName(p.filename().string()));
}

}  // namespace

std::string waitTurn(const std::string& writing, const std::function<bool()>& attempt) {
  // The first try comes before the environment is read, so a bad wait setting matters only when
  // the lock is taken.
  if (attempt()) return {};
  std::string error;
  const int seconds = waitSeconds(error);
  if (seconds < 0) return error;
  std::fprintf(stderr, "waiting for another skelvane writing '%s'…\n", writing.c_str());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(POLL);
    if (attempt()) return {};
  }
  return "another skelvane is still writing '" + writing + "' after " + std::to_string(seconds) + " s";
}

TargetLocks::~TargetLocks() { release(); }

std::string TargetLocks::take(std::vector<std::string> paths) {
  // Without removing duplicates, a path given twice would wait for itself: flock on a second
  // descriptor conflicts with the first.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& path : paths) {
    const std::string lock = lockPath(path);
    std::string failure;
    const std::string waited = waitTurn(path, [&] {
      for (;;) {
        const int fd = openLockFile(lock);
        if (fd < 0) {
          failure = "its lock '" + lock + "' cannot be opened: " + std::strerror(errno);
          // True only ends the waiting here; failure tells the code after waitTurn that no lock
          // was taken.
          return true;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
          // Saved first, because close may change errno.
          const int error = errno;
          close(fd);
          if (error == EWOULDBLOCK) return false;
          failure = "its lock '" + lock + "' cannot be taken: " + std::strerror(error);
          return true;
        }
        // The holder removes the file as it lets go: a lock on a removed file
        // guards nothing, and the next one opened is fresh.
        if (stillNamed(fd, lock)) {
          held_.push_back({lock, fd});
          return true;
        }
        close(fd);
      }
    });
    if (!waited.empty() || !failure.empty()) {
      release();
      return waited.empty() ? failure : waited;
    }
  }
  return {};
}

void TargetLocks::release() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    // The name goes while the lock is still held. Were the file closed first, another writer could
    // lock it, find it still named, and then have it removed beneath it.
    removeEntry(it->lock);
    close(it->fd);
  }
  held_.clear();
}

}  // namespace scene
