#pragma once
// Writers of the same file, in this process or another, take turns at putting
// it in place: each holds the flock of ".skelvane-lock-NAME" beside it
// (scene/files/hidden_names.h) meanwhile. One that finds a lock taken says so
// on standard error ("waiting for another skelvane writing 'PATH'…") and
// waits, at most SKELVANE_WRITE_WAIT seconds (60 when unset). A lock file goes
// when its holder lets go; one left by a killed writer is taken over by the
// next writer and removed by it.
#include <functional>
#include <string>
#include <vector>

namespace scene {

class TargetLocks {
 public:
  TargetLocks() = default;
  TargetLocks(const TargetLocks&) = delete;
  TargetLocks& operator=(const TargetLocks&) = delete;
  ~TargetLocks();

  // Takes the lock of every path, in one order for all writers, so that two
  // groups never wait for each other. The empty string, or why not; then none
  // is held.
  std::string take(std::vector<std::string> paths);

 private:
  struct Held {
    std::string lock;
    int fd;
  };
  void release();
  std::vector<Held> held_;
};

// Calls attempt until it answers true, for at most SKELVANE_WRITE_WAIT
// seconds, saying once that another skelvane is writing `writing`. The empty
// string, or why the wait ended.
std::string waitTurn(const std::string& writing, const std::function<bool()>& attempt);

}  // namespace scene
