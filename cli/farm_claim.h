#pragma once
// A farm's claim on an output folder: while one job array bakes into a folder,
// `skelvane farm slurm` refuses to set up another there. The claim is the file
// ".skelvane-farm-claim" in the folder, naming the array's script and, once
// submitted, its job; the array's check job removes it. Reading and changing it
// take the write layer's turn on its name (scene/files/write_lock.h), so two
// set-ups for one folder cannot both win.
#include <string>

namespace cli {

inline constexpr const char* CLAIM_NAME = ".skelvane-farm-claim";

// Claims folder for the array whose script is script. Another array's claim,
// or this script's once submitted, refuses: the empty string, or why.
std::string claimFolder(const std::string& folder, const std::string& script);
// Records the submitted array's job in this script's claim.
std::string recordClaimJob(const std::string& folder, const std::string& script, const std::string& job);
// Ends the claim when it is the one of job, or was never submitted; another
// array's claim stays. The empty string, or why it could not be removed.
std::string releaseClaim(const std::string& folder, const std::string& job);

}  // namespace cli
