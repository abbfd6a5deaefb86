#include "scene/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace scene {
namespace {

std::string systemError() { return std::strerror(errno); }

std::mutex faultLock;
std::optional<WriteFault> armedFault;

// The fault that strikes this write, if one does; it is used up by it.
std::optional<WriteFault> faultForThisWrite() {
  const std::lock_guard<std::mutex> hold(faultLock);
  if (!armedFault) return std::nullopt;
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

}  // namespace

void armWriteFault(const WriteFault& fault) {
  const std::lock_guard<std::mutex> hold(faultLock);
  armedFault = fault;
}

void disarmWriteFault() {
  const std::lock_guard<std::mutex> hold(faultLock);
  armedFault.reset();
}

std::string previousFileNote(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? "the previous file is kept as it was" : NO_FILE_MADE;
}

std::string writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::optional<WriteFault> fault = faultForThisWrite();
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  // The temporary file's name means nothing to the reader, so the reasons
  // speak of the file being written instead.
  const auto reason = [&](const std::string& what) {
    const std::string cause = systemError();
    return what + ": " + cause + "; " + previousFileNote(path);
  };
  const auto noTemporary = [&] { return reason("a temporary file cannot be made in '" + folder.string() + "'"); };
  if (strikes(fault, WriteFault::Step::Create)) return noTemporary();
  std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return noTemporary();
  temp = name.data();

  const auto fail = [&](const std::string& what) {
    const int error = errno;
    close(fd);
    unlink(temp.c_str());
    errno = error;
    return reason(what);
  };
  if (!writeAll(fd, bytes, fault)) return fail("its bytes cannot all be written");
  if (fchmod(fd, modeFor(path)) != 0) return fail("the new file cannot be given its mode");
  if (strikes(fault, WriteFault::Step::Flush) || fsync(fd) != 0) return fail("its bytes cannot be flushed to the disk");
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    errno = error;
    return reason("the new file cannot be closed");
  }
  if (strikes(fault, WriteFault::Step::Rename) || rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    errno = error;
    return reason("'" + path + "' cannot be replaced");
  }
  // The rename itself reaches the disk with the folder.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return {};
}

}  // namespace scene
