#pragma once
// A skinned character as a glTF 2.0 file: each skin's mesh a node at the
// scene's top, its joints side by side under one skeleton root, their poses
// over the sampled frames one linear animation, and each vertex's joints and
// weights in as many JOINTS_n / WEIGHTS_n sets as it needs.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/skinned_character.h"

namespace cli {

// The bytes of the file: binary glTF (.glb) when binary, else glTF JSON with
// the buffer inside it. Empty, with the problem as a phrase in problem, when
// the character cannot be written (a skin of more than 65535 joints).
std::vector<uint8_t> gltfBytes(const SkinnedCharacter& c, bool binary, std::string& problem);

}  // namespace cli
