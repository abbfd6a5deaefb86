#pragma once
// Replacing a file all at once: readers see the old contents or the new, never
// a part, and a failure leaves the old file as it was.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace scene {

// Writes bytes to a temporary file in path's folder, flushes it to the disk
// and renames it over path. The empty string on success, else what failed and
// why, ending in previousFileNote(path); the temporary file is gone either way.
std::string writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// What a failed write left at path, for the end of its message: the previous
// file kept as it was, or NO_FILE_MADE when there was none.
std::string previousFileNote(const std::string& path);
inline constexpr const char* NO_FILE_MADE = "no file was made";

// A failure of the file system at one step of a later write, staged so that
// a full disk, a read-only folder or a crash half-way can be shown on demand.
struct WriteFault {
  enum class Step {
    Create,  // the temporary file cannot be made
    Write,   // the bytes stop after bytesWritten of them
    Flush,   // the bytes do not reach the disk
    Rename,  // the temporary file cannot replace the target
  };
  Step step = Step::Write;
  size_t bytesWritten = 0;  // Step::Write: what reaches the temporary file first
  int error = ENOSPC;       // the error number the failing call reports
  int writesBefore = 0;     // whole writes that succeed before the failing one
};

// Arms fault for the writes that follow, on any thread; it strikes once and
// is then gone.
void armWriteFault(const WriteFault& fault);
void disarmWriteFault();

}  // namespace scene
