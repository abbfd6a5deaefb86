#pragma once
// A trial read of a model file in a separate process before the import reads
// it in this one. Assimp's readers are not all safe against damaged files:
// one may crash, never return or ask for all the memory there is. The
// checker program (skelvane-assetcheck, assetcheck/main.cpp) reads the file
// as the import would, under an address-space and a CPU-time limit, and is
// killed when it runs past a wall-clock limit; how it ends decides whether
// the file may be read here.
#include <chrono>
#include <string>

namespace scene {

// The checker's exit statuses besides 0 (assimp finished, whether it took
// the file or refused it). Any other ending is a crash of the reader.
inline constexpr int ASSET_CHECK_CANNOT_RUN = 2;     // bad arguments, or its limits cannot be set
inline constexpr int ASSET_CHECK_OUT_OF_MEMORY = 3;  // the reader asked for more than the limit

// Whether the checker holds the read to limits.memoryMiB. AddressSanitizer
// reserves terabytes of address space for its own bookkeeping, so a build
// under it cannot limit the address space; a read that asks for too much
// then ends with the sanitizer's report, a crash.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ASSET_CHECK_LIMITS_MEMORY = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool ASSET_CHECK_LIMITS_MEMORY = false;
#else
inline constexpr bool ASSET_CHECK_LIMITS_MEMORY = true;
#endif
#else
inline constexpr bool ASSET_CHECK_LIMITS_MEMORY = true;
#endif

struct AssetCheckLimits {
  std::chrono::milliseconds time = std::chrono::seconds(60);  // wall clock
  unsigned memoryMiB = 8192;                                  // address space
};

// The checker program: the environment's SKELVANE_ASSET_CHECK when set, else
// skelvane-assetcheck in the running program's folder (program_layout.h).
std::string assetCheckProgram();

// Runs the checker on path and waits for it within limits.time. Empty when
// the read finished (a refusal included: the import's own read words it),
// else the problem as a phrase for importError, the checker not starting
// included.
std::string guardAssetRead(const std::string& path, const AssetCheckLimits& limits = {});

}  // namespace scene
