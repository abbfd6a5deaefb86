#pragma once
// The folder a model file may reach into. A model names its other files
// (buffers, images, material libraries, …) relative to its own folder; any
// name that leads out of it — an absolute path, a URI of another scheme, a
// ".." that climbs above the folder or a symlink whose target lies outside —
// is refused, whatever the format allows, so that an untrusted model cannot
// make its reader take in files of the machine it has no business with.
#include <filesystem>
#include <string>

namespace scene {

class ModelFolder {
 public:
  // The folder of modelPath, as the path names it (a symlinked model file
  // reaches into the folder of its link, where the readers look).
  explicit ModelFolder(const std::string& modelPath);

  // Empty when reference, as the model writes it, names a file inside the
  // folder; else the problem as a phrase that quotes the reference.
  std::string referenceProblem(const std::string& reference) const;

  // The same for a path a reader is about to open, built from the folder and
  // a reference (or the model file's own path, which is always allowed).
  std::string openProblem(const std::string& path) const;

 private:
  std::string pathProblem(const std::filesystem::path& target, const std::string& named) const;

  std::string model_;   // the model file's path as given
  std::string prefix_;  // what the readers put before a reference: the path's folder and '/', or nothing
  std::filesystem::path folder_;       // the folder, canonical
  std::filesystem::path modelTarget_;  // the model file, canonical
};

}  // namespace scene
