#pragma once
// Standard error sent to a file for the life of the object, so that another
// thread can see what was said while the code under test still runs.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/temp_folder.h"

class StderrFile {
 public:
  StderrFile() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int fd = open(folder_.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  ~StderrFile() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrFile(const StderrFile&) = delete;
  StderrFile& operator=(const StderrFile&) = delete;

  std::string text() const { return readText(folder_.file("stderr")); }
  // Waits, at most 30 s, until what was said holds part.
  bool says(const std::string& part) const {
    for (int tries = 0; tries < 3000; ++tries) {
      if (text().find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  TempFolder folder_;
  int saved_ = -1;
};
