#pragma once
// What else than a regular file can stand at a path, for the tests of the
// readers that refuse it: how each is made and how the refusal names it.
// And a bounded wait for a read that might wait for a pipe's writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

struct SpecialFile {
  const char* name;  // the file's name, without its extension
  const char* is;    // the refusal's words for it
  bool (*make)(const std::string& path);
};

inline bool makePipe(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

inline bool makeFolder(const std::string& path) { return std::filesystem::create_directory(path); }

// A character device, one whose reading never ends, under a name of the test's choosing.
inline bool makeDevice(const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }

// A bound socket stays in the folder after its descriptor is closed.
inline bool makeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return bound;
}

inline const SpecialFile SPECIAL_FILES[] = {
    {"pipe", "is a named pipe (FIFO), not a regular file", makePipe},
    {"folder", "is a folder, not a regular file", makeFolder},
    {"device", "is a character device, not a regular file", makeDevice},
    {"socket", "is a socket, not a regular file", makeSocket},
};

// read() run on another thread, waited for at most ten seconds. Should it
// still wait then, for a writer of a pipe at pipePath, the test fails and
// opens the pipe for writing and closes it, so that the read ends instead
// of the test hanging.
template <class Read>
auto withinTenSeconds(const std::string& pipePath, Read read) {
  auto reading = std::async(std::launch::async, read);
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the read of " << pipePath << " waits for a writer";
    const int release = ::open(pipePath.c_str(), O_WRONLY);
    if (release >= 0) ::close(release);
  }
  return reading.get();
}
