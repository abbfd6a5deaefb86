#pragma once
// Export of deformed meshes: the world-space meshes of nodes at one frame or
// at each frame of a range, as OBJ or PLY files named the way `skelvane
// deform` names them. All files appear or none does.
#include <optional>
#include <string>
#include <vector>

#include "studio/session.h"

namespace studio {

struct FrameExport {
  std::vector<scene::Node*> nodes;
  std::string path;           // .obj or .ply
  int first = 0, last = 0;    // frames, both included
  bool range = false;         // false: one frame (first), named path as it stands
};

// The written paths, in order; empty, with one sentence in error, when nothing
// was written. The interface's time is the same afterwards.
std::vector<std::string> exportFrames(Session& session, const FrameExport& what, std::string& error);

// What an export without a choice takes: the selected node when it shows a
// mesh, else every node bound to a skeleton object.
std::vector<scene::Node*> exportedNodes(Session& session);

}  // namespace studio
