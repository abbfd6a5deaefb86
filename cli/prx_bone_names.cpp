/*
 * Reads the start of a file in two exact steps, the count and then the block of names, and cuts
 * the block into strings. readPrxBoneNames owns the descriptor and closes it whether or not
 * readNames succeeds. names is touched once all bytes have arrived, so a failed read leaves the
 * caller's list as it was.
 */
#include "cli/prx_bone_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "scene/files/one_line.h"

namespace cli {
namespace {

constexpr size_t NAME_SIZE = 24;

// Exactly n bytes from fd; an error, or the end of the file first, is false.
bool readExactly(int fd, unsigned char* out, size_t n) {
  while (n > 0) {
    const ssize_t got = ::read(fd, out, n);
    // A signal came before any data, so the read is tried again; a short read likewise goes on
    // from where it stopped.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

bool readNames(int fd, const std::string& path, std::vector<std::string>& names, std::string& error) {
  const std::string prefix = "PRX file " + scene::quote(path) + " ";
  struct stat st;
  // Asks the open descriptor, not the path, so the file checked is the file read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = prefix + "is not a regular file";
    return false;
  }
  unsigned char word[4];
  if (!readExactly(fd, word, sizeof word)) {
    error = prefix + "ends before its bone count";
    return false;
  }
  // Put together byte by byte, so the machine's own byte order does not matter: 3, 1, 0, 0 gives
  // 259.
  const int32_t n = static_cast<int32_t>(uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 |
                                         uint32_t(word[3]) << 24);
  // Checked before the allocation, which so stays within 4096 * 24 = 98304 bytes; a negative count
  // would become a huge size_t.
  if (n < 1 || n > PRX_MAX_BONE_NAMES) {
    error = prefix + "gives " + std::to_string(n) + " bones, not 1 to " + std::to_string(PRX_MAX_BONE_NAMES);
    return false;
  }
  std::vector<unsigned char> bytes(NAME_SIZE * static_cast<size_t>(n));
  if (!readExactly(fd, bytes.data(), bytes.size())) {
    error = prefix + "ends before the names of its " + std::to_string(n) + " bones";
    return false;
  }
  names.clear();
  for (int i = 0; i < n; ++i) {
    const char* at = reinterpret_cast<const char*>(bytes.data()) + NAME_SIZE * i;
    names.emplace_back(at, strnlen(at, NAME_SIZE));
  }
  return true;
}

}  // namespace

bool readPrxBoneNames(const std::string& path, std::vector<std::string>& names, std::string& error) {
  // Without O_NONBLOCK a pipe with no writer would keep the open waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "PRX file " + scene::quote(path) + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  const bool read = readNames(fd, path, names, error);
  ::close(fd);
  return read;
}

}  // namespace cli
