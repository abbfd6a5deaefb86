/*
 * Keeps a small text file in an output folder that says which job array owns it. claimFolder
 * writes it with the script alone, recordClaimJob rewrites it with the job added, and releaseClaim
 * deletes it. Each takes the lock on the claim's path first and holds it to the end of the
 * function, so that its reading and changing are one step to the others. An empty job means the
 * array is not yet submitted.
 */
#include "cli/farm_claim.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>

#include "scene/files/atomic_file.h"
#include "scene/files/hidden_names.h"
#include "scene/files/one_line.h"
#include "scene/files/write_lock.h"

namespace cli {
namespace {

// Far more than a claim's two lines of paths need.
constexpr size_t MAX_CLAIM_BYTES = 16384;
const std::string FIRST_LINE = "skelvane farm claim 1";

struct Claim {
  std::string script, job;
};

// The claim at path: none when there is none; a claim whose form is unknown
// counts as another array's, with its text as the script.
std::optional<Claim> readClaim(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(MAX_CLAIM_BYTES, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  Claim c;
  const std::string head = FIRST_LINE + "\nscript ";
  const size_t scriptEnd = text.find('\n', head.size());
  // The job "?" is not empty, so claimFolder refuses such a file whatever its script, and
  // releaseClaim leaves it for any job id but "?".
  if (text.compare(0, head.size(), head) != 0 || scriptEnd == std::string::npos) return Claim{text, "?"};
  // With the script "a.sh", the head is 29 characters and scriptEnd is 33, so 4 characters are
  // taken from position 29.
  c.script = text.substr(head.size(), scriptEnd - head.size());
  const std::string jobHead = "job ";
  // Without a job line, scriptEnd + 1 is at most the text's length, which compare accepts as a
  // start; the job then stays empty.
  if (text.compare(scriptEnd + 1, jobHead.size(), jobHead) == 0) {
    const size_t jobEnd = text.find('\n', scriptEnd + 1);
    c.job = text.substr(scriptEnd + 1 + jobHead.size(), jobEnd - scriptEnd - 1 - jobHead.size());
  }
  return c;
}

std::string writeClaim(const std::string& path, const Claim& c) {
  std::string text = FIRST_LINE + "\nscript " + c.script + "\n";
  if (!c.job.empty()) text += "job " + c.job + "\n";
  int fd = -1;
  const std::string failure = scene::replaceHeldFile(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), fd);
  // replaceHeldFile hands back an open descriptor through fd, which is closed here because the
  // claim needs no further writing.
  if (fd >= 0) ::close(fd);
  return failure.empty() ? "" : "cannot claim the folder: " + failure;
}

std::string claimPath(const std::string& folder) { return scene::inFolder(folder, CLAIM_NAME); }

}  // namespace

std::string claimFolder(const std::string& folder, const std::string& script) {
  const std::string path = claimPath(folder);
  scene::TargetLocks turn;
  if (std::string busy = turn.take({path}); !busy.empty()) return busy;
  // The same script may claim again until its job is recorded, so a set-up can be repeated before
  // submission.
  if (const std::optional<Claim> c = readClaim(path); c && (c->script != script || !c->job.empty()))
    return "the output folder " + scene::quote(folder) + " is being written by another job array (" +
           (c->job.empty() ? "not yet submitted" : "job " + scene::quote(c->job)) + ", script " +
           scene::quote(c->script) + "); its check job frees the folder, or remove " + scene::quote(path) +
           " once that array no longer runs";
  return writeClaim(path, {script, ""});
}

std::string recordClaimJob(const std::string& folder, const std::string& script, const std::string& job) {
  const std::string path = claimPath(folder);
  scene::TargetLocks turn;
  if (std::string busy = turn.take({path}); !busy.empty()) return busy;
  // Replaces the whole file, so the script has to be given again along with the job.
  return writeClaim(path, {script, job});
}

std::string releaseClaim(const std::string& folder, const std::string& job) {
  const std::string path = claimPath(folder);
  scene::TargetLocks turn;
  if (std::string busy = turn.take({path}); !busy.empty()) return busy;
  const std::optional<Claim> c = readClaim(path);
  // No claim, or one recorded for a different job, is left alone and still reported as success.
  if (!c || (!c->job.empty() && c->job != job)) return {};
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return "cannot remove the claim " + scene::quote(path) + ": " + std::strerror(errno);
  return {};
}

}  // namespace cli
