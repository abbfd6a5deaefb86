/*
 * Works out which files a deformation writes before any of them is computed. planOutputs picks the
 * nodes, then gives each node and sample a path, and stops at the first path that two nodes would
 * share.
 */
#include "cli/deform_outputs.h"

#include <map>

#include "common/output_names.h"
#include "common/skeleton_access.h"
#include "scene/files/one_line.h"

namespace cli {

std::vector<Sample> rangeSamples(int first, int last) {
  std::vector<Sample> all;
  for (int f = first; f <= last; ++f) all.push_back({f * TICKS_PER_FRAME, f});
  return all;
}

// The plan may be partly filled when a message is returned, so it is usable only after an empty
// string.
std::string planOutputs(scene::Scene& s, const std::string& sceneName, const std::string& nodeName,
                        std::vector<Sample> times, const std::string& out, DeformOutputs& plan) {
  const std::string where = "scene " + scene::quote(sceneName);
  plan = {};
  if (!nodeName.empty()) {
    scene::Node* n = s.findNode(nodeName);
    if (!n || n == s.root()) return where + " has no node " + scene::quote(nodeName);
    plan.nodes.push_back(n);
  } else {
    plan.nodes = common::boundNodes(s);
    if (plan.nodes.empty()) return where + " has no node bound to a skeleton object; name one with --node";
  }
  // The files' names, checked for clashes before anything is evaluated.
  std::map<std::string, std::string> owners;
  plan.paths.resize(plan.nodes.size());
  for (size_t k = 0; k < plan.nodes.size(); ++k) {
    const std::string name = plan.nodes[k]->GetName();
    // A single node leaves the tag empty; with several, each name goes into its paths to keep them
    // apart.
    const std::string tag = plan.nodes.size() > 1 ? name : "";
    for (const Sample& t : times) {
      const std::string path = common::meshOutputPath(out, tag, t.frame);
      const auto [it, fresh] = owners.emplace(path, name);
      if (!fresh)
        return where + ": the nodes " + scene::quote(it->second) + " and " + scene::quote(name) +
               " would both be written to " + scene::quote(path);
      plan.paths[k].push_back(path);
    }
  }
  // Moved only now, because the loop above still reads times.
  plan.times = std::move(times);
  return {};
}

}  // namespace cli
