#pragma once
// Module files the plug-in manager's tests put in their folders: writable by
// their owner alone, whatever the umask, so that only the test's own faults
// stop them from loading.
#include <filesystem>
#include <string>

inline void writableByOwnerOnly(const std::string& path) {
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
}

inline void copyModule(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to);
  writableByOwnerOnly(to);
}
