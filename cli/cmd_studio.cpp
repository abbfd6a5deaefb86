// `skelvane studio`: starts the desktop studio, the program skelvane-studio
// that sits beside this one, in place of this process.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/commands.h"
#include "scene/files/one_line.h"
#include "scene/plugins/program_layout.h"

namespace cli {
namespace {

// A bare file name, because runStudio looks for it beside the running program through
// siblingProgram.
constexpr const char* STUDIO_PROGRAM = "skelvane-studio";

// Returns only on failure: a successful execv replaces this process, so no exit code for success
// exists here.
int runStudio(const std::string& sceneFile) {
  const std::string studio = scene::siblingProgram(STUDIO_PROGRAM);
  if (studio.empty()) {
    std::cerr << "cannot find the folder of this program\n";
    return EXIT_BAD_DATA;
  }
  std::vector<std::string> args{studio};
  if (!sceneFile.empty()) args.push_back(sceneFile);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change once this loop has run; data()
  // gives the writable pointers that execv's signature asks for.
  for (std::string& a : args) argv.push_back(a.data());
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  execv(studio.c_str(), argv.data());
  std::cerr << "cannot start the studio " << scene::quote(studio) << ": " << std::strerror(errno) << "\n";
  return EXIT_BAD_DATA;
}

}  // namespace

void addStudioCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto sceneFile = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("studio", "Open the desktop studio, with a scene when one is named.");
  cmd->add_option("SCENE", *sceneFile, "Scene file (.svs) or JSON description (.json)");
  // The lambda holds its own share of sceneFile, since parsing fills the string and runs the
  // callback after this function has returned.
  cmd->callback([&exitCode, sceneFile] { exitCode = runStudio(*sceneFile); });
}

}  // namespace cli
