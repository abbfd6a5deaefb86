/*
 * Runs the checker program on a model file and turns the way it ends into a phrase, empty for a
 * finished read. guardAssetRead builds the arguments, spawns the child with the descriptors and
 * signals from SpawnSetup, and watches it until the deadline. If the watch did not see it end, the
 * child is killed; either way it is reaped before its fate is judged. The result of the watch is
 * looked at first, then a signal, then the exit status.
 */
#include "scene/import/asset_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "scene/files/one_line.h"
#include "scene/plugins/program_layout.h"

#ifndef SKELVANE_ASSET_CHECK_NAME
#error "SKELVANE_ASSET_CHECK_NAME names the checker program the build puts beside the programs"
#endif

extern char** environ;

namespace scene {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

std::string reason(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string seconds(milliseconds t) {
  const long long ms = t.count();
  std::string s = std::to_string(ms / 1000);
  if (ms % 1000) {
    // Adding 1000 keeps the leading zeros: 1050 ms leaves 50, which becomes 1050, then "050", then
    // "05", giving "1.05 s". The remainder is not 0 here, so trimming zeros stops at another
    // digit.
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    s += "." + fraction;
  }
  return s + " s";
}

// Whole seconds, rounded up, one more than the wall-clock limit: the kernel
// stops a checker whose caller is gone, and never before the caller would.
long long cpuSecondsFor(milliseconds t) { return (t.count() + 999) / 1000 + 1; }

// The child's file descriptors 0 to 2 on /dev/null, its signals as a fresh
// program has them: the caller may block or ignore some, and the checker
// must die of a crash rather than carry on.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    // Actions run in the order they were added, so descriptor 1 is already on /dev/null when 2
    // becomes its copy.
    posix_spawn_file_actions_adddup2(&actions_, 1, 2);
    posix_spawnattr_init(&attributes_);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    // Without these flags posix_spawn ignores the mask and the default set stored above.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Waits for pid to end, at most until deadline: 0 when it has ended,
// ETIMEDOUT when the deadline passed first, else the error that stopped
// the watch.
int waitUntil(pid_t pid, Clock::time_point deadline) {
  // The system call itself: the C library's header for it lacks C++ linkage.
  const int fd = int(syscall(SYS_pidfd_open, pid, 0));
  // The descriptor becomes readable when the process ends, which lets poll wait for the child with
  // a timeout and without reaping it.
  if (fd < 0) return errno;
  int result = ETIMEDOUT;
  for (;;) {
    // Rounded up, 0.3 ms left still polls for 1 ms; rounded down it would be 0 and end the wait
    // before the deadline.
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    // poll takes an int of milliseconds; a longer wait is cut to the largest int, and the loop
    // goes round for the rest.
    const int n = poll(&p, 1, int(std::min<long long>(left.count(), std::numeric_limits<int>::max())));
    if (n > 0) {
      result = 0;
      break;
    }
    // An interrupted poll is no failure: the loop works out the time left afresh, so signals do
    // not stretch the deadline.
    if (n < 0 && errno != EINTR) {
      result = errno;
      break;
    }
  }
  close(fd);
  return result;
}

int reap(pid_t pid) {
  int status = 0;
  // A signal to the caller can interrupt the wait, which is then taken up again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string crashed(const std::string& how) { return "the model reader crashes on it (" + how + ")"; }

}  // namespace

std::string assetCheckProgram() {
  const char* set = std::getenv("SKELVANE_ASSET_CHECK");
  // A variable set to an empty string counts as unset.
  return set && *set ? set : siblingProgram(SKELVANE_ASSET_CHECK_NAME);
}

std::string guardAssetRead(const std::string& path, const AssetCheckLimits& limits) {
  const std::string program = assetCheckProgram();
  std::vector<std::string> args = {program,
                                   "--memory-mib",
                                   std::to_string(limits.memoryMiB),
                                   "--cpu-seconds",
                                   std::to_string(cpuSecondsFor(limits.time)),
                                   "--",
                                   path};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not change or go away until the spawn
  // has returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const SpawnSetup setup;
  // Taken before the spawn, so starting the checker counts towards the limit.
  const auto deadline = Clock::now() + limits.time;
  pid_t pid = 0;
  // posix_spawn returns the error number itself and does not report through errno.
  if (const int rc = posix_spawn(&pid, program.c_str(), setup.actions(), setup.attributes(), argv.data(), environ))
    return "the model check cannot be started (" + quote(program, '"') + ": " + reason(rc) + ")";

  const int waited = waitUntil(pid, deadline);
  // Also done when the watch failed, since reap waits without a limit. A child that ended in the
  // meantime has not been reaped, so its pid still belongs to it.
  if (waited) kill(pid, SIGKILL);
  const int status = reap(pid);
  const std::string late = "the model reader does not finish within " + seconds(limits.time);
  // Must come before the look at the status: the kill above would otherwise be reported as a crash
  // by SIGKILL.
  if (waited == ETIMEDOUT) return late;
  if (waited) return "the model check cannot be watched (" + reason(waited) + ")";
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    // Using up the CPU seconds is worded like running past the deadline. A reader with several
    // threads can get there first.
    if (sig == SIGXCPU) return late;
    const char* name = sigabbrev_np(sig);
    // The abbreviation lacks the prefix and is null for a signal without a name: signal 11 reads
    // "signal 11, SIGSEGV".
    return crashed("signal " + std::to_string(sig) + (name ? std::string(", SIG") + name : std::string()));
  }
  switch (const int code = WEXITSTATUS(status)) {
    case 0:
      return {};
    case ASSET_CHECK_OUT_OF_MEMORY:
      return "the model reader needs more than " + std::to_string(limits.memoryMiB) + " MiB";
    case ASSET_CHECK_CANNOT_RUN:
      return "the model check cannot run (" + quote(program, '"') + " refuses its arguments or cannot set its limits)";
    default:
      return crashed("exit status " + std::to_string(code));
  }
}

}  // namespace scene
