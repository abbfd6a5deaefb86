#pragma once
// The file access assimp's readers get: DefaultIOSystem, except that a file
// outside the model's folder (model_folder.h) is neither found nor opened.
// The first such file is kept, so that the import can refuse the model even
// where the reader would have gone on without it.
#include <assimp/DefaultIOSystem.h>

#include <string>

#include "scene/import/model_folder.h"

namespace scene {

class ConfinedIOSystem : public Assimp::DefaultIOSystem {
 public:
  explicit ConfinedIOSystem(const std::string& modelPath) : folder_(modelPath) {}

  bool Exists(const char* file) const override;
  Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;

  // The first file refused, as a phrase for importError; empty when none was.
  const std::string& refusal() const { return refusal_; }

 private:
  bool allowed(const char* file) const;

  ModelFolder folder_;
  // Exists is const in assimp's interface, and a refusal found there counts too.
  mutable std::string refusal_;
};

}  // namespace scene
