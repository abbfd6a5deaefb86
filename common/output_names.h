#pragma once
// The names of the files `skelvane deform` and the studio's export write. One
// node at one time goes to OUT as given. A range of frames adds the frame
// number, at least four digits, before the extension: "bent.obj" gives
// "bent_0010.obj". Several nodes add each node's name before that:
// "bent_Arm.obj", "bent_Arm_0010.obj"; in the name, every character but
// letters, digits, '-' and '.' becomes '_'.
#include <optional>
#include <string>

namespace common {

// node empty: no name added; frame none: no number added.
std::string meshOutputPath(const std::string& out, const std::string& node, std::optional<int> frame);

// Whether a path ends in .obj or .ply, in any case.
bool isMeshPath(const std::string& path);

}  // namespace common
