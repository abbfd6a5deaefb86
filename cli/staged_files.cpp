/*
 * Hands out temporary names beside the target files and renames them at the end. stage records
 * each pair of names, commit renames them in order, and the destructor removes what was not
 * committed. An empty staged name marks a file that is finished, which discard and named then pass
 * over.
 */
#include "cli/staged_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace cli {

StagedFiles::~StagedFiles() { discard(); }

std::string StagedFiles::stage(const std::string& path) {
  const std::filesystem::path p(path);
  // The process id separates concurrent runs, and the running number separates files within a
  // group.
  const std::string hidden = ".skelvane-" + std::to_string(getpid()) + "-" + std::to_string(files_.size()) + "-" +
                             p.filename().string();
  files_.push_back({(p.parent_path() / hidden).string(), path});
  return files_.back().staged;
}

bool StagedFiles::commit(std::string& error) {
  for (File& f : files_) {
    if (std::rename(f.staged.c_str(), f.path.c_str()) != 0) {
      // The reason is taken before discard, whose removals can change errno.
      error = "cannot put '" + f.path + "' in place: " + std::strerror(errno);
      discard();
      return false;
    }
    f.staged.clear();
  }
  return true;
}

std::string StagedFiles::named(std::string message) const {
  for (const File& f : files_) {
    if (f.staged.empty()) continue;
    // The search resumes after the inserted path, so a replacement is not scanned again.
    for (size_t at = message.find(f.staged); at != std::string::npos; at = message.find(f.staged, at + f.path.size()))
      message.replace(at, f.staged.size(), f.path);
  }
  return message;
}

std::vector<std::string> StagedFiles::paths() const {
  std::vector<std::string> out;
  for (const File& f : files_) out.push_back(f.path);
  return out;
}

void StagedFiles::discard() {
  for (File& f : files_) {
    if (!f.staged.empty()) std::remove(f.staged.c_str());
    f.staged.clear();
  }
}

}  // namespace cli
