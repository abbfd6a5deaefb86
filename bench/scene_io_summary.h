#pragma once
// The table after the scene-file benchmarks' report: for each form and step
// and each scene size, the time, the time per node and its growth from the
// size before, the file's size and, for loads, the memory.
#include <string>
#include <vector>

#include "run_table.h"

class SceneIoSummary : public RunTable {
 public:
  // forms and steps as the runs are named: "form/step/nodes".
  SceneIoSummary(std::vector<std::string> forms, std::vector<std::string> steps);

  void Finalize() override;

 private:
  std::vector<std::string> forms_, steps_;
};
