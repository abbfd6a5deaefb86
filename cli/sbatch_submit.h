#pragma once
// Submitting a batch script with the cluster's `sbatch` (found on PATH, as
// a user's shell would), reading the job id that --parsable prints.
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Runs `sbatch --parsable ARGS...`, its standard error passing through; the
// job id, or none with why in error (sbatch missing, failing, or printing
// no job id).
std::optional<std::string> submitBatch(const std::vector<std::string>& args, std::string& error);

}  // namespace cli
