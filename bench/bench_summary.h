#pragma once
// The console report of the benchmarks, followed by a table of the figures
// that matter: first evaluation and steady state at one thread and at all
// threads, the lower-bound blend beside them, ratios, scaling and memory, and
// the cost of one case against another that differs from it in one thing.
#include <string>
#include <utility>
#include <vector>

#include "run_table.h"

class SummaryReporter : public RunTable {
 public:
  // cases: the rig names, in the table's order; threads: the two counts run;
  // against: pairs of rigs (one, base) whose times are given as one / base.
  SummaryReporter(std::vector<std::string> cases, int allThreads,
                  std::vector<std::pair<std::string, std::string>> against = {});

  void Finalize() override;

 private:
  // One thread's time over all threads' time for a rig's kind of run.
  std::string scaling(const std::string& rig, const char* kind) const;

  std::vector<std::string> cases_;
  int all_;
  std::vector<std::pair<std::string, std::string>> against_;
};
