#pragma once
// The subcommands of `skelvane`. Each registers its options on the app and
// returns the exit code through the given slot when it runs.
#include <CLI/CLI.hpp>

#include "cli/context.h"

namespace cli {

// Every command's registration, in the order `--help` lists them.
void addDemoCommand(CLI::App& app, Context& ctx, int& exitCode);
void addDeformCommand(CLI::App& app, Context& ctx, int& exitCode);
void addBenchCommand(CLI::App& app, Context& ctx, int& exitCode);
void addInfoCommand(CLI::App& app, Context& ctx, int& exitCode);
void addConvertCommand(CLI::App& app, Context& ctx, int& exitCode);
void addPluginsCommand(CLI::App& app, Context& ctx, int& exitCode);
void addBindCommand(CLI::App& app, Context& ctx, int& exitCode);
void addImportCommand(CLI::App& app, Context& ctx, int& exitCode);
void addImportPrxCommand(CLI::App& app, Context& ctx, int& exitCode);
void addRenderCommand(CLI::App& app, Context& ctx, int& exitCode);
void addWeightsCommand(CLI::App& app, Context& ctx, int& exitCode);
void addExportCommand(CLI::App& app, Context& ctx, int& exitCode);
void addStudioCommand(CLI::App& app, Context& ctx, int& exitCode);
void addFarmCommand(CLI::App& app, Context& ctx, int& exitCode);

// Parses and runs the command line; the process's exit code.
int runCommandLine(int argc, char** argv);

}  // namespace cli
