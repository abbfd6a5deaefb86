// `skelvane convert`: a scene file to its JSON description and back, each
// side by its extension.
#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "common/scene_io.h"
#include "scene/files/one_line.h"

namespace cli {
namespace {

// Loads one scene through the shared Context, saves it under a second name and reports the node
// count. A failed load or save ends the run with EXIT_BAD_DATA before the summary line is printed.
struct ConvertOptions {
  std::string in, out;
};

int runConvert(Context& ctx, const ConvertOptions& o) {
  if (!ctx.openScene(o.in)) return EXIT_BAD_DATA;
  if (!ctx.saveScene(o.out)) return EXIT_BAD_DATA;
  std::printf("wrote %s: %s of %s, %zu nodes\n", o.out.c_str(),
              common::isJsonPath(o.out) ? "the description" : "the scene file", scene::quote(o.in).c_str(),
              ctx.scene().nodes().size());
  return EXIT_OK;
}

}  // namespace

void addConvertCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<ConvertOptions>();
  CLI::App* cmd = app.add_subcommand("convert", "Convert between a scene file and its JSON description.");
  cmd->add_option("IN", o->in, "Scene to read: a JSON description (.json) or a scene file (any other name)")
      ->required();
  cmd->add_option("OUT", o->out, "Scene to write: a JSON description (.json) or a scene file (any other name)")
      ->required();
  // The parser fills o and calls back after this function has returned, so the callback's shared
  // copy keeps the options alive; ctx and exitCode are held by reference and must outlive the app.
  cmd->callback([&ctx, &exitCode, o] { exitCode = runConvert(ctx, *o); });
}

}  // namespace cli
