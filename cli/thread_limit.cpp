#include "cli/thread_limit.h"

#include <charconv>
#include <cstdlib>

#include <tbb/info.h>

#include "scene/files/one_line.h"

namespace cli {
namespace {

// The threads beyond which a limit is refused: far more than any machine has.
constexpr int MAX_THREADS = 65536;

}  // namespace

void addThreadsOption(CLI::App* cmd, int& requested) {
  cmd->add_option("--threads", requested,
                  std::string("Threads to evaluate with, 1 for one after the other (default: ") + THREADS_VARIABLE +
                      " when set, else every core)")
      ->check(CLI::Range(1, MAX_THREADS));
}

bool ThreadLimit::apply(int requested, std::string& error) {
  int n = requested;
  if (n == 0) {
    if (const char* value = std::getenv(THREADS_VARIABLE); value && *value) {
      const char* end = value + std::char_traits<char>::length(value);
      const auto [ptr, ec] = std::from_chars(value, end, n);
      if (ec != std::errc() || ptr != end || n < 1 || n > MAX_THREADS) {
        error = std::string(THREADS_VARIABLE) + " is " + scene::quote(value) +
                "; it must be a whole number of threads from 1 to " + std::to_string(MAX_THREADS);
        return false;
      }
    }
  }
  const int cores = tbb::info::default_concurrency();
  if (n == 0) n = cores;
  control_ = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, size_t(n));
  // More threads than cores run no faster than one per core.
  threads_ = n < cores ? n : cores;
  return true;
}

}  // namespace cli
