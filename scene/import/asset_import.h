#pragma once
// Import of a model file (OBJ, FBX, glTF, Collada, BVH, X, 3DS, PLY, …) into a
// scene, read through assimp.
//
// Every node of the file becomes a scene node under its parent; the file's
// root node becomes a node under the scene's root, so one node holds the whole
// import (a skinned mesh whose node would move with the animation gets a node
// of its own beside it, as a skin does not follow the node that holds it). A
// y-up file is turned to stand on z (up_axis.h). A node with one mesh holds an
// editable mesh of it (the file's vertices as assimp reads them, in its
// order, with their normals and texture coordinates); a node with several,
// or a bone with meshes, gets one child node per mesh. Bone objects go to the
// nodes skeleton_roles.h names, dummies to every other node.
//
// Skins: a mesh that the file skins to joints is placed at the bind pose
// (skin_pose.h) and remembers its joints; every joint that leads vertices
// gets its zone, a hidden box under it (joint_zones.h). The bind pose stands
// at frame 0; the keyed animation follows it, moved later by whole frames
// when it would begin before frame 1.
//
// One animation keys the nodes it drives (the first, or the one chosen); a
// node that it leaves alone holds its own transformation, and a joint whose
// bind pose differs from that goes from one to the other between frame 0 and
// the animation's first key. Names are kept, made unique as unique_names.h
// says: an unnamed root takes the file's name without its extension, other
// unnamed nodes "Node", unnamed meshes "Mesh".
#include <optional>
#include <string>
#include <vector>

#include "host/interval.h"
#include "scene/graph/scene.h"
#include "scene/import/assimp_reading.h"

namespace scene {

struct ImportOptions {
  std::optional<char> up;  // the file's up axis, 'y' or 'z'; none: its format's convention
  std::string animation;   // the animation to key, by name or number from 1; empty: the first
  VertexReading vertices = VertexReading::AsRead;
};

struct ImportResult {
  Node* top = nullptr;  // the node made from the file's root node
  int nodes = 0;        // every node made, mesh children and zones included
  int meshNodes = 0;
  int boneNodes = 0;
  int dummyNodes = 0;
  int zoneNodes = 0;
  int skinnedMeshes = 0;
  int animations = 0;  // in the file; one is keyed
  std::string animationName;        // of the keyed one
  Interval animationRange = NEVER;  // its first to last key in the scene's ticks; empty without keys
  // Joints a skin names that the file's hierarchy lacks; their weights are
  // left out of the skin.
  std::vector<std::string> missingJoints;
  // What the import left out, each a phrase (a mesh's normals that are not
  // numbers, say).
  std::vector<std::string> warnings;
  ImportRecord record;
};

// False, with one sentence naming the file and the problem in error, when the
// file cannot be read or holds something this import refuses; the scene is
// then as it was. Before assimp reads the file here, a trial read in a
// separate process (asset_guard.h) must end well: a file on which assimp
// crashes, hangs or runs out of memory is refused. The scene's import record
// becomes this file's.
bool importAsset(const std::string& path, Scene& into, std::string& error, ImportResult* result = nullptr,
                 const ImportOptions& options = {});

// importAsset without the trial read, for the import's fuzz target only: the
// fuzzer needs assimp in its own process, to see its crashes and hangs, and
// thousands of files a second, which a process per file would not allow.
bool importAssetUnguarded(const std::string& path, Scene& into, std::string& error, ImportResult* result = nullptr,
                          const ImportOptions& options = {});

// The sentence of a failed import: Cannot import "path": problem.
std::string importError(const std::string& path, const std::string& problem);

}  // namespace scene
