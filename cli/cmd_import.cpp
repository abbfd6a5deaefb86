// `skelvane import`: a model file (meshes, hierarchy, joints, animation) into
// a new scene, written as a scene file or a JSON description.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "cli/commands.h"
#include "cli/file_extension.h"
#include "scene/files/one_line.h"
#include "scene/import/asset_import.h"

namespace cli {
namespace {

// Registers a subcommand whose parsed options land in one shared ImportOptions, then runs it from
// the parser's callback. runImport refuses to overwrite the source, fills a fresh scene from the
// model file, hands that scene to the context and has it saved. report comes last, so its "wrote"
// line appears after a successful save; results go to standard output, warnings to standard error.
// The outcome leaves through the exitCode reference.
struct ImportOptions {
  std::string asset, out, up, animation;
};

// %g drops trailing zeros, so 30.0 prints as "30" and 7.5 stays "7.5"; it keeps six significant
// digits.
std::string frames(double frame) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", frame);
  return text;
}

// Converts to double before dividing, so a key between frames keeps its fraction: at 160 ticks a
// frame, 1200 ticks give "7.5".
std::string frames(TimeValue ticks) { return frames(double(ticks) / TICKS_PER_FRAME); }

// Whether out names the asset itself, which writing would destroy.
bool isTheAsset(const std::string& out, const std::string& asset) {
  // Compares the files themselves rather than the spelling of the paths, so a relative path or a
  // link to the asset is caught too. With the error code nothing is thrown when out does not exist
  // yet; the answer is then false and the import goes on.
  std::error_code ec;
  return std::filesystem::equivalent(out, asset, ec) && !ec;
}

std::string list(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + scene::quote(n);
  return out;
}

void report(const scene::ImportResult& r, const ImportOptions& o) {
  std::printf("wrote %s: %d nodes from %s (%d meshes, %d bones, %d dummies, %d zones)\n", o.out.c_str(), r.nodes,
              scene::quote(o.asset).c_str(), r.meshNodes, r.boneNodes, r.dummyNodes, r.zoneNodes);
  if (r.record.up == 'y') std::printf("turned from y up to z up\n");
  // The bind frame is optional in the record; 0 is printed when it holds none.
  if (r.skinnedMeshes > 0)
    std::printf("%d skinned %s at the bind pose, frame %d\n", r.skinnedMeshes, r.skinnedMeshes == 1 ? "mesh" : "meshes",
                r.record.bindFrame.value_or(0));
  // An empty range means there are no keys to tell of, so the whole line is left out, its closing
  // newline included.
  if (!r.animationRange.Empty()) {
    std::printf("animation %s: frames %s to %s", scene::quote(r.animationName).c_str(),
                frames(r.animationRange.Start()).c_str(), frames(r.animationRange.End()).c_str());
    // The range is in scene time, and subtracting the offset gives back the file's own frames.
    // With an offset of 10, keys from 1600 to 4800 ticks print as frames 10 to 30, the file's 0 to
    // 20.
    if (r.record.frameOffset != 0) {
      const double first = r.animationRange.Start() / double(TICKS_PER_FRAME) - r.record.frameOffset;
      const double last = r.animationRange.End() / double(TICKS_PER_FRAME) - r.record.frameOffset;
      std::printf(" (the file's frames %s to %s, %d later)", frames(first).c_str(), frames(last).c_str(),
                  r.record.frameOffset);
    }
    std::printf("\n");
  }
  if (r.animations > 1)
    std::printf("%d further animations were not keyed; --animation chooses another (skelvane info lists them)\n",
                r.animations - 1);
  if (!r.missingJoints.empty())
    std::cerr << "warning: " << scene::quote(o.asset) << ": the skins name " << r.missingJoints.size()
              << (r.missingJoints.size() == 1 ? " joint" : " joints")
              << " that its hierarchy lacks, so their weights were left out: " << list(r.missingJoints) << "\n";
  for (const std::string& w : r.warnings)
    std::cerr << "warning: " << scene::quote(o.asset) << ": left out " << w << "\n";
}

// Returns the process's exit code: a usage error for an output that is the asset, bad data when
// reading or saving fails.
int runImport(Context& ctx, const ImportOptions& o) {
  if (isTheAsset(o.out, o.asset)) {
    std::cerr << scene::quote(o.out) << " is the model file being imported; writing the scene there would destroy it\n";
    return EXIT_USAGE;
  }
  scene::ImportOptions options;
  // The parser lets through just "y" or "z", so the first character is the whole answer. Without
  // --up the field keeps its default.
  if (!o.up.empty()) options.up = o.up[0];
  options.animation = o.animation;
  // The scene is built outside the context, so a failed import returns before the context's scene
  // is replaced.
  auto s = std::make_unique<scene::Scene>();
  std::string error;
  scene::ImportResult r;
  if (!scene::importAsset(o.asset, *s, error, &r, options)) {
    std::cerr << error << "\n";
    return EXIT_BAD_DATA;
  }
  // Ownership passes to the context here and s is null afterwards; saveScene then works on the
  // context's scene.
  ctx.adoptScene(std::move(s));
  if (!ctx.saveScene(o.out)) return EXIT_BAD_DATA;
  report(r, o);
  return EXIT_OK;
}

}  // namespace

void addImportCommand(CLI::App& app, Context& ctx, int& exitCode) {
  // The callback runs after this function has returned, so it holds its own share of the options.
  // ctx and exitCode are captured by reference and must outlive the parsing.
  auto o = std::make_shared<ImportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "import", "Import a model file (OBJ, PLY, FBX, glTF 2, Collada, BVH, X, 3DS, SMD, ...) into a new scene.");
  cmd->add_option("ASSET", o->asset, "Model file to read")->required();
  cmd->add_option("-o,--output", o->out, "Scene to write: a scene file (.svs) or a JSON description (.json)")
      ->required()
      ->check(endsInEither(".svs", ".json", "SCENE.svs|SCENE.json"));
  cmd->add_option("--up", o->up,
                  "The file's up axis: y turns the model a quarter about x to stand on z, z leaves it as it is "
                  "(default: the format's convention, y for glTF, FBX, Collada, X, BVH, OBJ, MS3D and B3D)")
      ->check(CLI::IsMember({"y", "z"}));
  cmd->add_option("--animation", o->animation,
                  "The animation to key, by name or by its number from 1 as skelvane info lists them (default the "
                  "first)");
  cmd->footer(
      "Meshes become mesh objects with the file's vertices as its reader gives them, normals and texture coordinates "
      "included; joints bone objects in their hierarchy. A skinned mesh stands at its bind pose, where every joint "
      "stands at frame 0, and each joint that leads vertices gets a hidden box under it, its zone, for bind "
      "--skeleton; the animation follows the bind pose, moved later by whole frames when it would begin before "
      "frame 1. See docs/import.md.\n");
  cmd->callback([&ctx, &exitCode, o] { exitCode = runImport(ctx, *o); });
}

}  // namespace cli
