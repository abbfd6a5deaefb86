#pragma once
// Import of a model file (OBJ, FBX, glTF, Collada, BVH, X, 3DS, PLY, …) into a
// scene, read through assimp.
//
// Every node of the file becomes a scene node under its parent; the file's
// root node becomes a node under the scene's root, so one node holds the whole
// import. Local transformations come from the file as they stand (units and
// axes untouched). A node with one mesh holds an editable mesh of it (bind-pose
// vertices, triangles, vertices welded by position); a node with several, or a
// bone with meshes, gets one child node per mesh. Bone objects go to the nodes
// skeleton_roles.h names, dummies to every other node. The file's first
// animation keys the nodes it drives; further animations are not read. Names
// are kept, made unique as unique_names.h says: an unnamed root takes the
// file's name without its extension, other unnamed nodes "Node", unnamed
// meshes "Mesh".
#include <string>

#include "host/interval.h"
#include "scene/scene.h"

namespace scene {

struct ImportResult {
  Node* top = nullptr;  // the node made from the file's root node
  int nodes = 0;        // every node made, mesh children included
  int meshNodes = 0;
  int boneNodes = 0;
  int dummyNodes = 0;
  int animations = 0;  // in the file; only the first is keyed
  std::string animationName;
  Interval animationRange = NEVER;  // first to last key in host ticks; empty without keys
};

// False, with one sentence naming the file and the problem in error, when the
// file cannot be read or holds something this import refuses; the scene is
// then as it was. Before assimp reads the file here, a trial read in a
// separate process (asset_guard.h) must end well: a file on which assimp
// crashes, hangs or runs out of memory is refused.
bool importAsset(const std::string& path, Scene& into, std::string& error, ImportResult* result = nullptr);

// importAsset without the trial read, for the import's fuzz target only: the
// fuzzer needs assimp in its own process, to see its crashes and hangs, and
// thousands of files a second, which a process per file would not allow.
bool importAssetUnguarded(const std::string& path, Scene& into, std::string& error, ImportResult* result = nullptr);

// The sentence of a failed import: Cannot import "path": problem.
std::string importError(const std::string& path, const std::string& problem);

}  // namespace scene
