#pragma once
// What `skelvane deform` writes: the nodes, the times and each node's file
// at each time. `skelvane farm check` asks the same of a range, so that the
// files it looks for are named as deform names them.
#include <optional>
#include <string>
#include <vector>

#include "host/types.h"
#include "scene/graph/scene.h"

namespace cli {

struct Sample {
  TimeValue time;
  std::optional<int> frame;  // the number in the file names, for ranges
};

struct DeformOutputs {
  std::vector<scene::Node*> nodes;
  std::vector<Sample> times;
  std::vector<std::vector<std::string>> paths;  // per node, per time
};

// The frames first to last, each numbering its files.
std::vector<Sample> rangeSamples(int first, int last);

// The node named nodeName, or every node bound to a skeleton object when it is
// empty, and their files at times for the output out; the empty string, or
// the message that says why there is nothing to write (no such node, no bound
// node, two nodes to one file).
std::string planOutputs(scene::Scene& s, const std::string& sceneName, const std::string& nodeName,
                        std::vector<Sample> times, const std::string& out, DeformOutputs& plan);

}  // namespace cli
