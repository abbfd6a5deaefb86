#pragma once
// A skeleton object's weights as a file: JSON or CSV, as docs/weights.md
// describes them.
#include <string>

#include "cli/skin_weights.h"

namespace cli {

std::string weightsJson(const SkinWeights& w);
// One row per vertex and bone that weighs it or excludes it.
std::string weightsCsv(const SkinWeights& w);

}  // namespace cli
