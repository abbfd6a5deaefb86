/*
 * Derives folders from where the running executable lies, and passes on an empty string when that
 * cannot be read.
 */
#include "scene/plugins/program_layout.h"

#include <filesystem>
#include <system_error>

#ifndef SKELVANE_PLUGIN_FOLDER_FROM_PROGRAMS
#error "SKELVANE_PLUGIN_FOLDER_FROM_PROGRAMS names the plug-in folder relative to the programs' folder"
#endif

namespace scene {

std::string programFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

std::string programPluginFolder() {
  const std::string programs = programFolder();
  // Without this check the relative part alone would be taken from the current folder.
  if (programs.empty()) return {};
  // Normalising works on the text alone: /opt/bin with "../lib/p" gives /opt/lib/p.
  return (std::filesystem::path(programs) / SKELVANE_PLUGIN_FOLDER_FROM_PROGRAMS).lexically_normal().string();
}

std::string siblingProgram(const std::string& name) {
  const std::string programs = programFolder();
  return programs.empty() ? std::string() : (std::filesystem::path(programs) / name).string();
}

}  // namespace scene
