#pragma once
// A group of output files that appear together or not at all: each is first
// written under a hidden name in its own folder (keeping its extension, which
// the writers go by) and only renamed into place once every one was written.
// Files not committed are removed when the group goes; a commit that fails
// part-way puts back what the files it had already placed replaced.
#include <string>
#include <vector>

namespace common {

class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();

  // The path to write the file meant for path to.
  std::string stage(const std::string& path);
  // Renames every staged file into place, in staging order; false with the
  // reason in error when one cannot be, and then the group's paths are as
  // they were before and the staged files are removed.
  bool commit(std::string& error);
  // A writer's message about a staged file, naming the final path instead
  // and telling what became of the files the group would have replaced.
  std::string named(std::string message) const;
  // The final paths, in staging order.
  std::vector<std::string> paths() const;

 private:
  struct File {
    std::string staged;
    std::string path;
    std::string previous;  // during a commit: a second name for what was at path
  };
  std::string groupNote() const;
  std::string keepPrevious(File& f, size_t index);
  std::string restore(size_t placed);
  void discard();

  std::vector<File> files_;
};

}  // namespace common
