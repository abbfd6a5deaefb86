#pragma once
// Replacing a file all at once: readers see the old contents or the new, never
// a part, and a failure leaves the old file as it was.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace scene {

// Writes bytes to a temporary file in path's folder (".NAME.tmp-XXXXXX",
// holding its lock while it exists), flushes it to the disk and renames it
// over path, in turn with other writers of path (scene/files/write_lock.h)
// and after tidying the folder (scene/files/folder_tidy.h). A group's staged
// file (scene/files/hidden_names.h) is only ever renamed by its group, which
// takes the turns and tidies when it commits. The empty string on success,
// else what failed and why, ending in previousFileNote(path); the temporary
// file is gone either way.
std::string writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// As writeFileAtomically for a file that only its writer replaces (a group's
// journal): without turns or tidying, and the new file holds the lock of
// lockedFd, which the caller closes, from the moment it appears at path. A
// failure is what failed and why, without the note.
std::string replaceHeldFile(const std::string& path, std::span<const uint8_t> bytes, int& lockedFd);

// What a failed write left at path, for the end of its message: the previous
// file kept as it was, or NO_FILE_MADE when there was none (or a folder,
// which no write replaces).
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
    Place,   // a group's staged file cannot be put in place
  };
  Step step = Step::Write;
  size_t bytesWritten = 0;  // Step::Write: what reaches the temporary file first
  int error = ENOSPC;       // the error number the failing call reports
  int writesBefore = 0;     // whole writes (Step::Place: files put in place) that succeed before the failing one
};

// Arms fault for the writes that follow, on any thread; it strikes once and
// is then gone.
void armWriteFault(const WriteFault& fault);
void disarmWriteFault();
// Whether an armed Step::Place fault strikes the file a group is about to
// put in place; then with errno set as the failing rename would.
bool placementFaultStrikes();

}  // namespace scene
