#pragma once
// The console report of the benchmarks, followed by a table of the figures
// that matter: first evaluation and steady state at one thread and at all
// threads, the lower-bound blend beside them, ratios, scaling and memory, and
// the cost of one case against another that differs from it in one thing.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // cases: the rig names, in the table's order; threads: the two counts run;
  // against: pairs of rigs (one, base) whose times are given as one / base.
  SummaryReporter(std::vector<std::string> cases, int allThreads,
                  std::vector<std::pair<std::string, std::string>> against = {});

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // Milliseconds per evaluation of "case/kind/threads:n", when it ran.
  const double* millis(const std::string& name) const;
  // One thread's time over all threads' time for a rig's kind of run.
  std::string scaling(const std::string& rig, const char* kind) const;

  std::vector<std::string> cases_;
  int all_;
  std::vector<std::pair<std::string, std::string>> against_;
  std::map<std::string, double> millis_;
  std::map<std::string, double> peakMiB_, cacheMiB_;
};
