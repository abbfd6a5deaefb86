/*
 * Works out which contiguous part of a range this run handles. addShardOptions registers the
 * options, and once the command line is parsed resolveShard picks the source: the text itself, two
 * named variables, or the pair in AUTO_NAMES. Each source ends in parseShard, which checks the
 * numbers, and shareOf turns an accepted shard into item bounds.
 */
#include "cli/shard.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "scene/files/one_line.h"

namespace cli {
namespace {

const char* const AUTO_NAMES = "SLURM_ARRAY_TASK_ID/SLURM_ARRAY_TASK_COUNT";

// Digits only, at most seven: no sign, space or second number slips through.
std::optional<int> wholeNumber(const std::string& text) {
  // Seven digits reach at most 9,999,999, which fits an int and still admits MAX_SHARDS.
  if (text.empty() || text.size() > 7) return std::nullopt;
  int v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars accepts a minus sign and stops at the first character that is no digit, so "3x"
  // yields 3 and is refused because ptr falls short of the end.
  if (ec != std::errc() || ptr != text.data() + text.size() || text[0] == '-' || text[0] == '+') return std::nullopt;
  return v;
}

bool splitAtSlash(const std::string& text, std::string& left, std::string& right) {
  const size_t slash = text.find('/');
  // A second slash is refused, as in "1/2/3". Empty halves pass here and are left to the callers.
  if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos) return false;
  left = text.substr(0, slash);
  right = text.substr(slash + 1);
  return true;
}

std::string shareProblem(const std::string& text) {
  return scene::quote(text) + " is no share K/N: N must be a whole number from 1 to " + std::to_string(MAX_SHARDS) +
         " and K one from 0 to N-1 (0/4 is the first of four)";
}

}  // namespace

Share shareOf(size_t items, const Shard& shard) {
  // One formula gives both bounds, so each share ends where the next begins. Ten items in 4 shares
  // have the bounds 0, 2, 5, 7 and 10. Multiplying before dividing spreads the remainder; count
  // must not be 0.
  const auto bound = [&](int k) { return size_t(uint64_t(items) * uint64_t(k) / uint64_t(shard.count)); };
  return {bound(shard.index), bound(shard.index + 1)};
}

std::optional<Shard> parseShard(const std::string& text, std::string& error) {
  std::string k, n;
  if (splitAtSlash(text, k, n)) {
    const std::optional<int> index = wholeNumber(k), count = wholeNumber(n);
    if (index && count && *count >= 1 && *count <= MAX_SHARDS && *index < *count) return Shard{*index, *count};
  }
  error = shareProblem(text);
  return std::nullopt;
}

std::optional<Shard> shardFromEnvironment(const std::string& names, std::string& error) {
  std::string kName, nName;
  if (!splitAtSlash(names, kName, nName) || kName.empty() || nName.empty()) {
    error = scene::quote(names) + " names no two environment variables KVAR/NVAR (" + AUTO_NAMES + ")";
    return std::nullopt;
  }
  const char* k = std::getenv(kName.c_str());
  const char* n = std::getenv(nName.c_str());
  // Both values must be known to be set before they are joined below, as a std::string cannot be
  // built from a null pointer.
  for (const auto& [name, value] : {std::pair{kName, k}, std::pair{nName, n}})
    if (!value) {
      error = "the environment variable " + scene::quote(name) + " is not set, so this run's share is unknown";
      return std::nullopt;
    }
  std::string problem;
  // Joining the values reuses parseShard's checks. Its message is dropped in favour of one that
  // names the variables.
  const std::optional<Shard> s = parseShard(std::string(k) + "/" + n, problem);
  if (!s)
    error = "the environment gives no share: " + kName + " is " + scene::quote(k) + " and " + nName + " is " +
            scene::quote(n) + "; the task index must be a whole number from 0 to the task count - 1, and the count "
            "one from 1 to " + std::to_string(MAX_SHARDS);
  return s;
}

void addShardOptions(CLI::App* cmd, ShardOptions& o) {
  o.shardOption = cmd->add_option("--shard", o.shard,
                                  "Write only share K of N (0-based) of the range's frames, split into N contiguous "
                                  "shares; 'auto' takes them from SLURM_ARRAY_TASK_ID/SLURM_ARRAY_TASK_COUNT")
                      ->type_name("K/N|auto");
  o.fromEnvOption = cmd->add_option("--shard-from-env", o.fromEnv,
                                    "Write the share that the environment variables KVAR (index) and NVAR (count) name")
                        ->type_name("KVAR/NVAR");
  o.shardOption->excludes(o.fromEnvOption);
}

std::optional<Shard> resolveShard(const ShardOptions& o, std::string& error) {
  // The option pointers are null until addShardOptions has run, so it must come first. Without
  // either option the default shard, 0 of 1, covers the whole range.
  if (o.fromEnvOption->count()) return shardFromEnvironment(o.fromEnv, error);
  if (!o.shardOption->count()) return Shard{};
  if (o.shard == "auto") return shardFromEnvironment(AUTO_NAMES, error);
  return parseShard(o.shard, error);
}

}  // namespace cli
