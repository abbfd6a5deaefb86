#pragma once
// The one way model files are read through assimp: the importer's settings,
// the file's read and the post-processing steps. The import and the
// separate checker program (assetcheck/) both read through here, so the
// checker meets exactly the code paths the import takes afterwards.
#include <string>

struct aiScene;
namespace Assimp {
class Importer;
}

namespace scene {

// How the vertices of the file's meshes come in.
enum class VertexReading {
  // As assimp reads them, in its order, with their normals and first
  // texture coordinates: a baked frame matches the file vertex for vertex.
  AsRead,
  // One vertex per position, normals and texture coordinates dropped: the
  // form of meshes that scene descriptions take from model files.
  WeldedByPosition,
};

// Reads path with importer, set up as the import wants it. The scene is
// owned by importer; null, with the problem as a phrase in problem, when
// assimp refuses the file or the file holds nothing to import.
const aiScene* readWithAssimp(Assimp::Importer& importer, const std::string& path, std::string& problem,
                              VertexReading vertices = VertexReading::AsRead);

}  // namespace scene
