/*
 * Hands a file on to DefaultIOSystem only when the model's folder reports no problem with it.
 */
#include "scene/import/confined_io_system.h"

namespace scene {

bool ConfinedIOSystem::allowed(const char* file) const {
  // Turned down without a phrase, so refusal() stays unchanged.
  if (!file) return false;
  const std::string problem = folder_.openProblem(file);
  if (problem.empty()) return true;
  if (refusal_.empty()) refusal_ = problem;
  return false;
}

bool ConfinedIOSystem::Exists(const char* file) const { return allowed(file) && DefaultIOSystem::Exists(file); }

Assimp::IOStream* ConfinedIOSystem::Open(const char* file, const char* mode) {
  return allowed(file) ? DefaultIOSystem::Open(file, mode) : nullptr;
}

}  // namespace scene
