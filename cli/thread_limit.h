#pragma once
// How many threads an evaluating command may use: --threads when given, else
// the environment variable SKELVANE_THREADS, else every core. The limit holds
// for every parallel loop of the process, the deformation's included, for
// as long as the ThreadLimit lives; 1 makes every loop run in order on the
// command's own thread.
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <tbb/global_control.h>

namespace cli {

constexpr const char* THREADS_VARIABLE = "SKELVANE_THREADS";

// Registers --threads N on cmd; requested stays 0 when it is not given.
void addThreadsOption(CLI::App* cmd, int& requested);

class ThreadLimit {
 public:
  // requested: the --threads value, 0 when not given. False, with the reason
  // in error, when SKELVANE_THREADS is set but is no whole number of 1 or more.
  bool apply(int requested, std::string& error);
  // The threads that run: the limit, or the cores when there are fewer.
  int threads() const { return threads_; }

 private:
  std::unique_ptr<tbb::global_control> control_;
  int threads_ = 1;
};

}  // namespace cli
