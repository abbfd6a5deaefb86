#pragma once
// A group of output files that appear together or not at all: each is first
// written under a hidden name in its own folder (keeping its extension, which
// the writers go by) and only renamed into place once every one was written.
// Files not committed are removed when the group goes.
#include <string>
#include <vector>

namespace cli {

class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();

  // The path to write the file meant for path to.
  std::string stage(const std::string& path);
  // Renames every staged file into place, in staging order; false with the
  // reason in error when one cannot be, and the rest are removed.
  bool commit(std::string& error);
  // A writer's message about a staged file, naming the final path instead.
  std::string named(std::string message) const;
  // The final paths, in staging order.
  std::vector<std::string> paths() const;

 private:
  struct File {
    std::string staged;
    std::string path;
  };
  void discard();

  std::vector<File> files_;
};

}  // namespace cli
