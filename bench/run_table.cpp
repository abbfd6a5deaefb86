/*
 * Passes each batch of runs on to the console report and records its times and counters by name,
 * so that a derived reporter can look them up afterwards.
 */
#include "run_table.h"

#include <unistd.h>

RunTable::RunTable() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RunTable::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& r : runs) {
    // Failed runs and aggregates such as means are left out; looking up a failed run therefore
    // gives null.
    if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
    std::string n = r.benchmark_name();
    // UseRealTime adds this suffix to the name; "peer/first/threads:1/real_time" is stored without
    // it.
    const std::string realTime = "/real_time";
    if (n.size() > realTime.size() && n.compare(n.size() - realTime.size(), realTime.size(), realTime) == 0)
      n.resize(n.size() - realTime.size());
    // GetAdjustedRealTime is in the run's own unit.
    millis_[n] = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                 benchmark::GetTimeUnitMultiplier(r.time_unit);
    for (const auto& [counterName, value] : r.counters) counters_[n][counterName] = value;
  }
}

// The pointer stays valid as more runs arrive, because a std::map does not move its elements.
const double* RunTable::millis(const std::string& name) const {
  auto it = millis_.find(name);
  return it == millis_.end() ? nullptr : &it->second;
}

const double* RunTable::counter(const std::string& name, const std::string& counter) const {
  auto run = counters_.find(name);
  if (run == counters_.end()) return nullptr;
  auto it = run->second.find(counter);
  return it == run->second.end() ? nullptr : &it->second;
}

std::vector<std::string> RunTable::names() const {
  std::vector<std::string> out;
  for (const auto& [n, ms] : millis_) out.push_back(n);
  return out;
}
