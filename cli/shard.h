#pragma once
// A run's share of a range: the items split into `count` contiguous shares
// whose sizes differ by at most one, this run doing share `index` (0-based).
// Farm schedulers give the share as a job array's task index and task count;
// `--shard K/N` names it on the command line, `--shard-from-env KVAR/NVAR`
// through two environment variables, and `--shard auto` through
// SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT.
#include <cstddef>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace cli {

// More shares than any farm runs tasks; it keeps index * items within 64 bits.
constexpr int MAX_SHARDS = 1'000'000;

struct Shard {
  int index = 0, count = 1;
};

// The items [begin, end) of the share.
struct Share {
  size_t begin = 0, end = 0;
};
Share shareOf(size_t items, const Shard& shard);

// "K/N" with 0 <= K < N <= MAX_SHARDS, digits only; else none and why in error.
std::optional<Shard> parseShard(const std::string& text, std::string& error);
// The share from the environment variables "KVAR/NVAR" name; none and why
// in error when a variable is unset or is no share.
std::optional<Shard> shardFromEnvironment(const std::string& names, std::string& error);

// What --shard and --shard-from-env hold once parsed.
struct ShardOptions {
  std::string shard;
  std::string fromEnv;
  CLI::Option* shardOption = nullptr;
  CLI::Option* fromEnvOption = nullptr;
};
// Registers both options on cmd, each excluding the other.
void addShardOptions(CLI::App* cmd, ShardOptions& o);
// The share the options ask for, the whole range when neither is given; none
// and why in error when they name no share.
std::optional<Shard> resolveShard(const ShardOptions& o, std::string& error);

}  // namespace cli
