/*
 * Checks the request, then steps through the frames and, within each, the nodes, staging one mesh
 * file per pair. Nothing is committed until every mesh has been staged, so an error part way
 * leaves no partial set.
 */
#include "studio/frame_export.h"

#include "common/output_names.h"
#include "common/skeleton_access.h"
#include "common/staged_files.h"
#include "scene/files/mesh_export.h"
#include "scene/files/one_line.h"
#include "scene/graph/world_mesh.h"

namespace studio {

std::vector<std::string> exportFrames(Session& session, const FrameExport& what, std::string& error) {
  if (what.nodes.empty()) {
    error = "there is no mesh to export: select a mesh or bind one to a skeleton object";
    return {};
  }
  if (!common::isMeshPath(what.path)) {
    error = scene::quote(what.path) + " ends neither in .obj nor in .ply";
    return {};
  }
  if (what.range && what.last < what.first) {
    error = "the last frame comes before the first";
    return {};
  }
  StudioInterface& core = session.core();
  const TimeValue before = core.GetTime();
  common::StagedFiles out;
  // Without a range, last is ignored: first 12 gives a single pass at frame 12.
  const int last = what.range ? what.last : what.first;
  for (int f = what.first; f <= last && error.empty(); ++f) {
    const TimeValue t = f * TICKS_PER_FRAME;
    core.SetTime(t, false);
    for (scene::Node* n : what.nodes) {
      const std::string tag = what.nodes.size() > 1 ? n->GetName() : "";
      const std::string path =
          common::meshOutputPath(what.path, tag, what.range ? std::optional<int>(f) : std::nullopt);
      const Mesh mesh = scene::worldMesh(n, t);
      if (mesh.getNumVerts() == 0 && mesh.getNumFaces() == 0) {
        error = "node " + scene::quote(n->GetName()) + " has no triangle mesh at frame " + std::to_string(f) +
                "; nothing was written";
        // This leaves only the node loop; the error text then ends the frame loop through its
        // condition.
        break;
      }
      if (const scene::Status written = scene::writeMeshFile(out.stage(path), mesh); !written) {
        error = out.named(written.error());
        break;
      }
    }
  }
  // Errors inside the loops also arrive here, so the time is put back before either outcome.
  core.SetTime(before, false);
  // A set error skips the commit altogether.
  if (!error.empty() || !out.commit(error)) return {};
  return out.paths();
}

std::vector<scene::Node*> exportedNodes(Session& session) {
  if (scene::Node* n = session.selected()) {
    const Mesh mesh = scene::worldMesh(n, session.core().GetTime());
    // Faces are required here, whereas exportFrames also accepts a mesh of vertices alone.
    if (mesh.getNumFaces() > 0) return {n};
  }
  return common::boundNodes(session.scene());
}

}  // namespace studio
