#pragma once
// The end of a farm bake: whether every file of the range is there, and the
// manifest that lists them (frame, node, name, size, SHA-256) once they all are.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/deform_outputs.h"
#include "cli/frame_range.h"

namespace cli {

struct BakedFile {
  int frame = 0;
  std::string node;
  std::string path;
  uintmax_t size = 0;
  std::string sha256;
};

struct BakeCheck {
  std::vector<int> missing;  // frames with at least one node's file absent
  std::vector<BakedFile> files;
  std::string error;  // a file that is there but cannot be read
};

// Looks for every file of plan, whose times are the frames of a range.
BakeCheck checkBake(const DeformOutputs& plan);

// "3, 7 to 9 and 12".
std::string frameList(const std::vector<int>& frames);

// Where the manifest of a bake to out goes: "DIR/STEM.manifest.json".
std::string manifestPath(const std::string& out);
// The manifest as JSON text.
std::string manifestText(const std::string& scenePath, const FrameRange& range, const std::vector<BakedFile>& files);

}  // namespace cli
