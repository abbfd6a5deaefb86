// `skelvane export`: the bound meshes of skeleton objects as one skinned glTF
// 2.0 character with Skelvane's weights and the bones' motion over a range.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <span>

#include "cli/commands.h"
#include "cli/file_extension.h"
#include "cli/frame_range.h"
#include "cli/gltf_character.h"
#include "cli/skinned_character.h"
#include "common/file_names.h"
#include "scene/files/atomic_file.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json_skeleton.h"
#include "scene/graph/world_mesh.h"

namespace cli {
namespace {

// Collects the skeleton nodes to export, builds one character from them over a range of frames and
// writes it as a single glTF file. When a limit on influences is lower than what the character
// uses, the weights are cut first and the result is compared with the real deformation at every
// exported frame. That comparison needs the scene still open and the character already cut, so it
// stands between cutting and writing.
struct ExportOptions {
  std::string scene, out, warp, frames;
  // 0 means that no limit was given; the option itself accepts 1 to 1000.
  int maxInfluences = 0;
  CLI::Option* framesOption = nullptr;
};

// Every node holding a skeleton object, or the one named.
bool chooseWarps(Context& ctx, const ExportOptions& o, const std::string& where, std::vector<scene::Node*>& warps) {
  if (!o.warp.empty()) {
    scene::Node* n = ctx.scene().findNode(o.warp);
    // The root is treated as an unknown name, as it is no node to export.
    if (!n || n == ctx.scene().root()) {
      std::cerr << where << " has no node " << scene::quote(o.warp) << "\n";
      return false;
    }
    warps.push_back(n);
    return true;
  }
  for (scene::Node* n : ctx.scene().nodes())
    if (scene::json_form::isSkeleton(n->GetObjectRef())) warps.push_back(n);
  if (warps.empty()) std::cerr << where << " has no skeleton object to export\n";
  return !warps.empty();
}

// The largest and the mean distance, over every vertex and frame, between
// the deformation and the weights the file keeps.
struct Cost {
  // size is the largest bounding-box diagonal among the skins' meshes, against which the two
  // distances are printed as percentages.
  double largest = 0, mean = 0, size = 0;
};

// Plays the character as a glTF player would, moving each vertex by its weighted joints, and
// measures how far it lands from worldMesh at the same frame. It leaves the scene at the last
// frame evaluated.
Cost influenceCost(Context& ctx, const SkinnedCharacter& c) {
  Cost cost;
  double sum = 0;
  size_t count = 0;
  for (const CharacterSkin& s : c.skins) {
    const Box3 box = s.mesh.getBoundingBox();
    cost.size = std::max(cost.size, double((box.pmax - box.pmin).Length()));
    scene::Node* bound = ctx.scene().findNode(s.meshName);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      const TimeValue t = c.frames[f] * TICKS_PER_FRAME;
      ctx.core().SetTime(t, false);
      const Mesh full = scene::worldMesh(bound, t);
      // Vertices are compared by index, and the second bound keeps the lookup inside the evaluated
      // mesh should it have fewer of them.
      for (size_t v = 0; v < s.influences.size() && v < full.verts.size(); ++v) {
        const Point3& p = s.mesh.verts[v];
        std::array<double, 3> q{0, 0, 0};
        for (const Influence& i : s.influences[v]) {
          // An influence counts joints within its skin, and s.joints maps that to the character's
          // list: with s.joints {4, 5, 9}, joint 2 uses c.joints[9] but s.master[2].
          const CharacterJoint& j = c.joints[size_t(s.joints[size_t(i.joint)])];
          const std::array<double, 3> moved =
              j.frames.empty() ? std::array<double, 3>{p.x, p.y, p.z}
                               : boneMotion(s.master[size_t(i.joint)], j.frames[f], {p.x, p.y, p.z});
          // Adds up the moved positions by weight; weights of 0.75 and 0.25 put the vertex a
          // quarter of the way from the first joint's result to the second's.
          for (int k = 0; k < 3; ++k) q[k] += i.weight * moved[k];
        }
        const double d = std::sqrt(std::pow(q[0] - full.verts[v].x, 2) + std::pow(q[1] - full.verts[v].y, 2) +
                                   std::pow(q[2] - full.verts[v].z, 2));
        cost.largest = std::max(cost.largest, d);
        sum += d;
        // Counts one per vertex and frame, so 100 vertices over 10 frames add 1000 distances to
        // the mean.
        ++count;
      }
    }
  }
  // With no skins, frames or vertices nothing was counted, and the mean is 0 instead of a division
  // by zero.
  cost.mean = count ? sum / double(count) : 0;
  return cost;
}

// Gives the longest influence list of any vertex, or 0 for a character without vertices.
size_t mostInfluences(const SkinnedCharacter& c) {
  size_t most = 0;
  for (const CharacterSkin& s : c.skins)
    for (const auto& list : s.influences) most = std::max(most, list.size());
  return most;
}

int runExport(Context& ctx, const ExportOptions& o) {
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::string where = "scene " + scene::quote(o.scene);
  std::vector<scene::Node*> warps;
  if (!chooseWarps(ctx, o, where, warps)) return EXIT_BAD_DATA;
  // Frame 0 alone is exported when neither --frames nor the scene's keys give a range.
  FrameRange range{0, 0};
  if (o.framesOption->count()) {
    // Safe to dereference because the option's validator has run on the same text.
    range = *parseRange(o.frames);
    if (const std::string w = outsideKeysWarning(ctx.scene(), o.scene, range); !w.empty()) std::cerr << w << "\n";
  } else if (const auto keyed = keyedFrames(ctx.scene())) {
    range = *keyed;
  }
  SkinnedCharacter c;
  std::string error;
  if (!buildCharacter(ctx, warps, range.first, range.last, c, error)) {
    std::cerr << where << ": " << error << "\n";
    return EXIT_BAD_DATA;
  }
  // Taken before any cutting, since both the test below and the printed summary need the original
  // number.
  const size_t most = mostInfluences(c);
  std::optional<Cost> cost;
  // With 6 influences at most, a limit of 4 cuts and is measured; a limit of 6 or 8 changes
  // nothing, and cost stays empty.
  if (o.maxInfluences > 0 && size_t(o.maxInfluences) < most) {
    for (CharacterSkin& s : c.skins) keepLargestInfluences(s, o.maxInfluences);
    cost = influenceCost(ctx, c);
  }
  // The extension is compared in lower case, so OUT.GLB is written as binary too; .gltf gives the
  // text form.
  const std::vector<uint8_t> bytes = gltfBytes(c, common::lowerExtension(o.out) == ".glb", error);
  if (bytes.empty()) {
    std::cerr << where << ": " << error << "\n";
    return EXIT_BAD_DATA;
  }
  // One file needs no staging group, so it goes straight to its final name through the atomic
  // write.
  if (const std::string failure = scene::writeFileAtomically(o.out, std::span(bytes.data(), bytes.size()));
      !failure.empty()) {
    std::cerr << "Cannot write \"" << o.out << "\": " << failure << ".\n";
    return EXIT_BAD_DATA;
  }
  std::printf("wrote %s: %zu skinned %s, %zu joints, frames %d to %d, up to %zu influences a vertex\n",
              o.out.c_str(), c.skins.size(), c.skins.size() == 1 ? "mesh" : "meshes", c.joints.size(), range.first,
              range.last, cost ? size_t(o.maxInfluences) : most);
  // A largest distance of 0.5 on a mesh of size 200 prints as 0.25 %; a size of 0 prints 0 rather
  // than dividing by it.
  if (cost)
    std::printf("keeping %d influences of up to %zu moves vertices from the deformation by %.6g at most and %.6g "
                "on average (%.3g %% and %.3g %% of the mesh's size)\n",
                o.maxInfluences, most, cost->largest, cost->mean, cost->size > 0 ? 100 * cost->largest / cost->size : 0,
                cost->size > 0 ? 100 * cost->mean / cost->size : 0);
  return EXIT_OK;
}

}  // namespace

void addExportCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<ExportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "export", "Write skeleton objects' bound meshes as a skinned glTF 2.0 character with Skelvane's weights.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_option("-o,--output", o->out, "glTF file: binary (.glb) or text with its buffer inside (.gltf)")
      ->required()
      ->check(endsInEither(".glb", ".gltf", "FILE.glb|FILE.gltf"));
  cmd->add_option("--warp", o->warp, "Node of the skeleton object to export (default: every one)");
  o->framesOption = cmd->add_option("--frames", o->frames, "Frames A to B of the animation (default: the keys' range)")
                        ->type_name("A-B")
                        ->check(CLI::Validator([](std::string& v) { return rangeProblem(v); }, "A-B"));
  // The range starts at 1, which keeps 0 free to mean that the option was not used.
  cmd->add_option("--max-influences", o->maxInfluences,
                  "Keep each vertex's K largest weights, scaled to add up to 1 (4 is what most players take), and "
                  "print what that costs against the deformation")
      ->type_name("K")
      ->check(CLI::Range(1, 1000));
  cmd->footer(
      "Each skeleton object's bound mesh, at its master frame in world space, becomes a skinned mesh with one "
      "joint per bone carrying the bone's frame (its half-extents as the joint's scale) side by side under one "
      "skeleton root, and the inverse of that at the master frame as its bind matrix, so that a player moves "
      "every vertex as the deformation does; the animation samples every joint at every frame, linearly. A "
      "vertex that no bone moves holds to a joint that holds still. See docs/gltf.md.\n");
  // The callback shares ownership of o, as the parser fills it and runs the command after this
  // function has returned.
  cmd->callback([&ctx, &exitCode, o] { exitCode = runExport(ctx, *o); });
}

}  // namespace cli
