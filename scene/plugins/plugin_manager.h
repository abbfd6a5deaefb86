#pragma once
// The plug-in modules the host loads: every "*.dlm" file of its plug-in
// folders, checked export by export, with the class descriptors each offers.
// A module that fails a check is reported in one line and skipped; the host
// goes on without it. Before anything of a folder or a module is loaded, it
// must be owned by the running user or root and writable by no one else
// (plugin_trust.h); a folder that is not is skipped whole.
//
// Objects made by a module run the module's code: destroy every scene (and any
// other holder of such objects) before the PluginManager, which unloads the
// modules when it goes.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/classdesc.h"
#include "host/ref.h"
#include "scene/plugins/class_directory.h"

namespace scene {

// The environment variable with further plug-in folders, separated by ':'.
constexpr const char* PLUGIN_PATH_VARIABLE = "SKELVANE_PLUGIN_PATH";

class PluginManager : public ClassDirectory {
 public:
  struct ModuleInfo {
    std::string path;
    std::string description;
    uint32_t version;
    std::vector<ClassDesc*> classes;
  };

  PluginManager();
  PluginManager(const PluginManager&) = delete;
  PluginManager& operator=(const PluginManager&) = delete;
  // Unloads the modules in the reverse order of loading.
  ~PluginManager() override;

  // The plug-in folder of the running program's tree (program_layout.h),
  // where the build and the install put skelvane.dlm.
  static std::string defaultFolder();
  // The default folder, then settingFolders, then those of SKELVANE_PLUGIN_PATH.
  static std::vector<std::string> searchFolders(const std::vector<std::string>& settingFolders);

  // Loads the modules of searchFolders(settingFolders).
  void loadAll(const std::vector<std::string>& settingFolders = {});
  // Loads every "*.dlm" file of the folder in name order.
  void loadFolder(const std::string& folder);
  // Loads one module; false when it was reported and skipped. A module already
  // loaded (the same file by its real path) is not loaded again and counts as loaded.
  bool loadModule(const std::string& path);

  // One line per problem, "plug-in <path>: <what is wrong>", in order.
  const std::vector<std::string>& reports() const { return reports_; }
  void printReports(std::ostream& out) const;

  std::vector<ModuleInfo> modules() const;
  ClassDesc* findClass(SClass_ID superClassID, Class_ID classID) const override;
  // A new object of that class (as its descriptor creates it), or none.
  Animatable* create(SClass_ID superClassID, Class_ID classID, bool loading = false) const;
  // The address of the export of that name in the first loaded module that
  // has it, or none.
  void* findSymbol(const std::string& name) const;

 private:
  struct Module;
  void report(const std::string& path, const std::string& what);

  std::vector<std::unique_ptr<Module>> modules_;
  std::vector<std::string> reports_;
};

}  // namespace scene
