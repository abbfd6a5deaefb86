/*
 * Gathers the blend weights of one skeleton object with the mesh and bones they refer to.
 * readSkinWeights reads the object's settings as JSON, evaluates the bound mesh at the master time
 * found there, and passes its points to deformationWeights, which reports back through collect.
 * The shares must be sized before that call, because collect indexes them by vertex. out is filled
 * along the way, so a failure can leave it partly written.
 */
#include "cli/skin_weights.h"

#include <utility>

#include "cli/context.h"
#include "common/skeleton_access.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json.h"
#include "scene/files/scene_json_skeleton.h"
#include "scene/graph/world_mesh.h"

namespace cli {
namespace {

struct Collect {
  std::vector<std::vector<BoneShare>>* shares;
};

// Divides each weight by the vertex's total, so 1 and 3 become 0.25 and 0.75. With a count of 0
// nothing is divided and the vertex's list stays empty.
void collect(void* context, int vertex, const int* bones, const float* weights, int count) {
  auto& shares = (*static_cast<Collect*>(context)->shares)[size_t(vertex)];
  double total = 0;
  for (int k = 0; k < count; ++k) total += weights[k];
  shares.reserve(size_t(count));
  for (int k = 0; k < count; ++k) shares.push_back({bones[k], float(double(weights[k]) / total)});
}

}  // namespace

bool readSkinWeights(Context& ctx, scene::Node* warp, SkinWeights& out, std::string& error) {
  Object* obj = warp ? warp->GetObjectRef() : nullptr;
  if (!scene::json_form::isSkeleton(obj)) {
    error = "the node " + scene::quote(warp ? warp->GetName() : "") + " holds no skeleton object";
    return false;
  }
  const SkelvaneAutomation* automation = common::skeletonAutomation(ctx.plugins(), error);
  if (!automation) return false;
  nlohmann::json described;
  try {
    described = scene::json_form::skeletonValue(obj, ctx.scene(), "object");
  } catch (const scene::SceneJsonError& e) {
    error = "the skeleton object " + scene::quote(warp->GetName()) + " cannot be read: " + e.what();
    return false;
  }
  out.warp = warp->GetName();
  out.boundNode = described.at("boundNode").get<std::string>();
  // The master frame is read as a double, so the product is rounded to the nearest whole tick.
  out.masterTime = static_cast<TimeValue>(std::llround(described.at("params").at("masterFrame").get<double>() *
                                                       TICKS_PER_FRAME));
  out.minWidth = described.at("params").at("minWidth").get<float>();
  for (const auto& b : described.at("bones")) out.bones.push_back(b.is_string() ? b.get<std::string>() : "");
  scene::Node* bound = out.boundNode.empty() ? nullptr : ctx.scene().findNode(out.boundNode);
  if (!bound) {
    error = "the skeleton object " + scene::quote(out.warp) + " has " +
            (out.boundNode.empty() ? "no bound node"
                                   : "the bound node " + scene::quote(out.boundNode) + ", which is not in the scene");
    return false;
  }
  // The core is moved to the master time before the mesh is evaluated, and it stays there on
  // return.
  ctx.core().SetTime(out.masterTime, false);
  out.mesh = scene::worldMeshBeforeWarps(bound, out.masterTime);
  const int n = out.mesh.getNumVerts();
  out.shares.assign(size_t(n), {});
  Collect c{&out.shares};
  const auto* points = reinterpret_cast<const float*>(std::as_const(out.mesh.verts).data());
  if (!automation->deformationWeights(obj, points, n, collect, &c)) {
    error = "the skeleton object " + scene::quote(out.warp) + " cannot weigh the " + std::to_string(n) +
            " vertices of " + scene::quote(out.boundNode) + " (out of memory)";
    return false;
  }
  // The exclusion sets in force: a record of the mesh's vertex count.
  out.excluded.assign(out.bones.size(), {});
  for (const auto& e : described.at("influence")) {
    // A record for another vertex count is skipped, since its vertex numbers belong to a different
    // mesh.
    if (e.at("vertexCount").get<int64_t>() != n) continue;
    const std::string name = e.at("bone").get<std::string>();
    // The search goes on after a match, so a name that fills several slots gives its exclusions to
    // each of them.
    for (size_t b = 0; b < out.bones.size(); ++b)
      if (out.bones[b] == name && !name.empty())
        for (const auto& v : e.at("excluded")) out.excluded[b].push_back(v.get<int>());
  }
  return true;
}

}  // namespace cli
