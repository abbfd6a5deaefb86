#include "scene/asset_import.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>

#include <assimp/Importer.hpp>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "scene/assimp_scene_import.h"
#include "scene/format_precheck.h"

namespace scene {
namespace {

// Triangles welded by position: the host's meshes keep nothing but positions,
// so normals, texture coordinates and colours would only keep vertices apart.
// Points and lines are dropped; the hierarchy is kept as the file has it.
constexpr unsigned READ_STEPS = aiProcess_ValidateDataStructure | aiProcess_Triangulate |
                                aiProcess_RemoveComponent | aiProcess_JoinIdenticalVertices |
                                aiProcess_SortByPType;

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

// Empty when the file is there to be read, else the problem.
std::string fileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  // A missing file is let through here, since fs::status then gives a not-found status that the
  // next test words more plainly.
  if (ec && ec != std::errc::no_such_file_or_directory) return "the file cannot be reached (" + ec.message() + ")";
  if (!fs::exists(st)) return "the file does not exist";
  if (fs::is_directory(st)) return "it is a folder, not a file";
  // Opening a pipe or a device could wait for ever.
  if (!fs::is_regular_file(st)) return "it is not a regular file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "the file cannot be opened";
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return "the size of the file cannot be read";
  if (size == 0) return "the file is empty";
  std::string extension = std::filesystem::path(path).extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return precheckFile(in, size, extension);
}

}  // namespace

std::string importError(const std::string& path, const std::string& problem) {
  // Assimp's texts may run over several lines; the sentence keeps to one.
  std::string p;
  for (char c : problem) {
    const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
    if (!space) p += c;
    else if (!p.empty() && p.back() != ' ') p += ' ';
  }
  while (!p.empty() && (p.back() == '.' || p.back() == ' ')) p.pop_back();
  return "Cannot import \"" + path + "\": " + p + ".";
}

bool importAsset(const std::string& path, Scene& into, std::string& error, ImportResult* result) {
  try {
    if (const std::string problem = fileProblem(path); !problem.empty()) {
      error = importError(path, problem);
      return false;
    }
    Assimp::Importer importer;
    configure(importer);
    const aiScene* read = importer.ReadFile(path, 0);
    if (!read) {
      error = importError(path, assimpProblem(importer));
      return false;
    }
    if (read->mNumMeshes == 0) {
      if (read->mNumAnimations == 0) {
        error = importError(path, "the file holds no meshes and no animation");
        return false;
      }
      // A skeleton with its motion and no skin: assimp validates such a scene
      // only when it is marked incomplete.
      const_cast<aiScene*>(read)->mFlags |= AI_SCENE_FLAGS_INCOMPLETE;
    }
    const aiScene* scene = importer.ApplyPostProcessing(READ_STEPS);
    if (!scene) {
      error = importError(path, assimpProblem(importer));
      return false;
    }
    return importAiScene(*scene, path, into, error, result);
  } catch (const std::bad_alloc&) {
    error = importError(path, "there is not enough memory for it");
    return false;
  }
}

}  // namespace scene
