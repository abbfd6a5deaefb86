#include "scene/files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

#include "scene/files/folder_changes.h"
#include "scene/files/folder_tidy.h"
#include "scene/files/hidden_names.h"
#include "scene/files/one_line.h"
#include "scene/files/write_lock.h"

namespace scene {
namespace {

std::mutex faultLock;
std::optional<WriteFault> armedFault;

// The fault that strikes this write, if one does; it is used up by it.
std::optional<WriteFault> faultForThisWrite() {
  const std::lock_guard<std::mutex> hold(faultLock);
  if (!armedFault || armedFault->step == WriteFault::Step::Place) return std::nullopt;
  if (armedFault->writesBefore > 0) {
    --armedFault->writesBefore;
    return std::nullopt;
  }
  const WriteFault fault = *armedFault;
  armedFault.reset();
  return fault;
}

// True, with errno set as the failing call would, when fault strikes at step.
bool strikes(const std::optional<WriteFault>& fault, WriteFault::Step step) {
  if (!fault || fault->step != step) return false;
  errno = fault->error;
  return true;
}

// A new file gets the mode an ordinary create would give it; a replaced one keeps its own.
mode_t modeFor(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// A write fault lets its bytes reach the file before it strikes, as a disk
// that fills up or a process killed half-way would.
bool writeAll(int fd, std::span<const uint8_t> bytes, const std::optional<WriteFault>& fault) {
  if (!fault || fault->step != WriteFault::Step::Write) return writeAll(fd, bytes.data(), bytes.size());
  if (!writeAll(fd, bytes.data(), std::min(bytes.size(), fault->bytesWritten))) return false;
  return !strikes(fault, WriteFault::Step::Write);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A temporary file written whole, and the descriptor that holds its lock.
struct Temporary {
  std::string path;
  int fd = -1;
};

// What failed and the system's why.
std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

void drop(Temporary& t) {
  const int error = errno;
  close(t.fd);
  removeEntry(t.path);
  t.fd = -1;
  errno = error;
}

// Writes bytes to a new temporary file beside path and flushes them to the
// disk; the empty string, or what failed and why (and then no temporary is left).
std::string writeTemporary(const std::string& path, std::span<const uint8_t> bytes,
                           const std::optional<WriteFault>& fault, Temporary& t) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  // The temporary file's name means nothing to the reader, so the reasons
  // speak of the file being written instead.
  const auto noTemporary = [&] {
    return reason("a temporary file cannot be made in " + quote(folder.string()));
  };
  if (strikes(fault, WriteFault::Step::Create)) return noTemporary();
  t.path = inFolder(target.parent_path().string(), temporaryTemplate(target.filename().string()));
  t.fd = createLockedFile(t.path);
  if (t.fd < 0) return noTemporary();
  const auto fail = [&](const std::string& what) {
    drop(t);
    return reason(what);
  };
  if (!writeAll(t.fd, bytes, fault)) return fail("its bytes cannot all be written");
  if (fchmod(t.fd, modeFor(path)) != 0) return fail("the new file cannot be given its mode");
  if (strikes(fault, WriteFault::Step::Flush) || fsync(t.fd) != 0)
    return fail("its bytes cannot be flushed to the disk");
  return {};
}

// Renames the temporary over path and puts the rename on the disk; the
// temporary's descriptor stays open for the caller. The empty string, or what
// failed and why (and then the temporary is gone).
std::string place(Temporary& t, const std::string& path, const std::optional<WriteFault>& fault) {
  if (strikes(fault, WriteFault::Step::Rename) || !renameEntry(t.path, path)) {
    drop(t);
    return reason(quote(path) + " cannot be replaced");
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  syncFolder(folder.empty() ? "." : folder.string());
  return {};
}

}  // namespace

void armWriteFault(const WriteFault& fault) {
  const std::lock_guard<std::mutex> hold(faultLock);
  armedFault = fault;
}

void disarmWriteFault() {
  const std::lock_guard<std::mutex> hold(faultLock);
  armedFault.reset();
}

bool placementFaultStrikes() {
  const std::lock_guard<std::mutex> hold(faultLock);
  if (!armedFault || armedFault->step != WriteFault::Step::Place) return false;
  if (armedFault->writesBefore > 0) {
    --armedFault->writesBefore;
    return false;
  }
  errno = armedFault->error;
  armedFault.reset();
  return true;
}

std::string previousFileNote(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) ? "the previous file is kept as it was" : NO_FILE_MADE;
}

std::string writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::optional<WriteFault> fault = faultForThisWrite();
  const std::filesystem::path target(path);
  const std::string folder = target.parent_path().string();
  const std::string name = target.filename().string();
  const HiddenName hidden = classifyHidden(name);
  const bool staged = hidden.kind == HiddenName::Kind::Staged;
  // Every file the program writes comes here, a group's through its staged
  // files: the one place where an output that is a folder is turned down.
  const std::string output = staged ? inFolder(folder, hidden.name) : path;
  if (isFolder(output)) return quote(output) + " is a folder; " + NO_FILE_MADE;
  Temporary t;
  TargetLocks turn;
  std::string failure = writeTemporary(path, bytes, fault, t);
  if (failure.empty() && !staged) {
    failure = turn.take({path});
    if (failure.empty()) failure = tidyFolder(folder, {name});
    if (!failure.empty()) drop(t);
  }
  if (failure.empty()) failure = place(t, path, fault);
  if (failure.empty()) close(t.fd);
  return failure.empty() ? failure : failure + "; " + previousFileNote(path);
}

std::string replaceHeldFile(const std::string& path, std::span<const uint8_t> bytes, int& lockedFd) {
  const std::optional<WriteFault> fault = faultForThisWrite();
  Temporary t;
  std::string failure = writeTemporary(path, bytes, fault, t);
  if (failure.empty()) failure = place(t, path, fault);
  lockedFd = t.fd;
  return failure;
}

}  // namespace scene
