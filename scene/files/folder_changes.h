#pragma once
// Every change the writers make to a folder (a file made, renamed, linked or
// removed) goes through here, and each is one step. The test hook
// SKELVANE_FAULT_AFTER_STEPS=N stops the process with SIGSTOP right after its
// N-th step, so that a test can kill it between any two changes or let it go on.
#include <string>

namespace scene {

bool renameEntry(const std::string& from, const std::string& to);
bool linkEntry(const std::string& from, const std::string& to);
// True when path is gone, also when it was not there.
bool removeEntry(const std::string& path);
// A new file from pathTemplate (ending in XXXXXX, which it replaces by the
// name made), holding its exclusive flock: the descriptor, or -1 with errno.
int createLockedFile(std::string& pathTemplate);
// A regular file at path, made empty when missing, opened to be locked: the
// descriptor, or -1 with errno.
int openLockFile(const std::string& path);
// The descriptor of the regular file at path with its exclusive flock, when
// no one holds that lock and path still names the file locked; else -1 with
// errno EWOULDBLOCK when someone holds it.
int lockWhenFree(const std::string& path);
// Whether path names the file open as fd.
bool stillNamed(int fd, const std::string& path);
// Puts the folder's entries, as renamed, on the disk.
void syncFolder(const std::string& folder);

}  // namespace scene
