#pragma once
// The second half of an import: nodes, objects and keys made from a scene
// assimp has read. Everything is read and checked before the first node is
// made, so a refused scene leaves no trace.
#include <assimp/scene.h>

#include <string>

#include "scene/import/asset_import.h"

namespace scene {

// Limits on what one file may hold, checked before anything is allocated.
constexpr unsigned MAX_IMPORT_NODES = 1000000;
constexpr unsigned MAX_IMPORT_MESHES = 1000000;
constexpr unsigned MAX_MESH_VERTICES = 50000000;
constexpr unsigned MAX_MESH_FACES = 100000000;
constexpr unsigned long long MAX_IMPORT_VERTICES = 200000000;  // over every mesh node

// Builds source under into's root as asset_import.h describes. path names the
// file in the error sentence and tells its format; its name without the
// extension names an unnamed root node.
bool importAiScene(const aiScene& source, const std::string& path, Scene& into, std::string& error,
                   ImportResult* result = nullptr, const ImportOptions& options = {});

}  // namespace scene
