/*
 * Reads a whole regular file into a string, checking what stands at the path before the open and
 * again on the open descriptor. The size found on the descriptor is held against the limit, sets
 * the length of the buffer and ends the read loop. Each return after a successful open closes the
 * descriptor first.
 */
#include "scene/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace scene {
namespace {

std::filesystem::file_type typeOf(mode_t mode) {
  using std::filesystem::file_type;
  if (S_ISDIR(mode)) return file_type::directory;
  if (S_ISFIFO(mode)) return file_type::fifo;
  if (S_ISCHR(mode)) return file_type::character;
  if (S_ISBLK(mode)) return file_type::block;
  if (S_ISSOCK(mode)) return file_type::socket;
  // Leads notRegularFile to its general wording, which names no kind.
  return file_type::unknown;
}

}  // namespace

std::string notRegularFile(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  const char* what = type == file_type::directory ? "a folder"
                     : type == file_type::fifo    ? "a named pipe (FIFO)"
                     : type == file_type::character ? "a character device"
                     : type == file_type::block   ? "a block device"
                     : type == file_type::socket  ? "a socket"
                                                  : nullptr;
  return what ? std::string("is ") + what + ", not a regular file" : "is not a regular file";
}

Result<std::string> readRegularFile(const std::string& path, uint64_t limit, const std::string& kind) {
  struct stat st;
  // A path that cannot be looked at is left to the open, which says why.
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Failure{notRegularFile(typeOf(st.st_mode))};
  // Something put in the file's place meanwhile cannot hold the open either.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure{"cannot be opened: " + std::string(std::strerror(errno))};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Failure{notRegularFile(typeOf(st.st_mode))};
  }
  // Checked before the buffer is allocated, and inclusive: with a limit of 100, a file of 100
  // bytes passes and one of 101 does not.
  if (uint64_t(st.st_size) > limit) {
    close(fd);
    return Failure{"is too large for " + kind + ": " + std::to_string(st.st_size) + " bytes, at most " +
                   std::to_string(limit)};
  }
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  // read may give fewer bytes than asked for, so got marks where the next piece goes. An
  // interrupted call is repeated; a 0 here means the file shrank after its size was taken.
  while (got < bytes.size()) {
    const ssize_t r = read(fd, bytes.data() + got, bytes.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      // The reason is copied before close, which may change errno.
      const std::string why = r < 0 ? std::strerror(errno) : "it ended early";
      close(fd);
      return Failure{"cannot be read: " + why};
    }
    got += static_cast<size_t>(r);
  }
  close(fd);
  return bytes;
}

}  // namespace scene
