#include "common/staged_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "scene/files/atomic_file.h"

namespace common {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string hiddenName(const std::string& path, size_t index, const char* role) {
  const std::filesystem::path p(path);
  const std::string hidden = ".skelvane-" + std::to_string(getpid()) + "-" + std::to_string(index) + role +
                             p.filename().string();
  return (p.parent_path() / hidden).string();
}

}  // namespace

StagedFiles::~StagedFiles() { discard(); }

std::string StagedFiles::stage(const std::string& path) {
  files_.push_back({hiddenName(path, files_.size(), "-"), path, {}});
  return files_.back().staged;
}

// A second link keeps what is at f.path while the staged file takes its
// name; where the file system has no links, a copy does. The empty string,
// or why neither could be made.
std::string StagedFiles::keepPrevious(File& f, size_t index) {
  if (!exists(f.path)) return {};
  const std::string previous = hiddenName(f.path, index, "-previous-");
  if (link(f.path.c_str(), previous.c_str()) != 0) {
    std::error_code ec;
    if (!std::filesystem::copy_file(f.path, previous, std::filesystem::copy_options::overwrite_existing, ec)) {
      std::remove(previous.c_str());
      return "cannot keep the previous '" + f.path + "' while replacing it: " + ec.message();
    }
  }
  f.previous = previous;
  return {};
}

// Undoes the first placed renames: each path gets back what it held, or
// goes if it held nothing. The empty string, or which could not be put back
// and where their previous contents are.
std::string StagedFiles::restore(size_t placed) {
  std::string lost;
  for (size_t i = 0; i < placed; ++i) {
    File& f = files_[i];
    const bool back = f.previous.empty() ? std::remove(f.path.c_str()) == 0 || errno == ENOENT
                                         : std::rename(f.previous.c_str(), f.path.c_str()) == 0;
    if (back) {
      f.previous.clear();
      continue;
    }
    lost += "; '" + f.path + "' cannot be put back: " + std::strerror(errno);
    if (!f.previous.empty()) lost += ", its previous contents are in '" + f.previous + "'";
    f.previous.clear();  // kept on the disk for the user
  }
  return lost;
}

bool StagedFiles::commit(std::string& error) {
  for (size_t i = 0; i < files_.size(); ++i) {
    error = keepPrevious(files_[i], i);
    if (!error.empty()) {
      error += "; " + groupNote();
      discard();
      return false;
    }
  }
  for (size_t i = 0; i < files_.size(); ++i) {
    File& f = files_[i];
    if (std::rename(f.staged.c_str(), f.path.c_str()) == 0) {
      f.staged.clear();
      continue;
    }
    error = "cannot put '" + f.path + "' in place: " + std::strerror(errno);
    const std::string lost = restore(i);
    error += lost.empty() ? "; " + groupNote() : lost;
    discard();
    return false;
  }
  discard();
  return true;
}

std::string StagedFiles::groupNote() const {
  bool anyBefore = false;
  for (const File& f : files_) anyBefore = anyBefore || exists(f.path);
  if (files_.size() == 1) return scene::previousFileNote(files_[0].path);
  return anyBefore ? "no file of the group was made and the previous ones are kept as they were"
                   : "no file of the group was made";
}

std::string StagedFiles::named(std::string message) const {
  for (const File& f : files_) {
    if (f.staged.empty() || message.find(f.staged) == std::string::npos) continue;
    replaceAll(message, f.staged, f.path);
    // The writer saw only the staged name, where nothing was before.
    replaceAll(message, scene::NO_FILE_MADE, groupNote());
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
    if (!f.previous.empty()) std::remove(f.previous.c_str());
    f.staged.clear();
    f.previous.clear();
  }
}

}  // namespace common
