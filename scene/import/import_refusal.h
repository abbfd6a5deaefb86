#pragma once
// How the reading of an assimp scene refuses it: a phrase saying what in the
// file is wrong, thrown and caught by the import, which words the sentence.
#include <assimp/types.h>

#include <cstring>
#include <string>
#include <utility>

namespace scene {

struct ImportRefusal {
  std::string problem;
};

[[noreturn]] inline void refuse(std::string problem) { throw ImportRefusal{std::move(problem)}; }

inline std::string text(const aiString& s) {
  return std::string(s.data, s.length < MAXLEN ? s.length : strnlen(s.data, MAXLEN));
}

inline std::string count(unsigned long long n) { return std::to_string(n); }

}  // namespace scene
