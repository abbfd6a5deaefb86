#pragma once
// The bone names of a PRX file, which the command reads itself after the
// skeleton module imported the file, to tell which names matched no node.
// A PRX file starts with its bone count N, a little-endian int32, and N names
// of 24 bytes, each ending at its first NUL or filling all 24.
#include <string>
#include <vector>

namespace cli {

// The most bones a PRX file holds.
constexpr int PRX_MAX_BONE_NAMES = 4096;

// The names in file order; false, with the sentence naming the file and what
// is wrong in error, when they cannot be read. Only a regular file is read,
// never waited for.
bool readPrxBoneNames(const std::string& path, std::vector<std::string>& names, std::string& error);

}  // namespace cli
