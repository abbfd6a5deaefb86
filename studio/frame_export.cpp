/*
 * Writes the world-space meshes of the chosen nodes, one file per node and frame, and picks the
 * default nodes for an export. exportFrames checks the request, steps the scene through the frames
 * and stages each file, and commits them together once the loop has ended without an error. The
 * error string steers the flow: as soon as it holds text, both loops end and nothing is committed.
 */
#include "studio/frame_export.h"

#include "cli/output_names.h"
#include "cli/skeleton_access.h"
#include "cli/staged_files.h"
#include "scene/mesh_export.h"
#include "scene/world_mesh.h"

namespace studio {

std::vector<std::string> exportFrames(Session& session, const FrameExport& what, std::string& error) {
  if (what.nodes.empty()) {
    error = "there is no mesh to export: select a mesh or bind one to a skeleton object";
    return {};
  }
  if (!cli::isMeshPath(what.path)) {
    error = "'" + what.path + "' ends neither in .obj nor in .ply";
    return {};
  }
  if (what.range && what.last < what.first) {
    error = "the last frame comes before the first";
    return {};
  }
  StudioInterface& core = session.core();
  const TimeValue before = core.GetTime();
  cli::StagedFiles out;
  const int last = what.range ? what.last : what.first;
  // The breaks below leave only the node loop; the test of error ends this one. Frames 3 to 5 with
  // two nodes stage six files before the commit.
  for (int f = what.first; f <= last && error.empty(); ++f) {
    const TimeValue t = f * TICKS_PER_FRAME;
    core.SetTime(t, false);
    for (scene::Node* n : what.nodes) {
      // With a single node the tag stays empty, so its name plays no part in the file name.
      const std::string tag = what.nodes.size() > 1 ? n->GetName() : "";
      const std::string path =
          cli::meshOutputPath(what.path, tag, what.range ? std::optional<int>(f) : std::nullopt);
      const Mesh mesh = scene::worldMesh(n, t);
      if (mesh.getNumVerts() == 0 && mesh.getNumFaces() == 0) {
        error = "node '" + std::string(n->GetName()) + "' has no triangle mesh at frame " + std::to_string(f) +
                "; nothing was written";
        break;
      }
      if (!scene::writeMeshFile(out.stage(path), mesh, error)) {
        error = out.named(error);
        break;
      }
    }
  }
  // Comes before both returns, so the time is put back after a failure too.
  core.SetTime(before, false);
  if (!error.empty() || !out.commit(error)) return {};
  return out.paths();
}

std::vector<scene::Node*> exportedNodes(Session& session) {
  if (scene::Node* n = session.selected()) {
    const Mesh mesh = scene::worldMesh(n, session.core().GetTime());
    // A selected node without faces does not count as a choice, and the bound nodes are taken
    // instead. That list may be empty, which exportFrames reports as an error.
    if (mesh.getNumFaces() > 0) return {n};
  }
  return cli::boundNodes(session.scene());
}

}  // namespace studio
