// `skelvane import`: a model file (meshes, hierarchy, joints, animation) into
// a new scene, written as a scene file or a JSON description.
#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "scene/asset_import.h"

namespace cli {
namespace {

// Reads a model file into a fresh scene, hands that scene to the context and saves it from there,
// then reports what the import counted. The context takes the scene over only after a successful
// import, so a failed one leaves its current scene as it was.
struct ImportOptions {
  std::string asset, out;
};

// Converts ticks to frames without forcing a whole number: at 160 ticks a frame, 4800 gives "30"
// and 4840 gives "30.25".
std::string frames(TimeValue ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(ticks) / TICKS_PER_FRAME);
  return text;
}

int runImport(Context& ctx, const ImportOptions& o) {
  auto s = std::make_unique<scene::Scene>();
  std::string error;
  scene::ImportResult r;
  if (!scene::importAsset(o.asset, *s, error, &r)) {
    std::cerr << error << "\n";
    return EXIT_BAD_DATA;
  }
  // Ownership moves to the context here and s is null afterwards; saveScene below works on the
  // adopted scene.
  ctx.adoptScene(std::move(s));
  if (!ctx.saveScene(o.out)) return EXIT_BAD_DATA;
  std::printf("wrote %s: %d nodes from '%s' (%d meshes, %d bones, %d dummies)\n", o.out.c_str(), r.nodes,
              o.asset.c_str(), r.meshNodes, r.boneNodes, r.dummyNodes);
  // An empty interval has no start or end worth showing, so the animation line is left out.
  if (!r.animationRange.Empty())
    std::printf("animation '%s': frames %s to %s\n", r.animationName.c_str(), frames(r.animationRange.Start()).c_str(),
                frames(r.animationRange.End()).c_str());
  // Only the first animation is imported, so a file with three reports two as not read.
  if (r.animations > 1) std::printf("%d further animations were not read\n", r.animations - 1);
  return EXIT_OK;
}

}  // namespace

void addImportCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<ImportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "import", "Import a model file (OBJ, PLY, FBX, glTF 2, Collada, BVH, X, 3DS, SMD, ...) into a new scene.");
  cmd->add_option("ASSET", o->asset, "Model file to read")->required();
  cmd->add_option("-o,--output", o->out, "Scene to write: a JSON description (.json) or a scene file (any other name)")
      ->required();
  cmd->footer(
      "Meshes become mesh objects, joints bone objects in their hierarchy, the first animation keys in frames; units "
      "and axes stay as the file gives them.\n");
  cmd->callback([&ctx, &exitCode, o] { exitCode = runImport(ctx, *o); });
}

}  // namespace cli
