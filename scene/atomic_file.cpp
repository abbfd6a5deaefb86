/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target. The
 * order matters: bytes, mode and flush all come before the rename, so the name never points to
 * unfinished contents. Each failing step up to the rename removes the temporary and returns its
 * reason as text.
 */
#include "scene/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace scene {
namespace {

std::string systemError() { return std::strerror(errno); }

// A new file gets the mode an ordinary create would give it; a replaced one keeps its own.
mode_t modeFor(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
  // ~022 = 0644.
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
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

std::string writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return "a temporary file cannot be made in '" + folder.string() + "': " + systemError();
  temp = name.data();

  const auto fail = [&](const std::string& what) {
    // The reason is built first, because close and unlink may change errno.
    const std::string reason = what + ": " + systemError();
    close(fd);
    unlink(temp.c_str());
    return reason;
  };
  if (!writeAll(fd, bytes.data(), bytes.size())) return fail("'" + temp + "' cannot be written");
  // mkstemp creates the file for its owner alone, so the mode has to be set here.
  if (fchmod(fd, modeFor(path)) != 0) return fail("'" + temp + "' cannot be given its mode");
  if (fsync(fd) != 0) return fail("'" + temp + "' cannot be flushed to the disk");
  if (close(fd) != 0) {
    const std::string reason = "'" + temp + "' cannot be closed: " + systemError();
    unlink(temp.c_str());
    return reason;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const std::string reason = "'" + path + "' cannot be replaced: " + systemError();
    unlink(temp.c_str());
    return reason;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // The target is already replaced by now, so a failure here is not reported.
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return {};
}

}  // namespace scene
