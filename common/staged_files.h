#pragma once
// A group of output files that appear together or not at all, in one folder.
// The group begins with its journal (scene/files/group_journal.h), whose lock
// it holds until it is done; each file is first written under a hidden name
// beside its final one (keeping its extension, which the writers go by) and
// only renamed into place once every one was written. The commit takes the
// turns of the final names (scene/files/write_lock.h), tidies the folder,
// writes the list of names to the journal and then renames, so that a kill at
// any moment leaves a group that the next write into the folder completes.
// Files not committed are removed when the group goes; a commit that fails
// part-way puts back what the files it had already placed replaced.
#include <string>
#include <vector>

#include "scene/files/group_journal.h"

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
    std::string name;      // in the group's folder
    std::string previous;  // during a commit: a second name for what was at path
  };
  void begin(const std::string& folder);
  std::string groupNote() const;
  std::string keepPrevious(File& f);
  scene::GroupJournal listing(scene::GroupJournal::State state) const;
  bool writeJournal(const scene::GroupJournal& journal, std::string& error);
  std::string putBack();
  void discard();

  std::string folder_;
  std::string tag_ = "XXXXXX";  // the journal's, when it could be made
  std::string journal_;
  int journalFd_ = -1;    // holds the group's lock while it lasts
  std::string problem_;   // why the group cannot be put in place, found while staging
  std::vector<File> files_;
};

}  // namespace common
