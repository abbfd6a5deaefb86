// `skelvane import-prx`: the rollup's "Import PRX" on one skeleton object, with
// the file given instead of chosen, then the scene written.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/commands.h"
#include "cli/prx_bone_names.h"
#include "common/skeleton_access.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json_skeleton.h"

namespace cli {
namespace {

// Opens a scene, finds the skeleton object on the named node, lets the plug-in's automation table
// load the PRX file into that object, and saves the changed scene. The order is fixed: the import
// alters the object held by the open scene, and the save afterwards is what puts the result on
// disk. Any failure before that returns without touching the output path.
struct ImportPrxOptions {
  std::string scene, prx, warp, out;
};

// How many of the names that matched no node are named.
constexpr size_t NAMED_UNMATCHED = 5;

// The import leaves out the file's bones whose names match no node of the
// scene, the skeleton object looking them up as findNode does; says how many
// and names the first of them.
void reportUnmatchedNames(scene::Scene& s, const ImportPrxOptions& o) {
  std::vector<std::string> names;
  std::string error;
  if (!readPrxBoneNames(o.prx, names, error)) {
    std::cerr << error << "\n";
    return;
  }
  std::vector<std::string> unmatched;
  for (const std::string& name : names)
    if (!s.findNode(name)) unmatched.push_back(name);
  if (unmatched.empty()) return;
  std::string list;
  for (size_t i = 0; i < std::min(unmatched.size(), NAMED_UNMATCHED); ++i)
    list += (i ? ", " : "") + scene::quote(unmatched[i]);
  if (unmatched.size() > NAMED_UNMATCHED)
    list += " and " + std::to_string(unmatched.size() - NAMED_UNMATCHED) + " more";
  const bool one = unmatched.size() == 1;
  std::cerr << "PRX file " << scene::quote(o.prx) << ": " << unmatched.size() << " of its " << names.size()
            << " bone names " << (one ? "matches" : "match") << " no node of scene " << scene::quote(o.scene) << " and "
            << (one ? "was" : "were") << " left out: " << list << "\n";
}

int importPrx(Context& ctx, const ImportPrxOptions& o) {
  const std::string where = "scene " + scene::quote(o.scene);
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  scene::Node* holder = ctx.scene().findNode(o.warp);
  Object* warp = holder && holder != ctx.scene().root() ? holder->GetObjectRef() : nullptr;
  if (!warp || !scene::json_form::isSkeleton(warp)) {
    std::cerr << where << ": the node " << scene::quote(o.warp) << " holds no skeleton object\n";
    return EXIT_BAD_DATA;
  }
  std::string error;
  const SkelvaneAutomation* automation = common::skeletonAutomation(ctx.plugins(), error);
  if (!automation) {
    std::cerr << where << ": " << error << "\n";
    return EXIT_BAD_DATA;
  }
  // The plug-in tells what went wrong itself, as "caption: text" on standard error.
  if (!automation->importPrxFile(warp, o.prx.c_str())) {
    std::cerr << "PRX file " << scene::quote(o.prx) << " was not imported; nothing was written\n";
    return EXIT_BAD_DATA;
  }
  if (!ctx.saveScene(o.out)) return EXIT_BAD_DATA;
  std::printf("wrote %s: skeleton object %s with the bones of %s\n", o.out.c_str(), scene::quote(o.warp).c_str(),
              o.prx.c_str());
  std::fflush(stdout);
  reportUnmatchedNames(ctx.scene(), o);
  return EXIT_OK;
}

}  // namespace

void addImportPrxCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<ImportPrxOptions>();
  CLI::App* cmd = app.add_subcommand(
      "import-prx", "Import a PRX bone setup onto a skeleton object, as its \"Import PRX\" button does, and write the scene.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_option("FILE", o->prx, "The PRX file")->required();
  cmd->add_option("--warp", o->warp, "Node of the skeleton object")->required();
  cmd->add_option("-o,--output", o->out, "Scene to write: a JSON description (.json) or a scene file (any other name)")
      ->required();
  cmd->footer(
      "The skeleton object's messages appear on standard error as \"caption: text\". A file that cannot be read "
      "writes nothing; a warning (no valid bound node, or exclusions that could not be computed) still writes the "
      "imported bones. Bones whose names match no node of the scene are left out; after the output line the "
      "command says how many, and names the first five.\n");
  cmd->callback([&ctx, &exitCode, o] { exitCode = importPrx(ctx, *o); });
}

}  // namespace cli
