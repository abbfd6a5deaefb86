#include "scene/assimp_reading.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>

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

}  // namespace

const aiScene* readWithAssimp(Assimp::Importer& importer, const std::string& path, std::string& problem) {
  configure(importer);
  const aiScene* read = importer.ReadFile(path, 0);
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
  const aiScene* scene = importer.ApplyPostProcessing(READ_STEPS);
  if (!scene) problem = assimpProblem(importer);
  return scene;
}

}  // namespace scene
