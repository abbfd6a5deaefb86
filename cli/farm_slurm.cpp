/*
 * Produces the text of two batch scripts and the command line that submits them; nothing here
 * writes a file or starts a job. arrayScript splits the frames over the tasks of a job array, and
 * checkScript runs after it over the full range. The problem functions return an empty string for
 * a usable value and a message otherwise. Paths go into commands through shellQuote, while the
 * partition and time stand unquoted in the directives and so need the forms checked here.
 */
#include "cli/farm_slurm.h"

#include <regex>

#include "scene/files/one_line.h"

namespace cli {
namespace {

std::string directives(const SlurmBake& b, const std::string& nameSuffix) {
  std::string d = "#SBATCH --job-name=" + b.jobName + nameSuffix + "\n";
  if (!b.partition.empty()) d += "#SBATCH --partition=" + b.partition + "\n";
  if (!b.time.empty()) d += "#SBATCH --time=" + b.time + "\n";
  // The tasks' output goes where the script sends it, so that no path stands
  // in a directive.
  return d + "#SBATCH --output=/dev/null\n#SBATCH --error=/dev/null\n";
}

std::string range(const SlurmBake& b) { return std::to_string(b.frames.first) + "-" + std::to_string(b.frames.last); }

}  // namespace

int SlurmBake::tasks() const {
  // Counts in long, so a very wide range does not overflow int before the division.
  const long frames = long(this->frames.last) - this->frames.first + 1;
  // Rounds up, so a shorter last task takes the remainder: 100 frames at 30 per task give (100 +
  // 29) / 30 = 4. perTask must be at least 1.
  return int((frames + perTask - 1) / perTask);
}

// A single quote cannot stand inside single quotes, so each one closes the text, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string scriptPathProblem(const std::string& what, const std::string& path) {
  if (path.empty()) return what + " is empty";
  // The length 3 is needed to include the zero byte, where a plain literal would end.
  if (path.find_first_of(std::string("\n\r\0", 3)) != std::string::npos)
    return what + " " + scene::quote(path) + " holds a line break or a zero byte, which no batch script can name";
  return {};
}

std::string partitionProblem(const std::string& partition) {
  static const std::regex form(R"([A-Za-z0-9_.-]{1,64})");
  if (std::regex_match(partition, form)) return {};
  return "partition " + scene::quote(partition) + " is no name of letters, digits, '_', '.' and '-' (64 at most)";
}

std::string timeLimitProblem(const std::string& time) {
  // "90", "1:30:00" and "2-12:30" match. The pattern checks the shape and not the ranges, so
  // "5:99" matches too.
  static const std::regex form(R"((\d{1,4}-)?\d{1,6}(:\d{1,2}){0,2}|UNLIMITED|INFINITE)");
  if (std::regex_match(time, form)) return {};
  return "time limit " + scene::quote(time) +
         " is none of Slurm's forms: MINUTES, MINUTES:SECONDS, HOURS:MINUTES:SECONDS, DAYS-HOURS, "
         "DAYS-HOURS:MINUTES, DAYS-HOURS:MINUTES:SECONDS or UNLIMITED";
}

std::string arrayScript(const SlurmBake& b) {
  // One count serves both the array's bounds and the shard's divisor: 4 tasks give --array=0-3 and
  // shards 0/4 to 3/4. The directives must precede the first command, since sbatch stops reading
  // them there. The task variables stand in double quotes so that the shell expands them, and the
  // last exec makes the program's exit status the task's own.
  const std::string tasks = std::to_string(b.tasks());
  return "#!/bin/sh\n"
         "# Frames " + range(b) + " of the scene in " + tasks + " tasks of at most " + std::to_string(b.perTask) +
         " frames each, written by `skelvane farm slurm`.\n" + directives(b, "") +
         "#SBATCH --array=0-" + std::to_string(b.tasks() - 1) + "\n"
         "set -eu\n"
         "exec >>" + shellQuote(b.logs + "/deform-") + "\"${SLURM_ARRAY_JOB_ID}_${SLURM_ARRAY_TASK_ID}.log\" 2>&1\n"
         "exec " + shellQuote(b.program) + " deform " + shellQuote(b.scene) + " --frames " + range(b) +
         " --shard \"${SLURM_ARRAY_TASK_ID}/" + tasks + "\" -o " + shellQuote(b.out) + "\n";
}

std::string checkScript(const SlurmBake& b) {
  // The job id arrives as $1 and is tested before it is used in the log's name and passed as
  // --array-job.
  return "#!/bin/sh\n"
         "# Checks that every frame of " + range(b) + " is there and writes the manifest, written by "
         "`skelvane farm slurm`; its one argument is the array's job id.\n" + directives(b, "-check") +
         "set -eu\n"
         ": \"${1:?the array's job id is this script's argument}\"\n"
         "exec >>" + shellQuote(b.logs + "/check-") + "\"$1.log\" 2>&1\n"
         "exec " + shellQuote(b.program) + " farm check " + shellQuote(b.scene) + " --frames " + range(b) +
         " -o " + shellQuote(b.out) + " --array-job \"$1\"\n";
}

std::string submitLine(const std::string& arrayScriptPath, const std::string& checkScriptPath) {
  // With --parsable, sbatch prints the job id, followed by ";" and the cluster's name where there
  // is one; ${job%%;*} turns "123;west" into 123. afterany starts the check once the array has
  // ended, failed tasks included, so missing frames still get reported.
  return "job=$(sbatch --parsable " + shellQuote(arrayScriptPath) + ") && job=${job%%;*} && sbatch " +
         "--dependency=afterany:\"$job\" " + shellQuote(checkScriptPath) + " \"$job\"";
}

}  // namespace cli
