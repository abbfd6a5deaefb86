// `skelvane weights`: every vertex's weights as the deformation blends it,
// and the exclusion sets, written as JSON or CSV.
#include <cstdio>
#include <iostream>
#include <memory>
#include <span>

#include "cli/commands.h"
#include "cli/file_extension.h"
#include "cli/skin_weights.h"
#include "cli/weights_file.h"
#include "common/file_names.h"
#include "scene/files/atomic_file.h"
#include "scene/files/one_line.h"

namespace cli {
namespace {

// Filled by the parser through the pointers addWeightsCommand registers, and read once runWeights
// is called.
struct WeightsOptions {
  std::string scene, warp, out;
};

// Works in three stages, each ending the command with EXIT_BAD_DATA when it fails: open the scene
// and find the node, read the weights, write the file. The output is touched only after the
// weights have been read.
int runWeights(Context& ctx, const WeightsOptions& o) {
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::string where = "scene " + scene::quote(o.scene);
  scene::Node* warp = ctx.scene().findNode(o.warp);
  // The root counts as not found, so naming it gives the same message as a misspelt name.
  if (!warp || warp == ctx.scene().root()) {
    std::cerr << where << " has no node " << scene::quote(o.warp) << "\n";
    return EXIT_BAD_DATA;
  }
  SkinWeights w;
  std::string error;
  if (!readSkinWeights(ctx, warp, w, error)) {
    std::cerr << where << ": " << error << "\n";
    return EXIT_BAD_DATA;
  }
  // The extension is compared in lower case, so "arm.CSV" also gives CSV; whatever is not .csv
  // becomes JSON, which the check on --output narrows to .json.
  const std::string text = common::lowerExtension(o.out) == ".csv" ? weightsCsv(w) : weightsJson(w);
  const std::string failure =
      scene::writeFileAtomically(o.out, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!failure.empty()) {
    std::cerr << "Cannot write \"" << o.out << "\": " << failure << ".\n";
    return EXIT_BAD_DATA;
  }
  size_t moved = 0;
  // Adds 1 for each vertex with a non-empty share list: lists of 2, 0 and 3 entries make moved 2.
  for (const auto& s : w.shares) moved += !s.empty();
  // The time is divided as a double, so a master time halfway between frames 2 and 3 prints as
  // 2.5.
  std::printf("wrote %s: the weights of %zu bones for the %d vertices of %s at frame %g, %zu of them moved\n",
              o.out.c_str(), w.bones.size(), w.mesh.getNumVerts(), scene::quote(w.boundNode).c_str(),
              double(w.masterTime) / TICKS_PER_FRAME, moved);
  return EXIT_OK;
}

}  // namespace

void addWeightsCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<WeightsOptions>();
  CLI::App* cmd = app.add_subcommand(
      "weights", "Write every vertex's weights as a skeleton object's deformation blends it, and its exclusion sets.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_option("--warp", o->warp, "Node of the skeleton object")->required();
  cmd->add_option("-o,--output", o->out, "Weights file: .json or .csv")
      ->required()
      ->check(endsInEither(".json", ".csv", "FILE.json|FILE.csv"));
  cmd->footer(
      "The weights are those of the bound mesh at the master frame: per vertex, each bone whose weight takes part "
      "in its blend with its share of the blend (the shares adding up to 1), after the exclusions, the floor at "
      "1/65000 of the strongest and the all-bones-alike case; a vertex no bone moves has none. The formats: "
      "docs/weights.md.\n");
  // o is captured by value to keep the options alive until the callback runs; ctx and exitCode are
  // references, so the caller must keep both until parsing ends.
  cmd->callback([&ctx, &exitCode, o] { exitCode = runWeights(ctx, *o); });
}

}  // namespace cli
