#pragma once
// The built `skelvane` program started in the background in a workspace, with
// more environment: a test can catch it where its fault hook
// (SKELVANE_FAULT_AFTER_STEPS) stops it, kill it there or let it go on, and
// start another beside it meanwhile.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/program.h"

extern char** environ;

namespace clitest {

class RunningProgram {
 public:
  RunningProgram(const Workspace& ws, const std::string& args, const std::vector<std::string>& env = {}) {
    const std::string command = "cd " + q(ws.path()) + " && exec " + q(SKELVANE_PROGRAM) + " " + args + " >" +
                                q(streams_.file("out")) + " 2>" + q(streams_.file("err")) + " </dev/null";
    // The first of two settings of a name is the one the program sees.
    std::vector<std::string> settings = env;
    for (char** e = environ; *e; ++e) settings.push_back(*e);
    std::vector<char*> envp;
    for (std::string& s : settings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string shell = "/bin/sh", flag = "-c";
    char* argv[] = {shell.data(), flag.data(), const_cast<char*>(command.c_str()), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, argv, envp.data()) != 0)
      ADD_FAILURE() << "cannot start " << args;
  }
  ~RunningProgram() {
    if (pid_ > 0) kill();
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Waits until the program stops itself or ends: true when it stopped.
  bool stopped() {
    for (int tries = 0; tries < 6000; ++tries) {
      int status = 0;
      const pid_t seen = waitpid(pid_, &status, WUNTRACED | WNOHANG);
      if (seen == pid_ && WIFSTOPPED(status)) return true;
      if (seen == pid_) {
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the program neither stopped nor ended within 60 s";
    return false;
  }
  bool running() {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) == 0) return pid_ > 0;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return false;
  }
  void kill() {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void resume() { ::kill(pid_, SIGCONT); }
  // Waits for the end: the exit code.
  int end() {
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return code_;
  }
  // Waits, at most 60 s, until the program's standard error holds text.
  bool says(const std::string& text) const {
    for (int tries = 0; tries < 6000; ++tries) {
      if (err().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string err() const { return readText(streams_.file("err")); }

 private:
  TempFolder streams_;
  pid_t pid_ = -1;
  int code_ = -1;
};

}  // namespace clitest
