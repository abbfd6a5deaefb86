#include "scene/import/assimp_reading.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "scene/import/collada_text.h"
#include "scene/import/confined_io_system.h"

namespace scene {
namespace {

// Triangles; points and lines are dropped; the hierarchy is kept as the file
// has it.
constexpr unsigned READ_STEPS = aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_SortByPType;
// The host's meshes of a description keep nothing but positions, so normals,
// texture coordinates and colours would only keep vertices apart.
constexpr unsigned WELD_STEPS = aiProcess_RemoveComponent | aiProcess_JoinIdenticalVertices;

// A Collada file is read whole to be given to assimp without the spaces its
// reader trips over; a larger one is left to assimp's own read of the file.
constexpr uintmax_t MAX_COLLADA_TEXT = uintmax_t(1) << 30;

void configure(Assimp::Importer& importer) {
  importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, aiComponent_NORMALS | aiComponent_TANGENTS_AND_BITANGENTS |
                                                          aiComponent_COLORS | aiComponent_TEXCOORDS);
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  // A motion file's skeleton stays bones, without a stand-in mesh drawn around them.
  importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
  // Pivots folded into the nodes' own transformations, not extra helper nodes.
  importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
}

std::string assimpProblem(const Assimp::Importer& importer) {
  const char* text = importer.GetErrorString();
  return text && *text ? text : "the file cannot be read";
}

bool isCollada(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dae";
}

// The Collada text with the spaces removed, when it has any.
std::optional<std::string> colladaText(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > MAX_COLLADA_TEXT) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return trimmedColladaText(text);
}

const aiScene* readFile(Assimp::Importer& importer, const std::string& path) {
  if (isCollada(path)) {
    if (const std::optional<std::string> text = colladaText(path))
      return importer.ReadFileFromMemory(text->data(), text->size(), 0, "dae");
  }
  return importer.ReadFile(path, 0);
}

}  // namespace

const aiScene* readWithAssimp(Assimp::Importer& importer, const std::string& path, std::string& problem,
                              VertexReading vertices) {
  configure(importer);
  // The importer owns the file access it is given.
  auto* files = new ConfinedIOSystem(path);
  importer.SetIOHandler(files);
  const aiScene* read = readFile(importer, path);
  if (!files->refusal().empty()) {
    problem = files->refusal();
    return nullptr;
  }
  if (!read) {
    problem = assimpProblem(importer);
    return nullptr;
  }
  if (read->mNumMeshes == 0) {
    if (read->mNumAnimations == 0) {
      problem = "the file holds no meshes and no animation";
      return nullptr;
    }
    // A skeleton with its motion and no skin: assimp validates such a scene
    // only when it is marked incomplete.
    const_cast<aiScene*>(read)->mFlags |= AI_SCENE_FLAGS_INCOMPLETE;
  }
  const unsigned steps = READ_STEPS | (vertices == VertexReading::WeldedByPosition ? WELD_STEPS : 0u);
  const aiScene* scene = importer.ApplyPostProcessing(steps);
  if (!scene) problem = assimpProblem(importer);
  return scene;
}

}  // namespace scene
