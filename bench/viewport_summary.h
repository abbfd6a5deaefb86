#pragma once
// The table after the viewport benchmarks' report: for each framing and
// mode, the milliseconds per frame and the ratio to the first mode (the
// wireframe) of the same framing.
#include <string>
#include <vector>

#include "run_table.h"

class ViewportSummary : public RunTable {
 public:
  // framings and modes as the runs are named: "framing/mode".
  ViewportSummary(std::vector<std::string> framings, std::vector<std::string> modes);

  void Finalize() override;

 private:
  std::vector<std::string> framings_, modes_;
};
