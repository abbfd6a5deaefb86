/*
 * Registers the subcommands on one CLI11 app, parses the arguments and returns the exit code. ctx
 * and exitCode are handed to each registration and live until the parse is over.
 */
#include <iostream>

#include "cli/commands.h"

namespace cli {

int runCommandLine(int argc, char** argv) {
  Context ctx;
  int exitCode = EXIT_OK;
  CLI::App app{"Skelvane: skeletal deformation of triangle meshes, from the command line."};
  // Without a subcommand the parse throws, which ends in EXIT_USAGE.
  app.require_subcommand(1);
  app.set_version_flag("--version", "skelvane " SKELVANE_VERSION, "Print the version and exit");
  addDemoCommand(app, ctx, exitCode);
  addDeformCommand(app, ctx, exitCode);
  addBenchCommand(app, ctx, exitCode);
  addInfoCommand(app, ctx, exitCode);
  addConvertCommand(app, ctx, exitCode);
  addPluginsCommand(app, ctx, exitCode);
  addBindCommand(app, ctx, exitCode);
  addImportCommand(app, ctx, exitCode);
  addImportPrxCommand(app, ctx, exitCode);
  addRenderCommand(app, ctx, exitCode);
  addWeightsCommand(app, ctx, exitCode);
  addExportCommand(app, ctx, exitCode);
  addFarmCommand(app, ctx, exitCode);
  addStudioCommand(app, ctx, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // --help or --version: printed, and done.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Prints the message; the code it returns is dropped in favour of EXIT_USAGE. CLI::Success
    // derives from ParseError, so its catch must stay first.
    app.exit(e);
    return EXIT_USAGE;
  }
  return exitCode;
}

}  // namespace cli
