/*
 * Starts sbatch directly, without a shell, reads its standard output through a pipe and returns
 * the job id found there. The order matters: the parent closes its write end, reads to the end and
 * then waits for the child. Standard error is not redirected, so sbatch's own messages reach the
 * user.
 */
#include "cli/sbatch_submit.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>

#include "scene/files/one_line.h"

extern char** environ;

namespace cli {
namespace {

// --parsable prints "ID" or "ID;CLUSTER" and a line break: a few bytes.
constexpr size_t MAX_ANSWER = 4096;

}  // namespace

std::optional<std::string> submitBatch(const std::vector<std::string>& args, std::string& error) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    error = std::string("cannot run sbatch: ") + std::strerror(errno);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> words = {"sbatch", "--parsable"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into words, which must not change until the spawn is done.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "sbatch", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string answer;
  char piece[512];
  ssize_t n;
  // The read ends with 0 once no write end is open; the parent's own, left open, would keep it
  // waiting for ever.
  while (spawned == 0 && (n = ::read(pipeFds[0], piece, sizeof piece)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    // Output past the limit is still read but dropped, since a full pipe would block the child and
    // then waitpid.
    if (answer.size() < MAX_ANSWER) answer.append(piece, size_t(n));
  }
  ::close(pipeFds[0]);
  if (spawned != 0) {
    // posix_spawnp returns its error number instead of setting errno.
    error = std::string("cannot run sbatch: ") + std::strerror(spawned);
    return std::nullopt;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "sbatch refused the job (its message is above)";
    return std::nullopt;
  }
  // Takes "1234" or "1234;main", and the first group gives 1234 for both.
  static const std::regex form(R"(([0-9]{1,18})(;[^\n]*)?\n?)");
  std::smatch m;
  if (!std::regex_match(answer, m, form)) {
    error = "sbatch printed " + scene::quote(answer) + " where a job id belongs";
    return std::nullopt;
  }
  return m[1].str();
}

}  // namespace cli
