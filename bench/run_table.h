#pragma once
// The console report of a benchmark program that also keeps each run's time
// and counters by name, for the table the program prints after the report.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RunTable : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RunTable();

  void ReportRuns(const std::vector<Run>& runs) override;

 protected:
  // Milliseconds per iteration of the run of that name (without
  // "/real_time"), when it ran.
  const double* millis(const std::string& name) const;
  // A counter of that run, when it ran and counted it.
  const double* counter(const std::string& name, const std::string& counter) const;
  // The names of the runs that ran, in the order of the names.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, double> millis_;
  std::map<std::string, std::map<std::string, double>> counters_;
};
