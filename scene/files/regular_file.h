#pragma once
// Reading the whole of a file that must be a regular one. Whatever else can
// stand at a path is refused before it is opened for reading: a named pipe
// without a writer would keep the open waiting for ever, a terminal or a
// device the read, and a folder holds no bytes to read.
#include <cstdint>
#include <filesystem>
#include <string>

#include "scene/files/result.h"

namespace scene {

// What stands at a path that is no regular file, in words to follow its
// name: "is a folder, not a regular file", "is a named pipe (FIFO), not a
// regular file", …
std::string notRegularFile(std::filesystem::file_type type);

// The bytes of the regular file at path, when there are at most limit of
// them. On failure the problem, in words to follow the file's name: "cannot
// be opened: …", "is a named pipe (FIFO), not a regular file", "is too large
// for KIND: N bytes, at most M", "cannot be read: …".
Result<std::string> readRegularFile(const std::string& path, uint64_t limit, const std::string& kind);

}  // namespace scene
