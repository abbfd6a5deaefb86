/*
 * Picks a file's up axis from its lower-cased extension, reading the scene's metadata only for
 * FBX.
 */
#include "scene/import/up_axis.h"

#include <assimp/scene.h>

#include <cctype>
#include <filesystem>
#include <string_view>

namespace scene {
namespace {

constexpr std::string_view Y_UP[] = {".gltf", ".glb", ".dae", ".x", ".bvh", ".obj", ".ms3d", ".b3d"};

// FBX's UpAxis setting: 0 x, 1 y, 2 z.
char fbxUp(const aiScene& scene) {
  // Keeps this value when the metadata or its key is missing.
  int32_t axis = 1;
  if (scene.mMetaData && scene.mMetaData->Get("UpAxis", axis) && axis == 2) return 'z';
  return 'y';
}

}  // namespace

char conventionalUp(const std::string& path, const aiScene& scene) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The inner cast is needed because tolower is undefined for negative values other than EOF.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".fbx") return fbxUp(scene);
  for (std::string_view y : Y_UP)
    if (ext == y) return 'y';
  return 'z';
}

}  // namespace scene
