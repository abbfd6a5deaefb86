/*
 * Prints the summary table once the benchmarks have run, from the times and counters that RunTable
 * kept by run name. Finalize rebuilds the names under which the runs were registered, looks each
 * one up and formats what it finds. A run that is absent comes back as a null pointer and shows as
 * a dash or drops its line, so a filtered benchmark run still gives a summary.
 */
#include "bench_summary.h"

#include <cstdio>

namespace {

// The peer's published figures on the peer's case: milliseconds per frame on
// one thread and on fifteen.
constexpr double kPeerOneThread = 41.0;
constexpr double kPeerFifteenThreads = 6.0;
constexpr int kPeerThreads = 15;

// This must match the names the benchmarks are registered under, such as "peer/steady/threads:1";
// a mismatch raises no error, the figure just goes missing.
std::string name(const std::string& rig, const char* kind, int threads) {
  return rig + "/" + kind + "/threads:" + std::to_string(threads);
}

}  // namespace

SummaryReporter::SummaryReporter(std::vector<std::string> cases, int allThreads,
                                 std::vector<std::pair<std::string, std::string>> against)
    : cases_(std::move(cases)), all_(allThreads), against_(std::move(against)) {}

std::string SummaryReporter::scaling(const std::string& rig, const char* kind) const {
  const double *one = millis(name(rig, kind, 1)), *all = millis(name(rig, kind, all_));
  // Time on one thread over time on all: 40 ms against 10 ms prints as "4.000x". Cutting the text
  // truncates, it does not round.
  return one && all ? std::to_string(*one / *all).substr(0, 5) + "x" : std::string("-");
}

void SummaryReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\nSummary: %d threads at most; milliseconds per evaluation\n", all_);
  std::printf("%-6s %7s %9s %9s %9s %13s %12s %12s\n", "case", "threads", "first", "steady", "lower", "steady/lower",
              "first:peer", "steady:peer");
  for (const std::string& rig : cases_) {
    for (int threads : {1, all_}) {
      const double* first = millis(name(rig, "first", threads));
      const double* steady = millis(name(rig, "steady", threads));
      const double* lower = millis(name(rig, "lower", threads));
      if (!first && !steady && !lower) continue;
      auto cell = [](const double* v) { return v ? std::to_string(*v).substr(0, 8) : std::string("-"); };
      auto ratio = [](const double* a, const double* b) {
        return a && b ? std::to_string(*a / *b).substr(0, 6) : std::string("-");
      };
      // The peer's figure for this many threads, where it published one.
      const double peer = threads == 1 ? kPeerOneThread : threads == kPeerThreads ? kPeerFifteenThreads : 0;
      // Above 1 means faster than the peer: 41 ms against a measured 20.5 ms gives "2.0000x".
      // Thread counts other than 1 and 15 have no figure to compare with, so peer stays 0 and a
      // dash is printed.
      auto versusPeer = [&](const double* v) {
        return rig == "peer" && v && peer > 0 ? std::to_string(peer / *v).substr(0, 6) + "x" : std::string("-");
      };
      std::printf("%-6s %7d %9s %9s %9s %13s %12s %12s\n", rig.c_str(), threads, cell(first).c_str(),
                  cell(steady).c_str(), cell(lower).c_str(), ratio(steady, lower).c_str(), versusPeer(first).c_str(),
                  versusPeer(steady).c_str());
    }
    if (all_ > 1)
      std::printf("%-6s scaling %d / 1 threads: first %s, steady %s, lower %s\n", rig.c_str(), all_,
                  scaling(rig, "first").c_str(), scaling(rig, "steady").c_str(), scaling(rig, "lower").c_str());
    for (const std::string& n : names()) {
      const double* peak = counter(n, "peak_MiB");
      // The slash after "steady" and the match at position 0 keep the line to this rig's own
      // steady runs.
      if (!peak || n.rfind(rig + "/steady/", 0) != 0) continue;
      const double* cache = counter(n, "cache_MiB");
      std::printf("%-6s peak memory after %s: %.0f MiB (the binding's cache %.0f MiB)\n", rig.c_str(), n.c_str(), *peak,
                  cache ? *cache : 0.0);
    }
  }
  for (const auto& [one, base] : against_)
    for (const char* kind : {"first", "steady"})
      for (int threads : {1, all_}) {
        // A ratio above 1 and a positive difference both mean that the first case is slower: 12 ms
        // against 10 ms prints 1.200x and +2.00 ms.
        const double *a = millis(name(one, kind, threads)), *b = millis(name(base, kind, threads));
        if (a && b)
          std::printf("%s against %s, %s at %d threads: %.3fx the time (%+.2f ms)\n", one.c_str(), base.c_str(),
                      kind, threads, *a / *b, *a - *b);
      }
  std::fflush(stdout);
}
