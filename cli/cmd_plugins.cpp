// `skelvane plugins`: the modules the host loaded, their classes, and the
// modules it skipped with the reason.
#include <cstdio>

#include "cli/commands.h"

namespace cli {

void addPluginsCommand(CLI::App& app, Context& ctx, int& exitCode) {
  CLI::App* cmd = app.add_subcommand("plugins", "List the plug-in modules the host loaded and their classes.");
  cmd->callback([&ctx, &exitCode] {
    ctx.loadPlugins(true);
    for (const scene::PluginManager::ModuleInfo& m : ctx.plugins().modules()) {
      std::printf("%s\n  %s\n  version %u\n", m.path.c_str(), m.description.c_str(), m.version);
      for (ClassDesc* d : m.classes) {
        const Class_ID id = d->ClassID();
        std::printf("  class \"%s\"  class id (0x%08X, 0x%08X)  super class 0x%X\n", d->ClassName(), id.PartA(),
                    id.PartB(), d->SuperClassID());
      }
    }
    for (const std::string& r : ctx.plugins().reports()) std::printf("skipped: %s\n", r.c_str());
    exitCode = EXIT_OK;
  });
}

}  // namespace cli
