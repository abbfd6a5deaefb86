// skelvane-assetcheck: reads one model file through assimp as the import
// does, under an address-space and a CPU-time limit, so that the caller
// learns how the read ends before it reads the file in its own process.
//   skelvane-assetcheck [--memory-mib N] [--cpu-seconds N] [--] FILE
// Exits 0 when assimp finished, whether it took the file or refused it;
// scene::ASSET_CHECK_OUT_OF_MEMORY when the read needed more memory than the
// limit; scene::ASSET_CHECK_CANNOT_RUN on bad arguments. A crash of the
// reader ends it by its signal, a read past the CPU time by SIGXCPU.
#include <sys/resource.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "scene/import/asset_guard.h"
#include "scene/import/assimp_reading.h"

namespace {

constexpr unsigned long long DEFAULT_CPU_SECONDS = 61;
constexpr unsigned long long MAX_MEMORY_MIB = 1ull << 30;

bool parseNumber(std::string_view text, unsigned long long& n) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && n > 0;
}

// Sets the limits of resource, never above the hard limit the process
// already has: it could not raise that one.
bool lower(int resource, rlim_t soft, rlim_t hard) {
  rlimit now{};
  if (getrlimit(resource, &now) != 0) return false;
  if (now.rlim_max != RLIM_INFINITY && hard > now.rlim_max) hard = now.rlim_max;
  if (soft > hard) soft = hard;
  const rlimit next{soft, hard};
  return setrlimit(resource, &next) == 0;
}

int cannotRun(const char* problem) {
  std::fprintf(stderr, "skelvane-assetcheck: %s\nusage: skelvane-assetcheck [--memory-mib N] [--cpu-seconds N] [--] FILE\n",
               problem);
  return scene::ASSET_CHECK_CANNOT_RUN;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long memoryMiB = scene::AssetCheckLimits{}.memoryMiB;
  unsigned long long cpuSeconds = DEFAULT_CPU_SECONDS;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--memory-mib" || arg == "--cpu-seconds") {
      unsigned long long& value = arg == "--memory-mib" ? memoryMiB : cpuSeconds;
      if (++i == argc || !parseNumber(argv[i], value)) return cannotRun("a limit needs a positive whole number");
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') return cannotRun("unknown option");
    break;
  }
  if (i + 1 != argc) return cannotRun("one file is read");
  const char* file = argv[i];
  if (memoryMiB > MAX_MEMORY_MIB) return cannotRun("the memory limit is too large");

  // Past the soft CPU limit the kernel sends SIGXCPU, which ends the process.
  if (!lower(RLIMIT_CPU, cpuSeconds, cpuSeconds + 1)) return cannotRun("the CPU-time limit cannot be set");
  const rlim_t bytes = rlim_t(memoryMiB) << 20;
  if (scene::ASSET_CHECK_LIMITS_MEMORY && !lower(RLIMIT_AS, bytes, bytes))
    return cannotRun("the address-space limit cannot be set");
  // Every failed allocation means the limit is reached, also the ones assimp
  // would catch and turn into a refusal of its own.
  std::set_new_handler([] { _exit(scene::ASSET_CHECK_OUT_OF_MEMORY); });
  try {
    Assimp::Importer importer;
    std::string problem;
    scene::readWithAssimp(importer, file, problem);
  } catch (const std::bad_alloc&) {
    return scene::ASSET_CHECK_OUT_OF_MEMORY;
  }
  return 0;
}
