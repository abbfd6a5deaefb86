#pragma once
// The batch scripts of a bake on a Slurm cluster: a job array whose task K
// runs `skelvane deform --shard K/N` on its share of the range (N written in
// the script, so that a task submitted again alone keeps its share), and a check
// job, submitted to start after every task has ended, that runs
// `skelvane farm check`. Every path in them is absolute and single-quoted;
// the #SBATCH lines hold no path, only checked words, so that no name from
// outside can change what a line does.
#include <string>

#include "cli/frame_range.h"

namespace cli {

struct SlurmBake {
  std::string program;  // the skelvane that the tasks run
  std::string scene;
  std::string out;      // as deform's -o
  std::string logs;     // the folder of the tasks' output
  FrameRange frames{0, 0};
  int perTask = 1;
  std::string partition;  // empty: the cluster's default
  std::string time;       // empty: the partition's default
  std::string jobName;
  int tasks() const;
};

// s for a POSIX shell, in single quotes ('\'' for each ').
std::string shellQuote(const std::string& s);

// Why a path cannot go into a script (empty, a line break or a zero byte), or
// the empty string. what names it in the message.
std::string scriptPathProblem(const std::string& what, const std::string& path);
// Why a partition name or a time limit is not one Slurm takes, or the empty string.
std::string partitionProblem(const std::string& partition);
std::string timeLimitProblem(const std::string& time);

std::string arrayScript(const SlurmBake& b);
// The check job takes the array's job id as its one argument.
std::string checkScript(const SlurmBake& b);

// The shell line that submits both scripts, the check after the array.
std::string submitLine(const std::string& arrayScriptPath, const std::string& checkScriptPath);

}  // namespace cli
