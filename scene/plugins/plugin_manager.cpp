/*
 * Turns plug-in folders into a list of loaded modules and answers class and symbol lookups from
 * it. loadAll goes folder by folder, loadFolder sorts the module files, and loadModule takes each
 * through dlopen, the export and version checks, its entry point and its class list; a module
 * joins modules_ only at the very end. A failure adds a line to reports_ and loading goes on with
 * the next file. Load order matters afterwards: lookups take the first match, and the destructor
 * unloads from the back.
 */
#include "scene/plugins/plugin_manager.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/resources.h"
#include "scene/files/one_line.h"
#include "scene/plugins/plugin_trust.h"
#include "scene/plugins/program_layout.h"

namespace scene {
namespace {

namespace fs = std::filesystem;

using DescriptionFn = const char* (*)();
using NumberClassesFn = int (*)();
using ClassDescFn = ClassDesc* (*)(int);
using VersionFn = uint32_t (*)();
using EntryFn = int (*)(platform::ModuleHandle);
using ExitFn = void (*)();
using ResourcesFn = const platform::ResourceDirectory* (*)();

// More classes than this in one module means its count is garbage.
constexpr int MAX_CLASSES = 1000;

std::string hex(uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

std::string className(ClassDesc* d) {
  const char* name = d->ClassName();
  return quote(name ? name : "") + " (" + hex(d->ClassID().PartA()) + ", " + hex(d->ClassID().PartB()) +
         ")";
}

// dlerror's text without the path it starts with.
std::string loaderError(const std::string& path) {
  // dlerror clears its message when read, so it is called once and the text is copied at once.
  const char* e = dlerror();
  std::string text = e ? e : "unknown error";
  const std::string prefix = path + ": ";
  // rfind from position 0 matches only at the start, so the path is kept where it appears later in
  // the text.
  if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
  return text;
}

// A missing export comes back as a null function pointer, which the caller must test before
// calling it.
template <class Fn>
Fn symbol(void* handle, const char* name) {
  return reinterpret_cast<Fn>(dlsym(handle, name));
}

}  // namespace

// One loaded module and what has to be undone for it. Destroying a Module does not close its
// handle, so unload must run first.
struct PluginManager::Module {
  std::string path;
  std::string realPath;
  void* handle = nullptr;
  // The handle the module's entry point was given; it must outlive every use
  // the module makes of it.
  std::unique_ptr<platform::ModuleInstance> instance;
  ExitFn exit = nullptr;
  // Set only once the entry point has succeeded; it decides whether exit is called.
  bool entered = false;
  std::string description;
  uint32_t version = 0;
  std::vector<ClassDesc*> classes;

  // The exit function is code inside the module, so it must run before dlclose can unmap it.
  // Clearing entered and handle makes a second call do nothing.
  void unload() {
    if (entered && exit) exit();
    entered = false;
    if (handle) dlclose(handle);
    handle = nullptr;
  }
};

// Defined here because Module must be a complete type wherever modules_ may be destroyed.
PluginManager::PluginManager() = default;

PluginManager::~PluginManager() {
  // modules_ is destroyed only after this loop, so every ModuleInstance is still there while the
  // exit functions run.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->unload();
}

std::string PluginManager::defaultFolder() { return programPluginFolder(); }

std::vector<std::string> PluginManager::searchFolders(const std::vector<std::string>& settingFolders) {
  // The default folder is listed even when it is empty; loadFolder then reports that it cannot be
  // read.
  std::vector<std::string> folders{defaultFolder()};
  folders.insert(folders.end(), settingFolders.begin(), settingFolders.end());
  if (const char* env = std::getenv(PLUGIN_PATH_VARIABLE)) {
    std::istringstream list(env);
    std::string folder;
    while (std::getline(list, folder, ':')) {
      // "/a::/b" gives /a and /b; the empty piece between them is dropped.
      if (!folder.empty()) folders.push_back(folder);
    }
  }
  return folders;
}

void PluginManager::report(const std::string& path, const std::string& what) {
  reports_.push_back("plug-in " + path + ": " + what);
}

void PluginManager::printReports(std::ostream& out) const {
  for (const std::string& line : reports_) out << line << '\n';
}

void PluginManager::loadAll(const std::vector<std::string>& settingFolders) {
  for (const std::string& folder : searchFolders(settingFolders)) loadFolder(folder);
}

void PluginManager::loadFolder(const std::string& folder) {
  if (const std::string because = untrustedBecause(folder); !because.empty()) {
    report(folder, "the plug-in folder " + because + ", so none of its modules are loaded");
    return;
  }
  std::error_code ec;
  std::vector<std::string> files;
  // The constructor and increment put their errors in ec instead of throwing, and an error ends
  // the loop.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".dlm" && it->is_regular_file()) files.push_back(it->path().string());
  }
  // A listing that breaks off halfway loads nothing, not even the files already gathered. A folder
  // that does not exist ends up here too.
  if (ec) {
    report(folder, "the plug-in folder cannot be read (" + ec.message() + ")");
    return;
  }
  // Directory order is unspecified. Sorting fixes which of two modules offering the same class
  // comes first and so keeps it.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) loadModule(f);
}

bool PluginManager::loadModule(const std::string& path) {
  std::error_code ec;
  // Resolves symlinks, so that two names of one file compare equal below and its entry point is
  // not run twice.
  const fs::path real = fs::canonical(path, ec);
  if (ec) {
    report(path, "cannot be found (" + ec.message() + ")");
    return false;
  }
  for (const auto& m : modules_) {
    if (m->realPath == real.string()) return true;
  }
  if (const std::string because = untrustedBecause(path); !because.empty()) {
    report(path, because + ", so it is not loaded");
    return false;
  }

  auto module = std::make_unique<Module>();
  module->path = path;
  module->realPath = real.string();
  // RTLD_NOW makes an unresolved function fail here rather than at its first call. RTLD_LOCAL
  // keeps the module's symbols from resolving those of modules loaded later.
  module->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module->handle) {
    report(path, "cannot be loaded (" + loaderError(path) + ")");
    return false;
  }
  // From here on every failure must go through skip, which closes the handle and, once the module
  // is entered, runs its exit function first.
  const auto skip = [&](const std::string& what) {
    report(path, what);
    module->unload();
    return false;
  };

  const auto description = symbol<DescriptionFn>(module->handle, "LibDescription");
  const auto numberClasses = symbol<NumberClassesFn>(module->handle, "LibNumberClasses");
  const auto classDesc = symbol<ClassDescFn>(module->handle, "LibClassDesc");
  const auto version = symbol<VersionFn>(module->handle, "LibVersion");
  std::string missing;
  int missingCount = 0;
  // Collects all the missing names before giving up, so one report can say "lacks the exports
  // LibClassDesc, LibVersion".
  for (const auto& [found, name] : {std::pair{description != nullptr, "LibDescription"},
                                    {numberClasses != nullptr, "LibNumberClasses"},
                                    {classDesc != nullptr, "LibClassDesc"},
                                    {version != nullptr, "LibVersion"}}) {
    if (found) continue;
    missing += (missingCount++ ? ", " : "") + std::string(name);
  }
  if (missingCount > 0) return skip((missingCount == 1 ? "lacks the export " : "lacks the exports ") + missing);

  // The first export to be called: a mismatch stops the module before its entry point or class
  // functions run.
  module->version = version();
  if (module->version != PLUGIN_API_VERSION)
    return skip("was built for plug-in interface version " + std::to_string(module->version) +
                ", but this host offers version " + std::to_string(PLUGIN_API_VERSION));

  // This export is optional; without it the instance's resources are null.
  const auto resources = symbol<ResourcesFn>(module->handle, "SkelvaneResources");
  module->instance = std::make_unique<platform::ModuleInstance>();
  module->instance->path = path;
  module->instance->resources = resources ? resources() : nullptr;
  module->exit = symbol<ExitFn>(module->handle, "SkelvaneModuleExit");
  if (const auto entry = symbol<EntryFn>(module->handle, "SkelvaneModuleEntry")) {
    // Zero means failure. entered is still false here, so skip closes the module without calling
    // its exit function.
    if (entry(module->instance.get()) == 0) return skip("its entry point reported a failure");
    module->entered = true;
  }

  const int count = numberClasses();
  // A count of 0 passes and gives a module without classes; 1000 is the highest that passes.
  if (count < 0 || count > MAX_CLASSES)
    return skip("reports " + std::to_string(count) + " classes, outside 0 to " + std::to_string(MAX_CLASSES));
  for (int i = 0; i < count; ++i) {
    ClassDesc* d = classDesc(i);
    if (!d) return skip("has no class descriptor at index " + std::to_string(i) + " of " + std::to_string(count));
    module->classes.push_back(d);
  }
  // A class another module already offers keeps its first provider.
  std::erase_if(module->classes, [&](ClassDesc* d) {
    // The new module is not in modules_ yet, so its classes are compared only with those of
    // modules loaded before it.
    for (const auto& m : modules_) {
      for (ClassDesc* other : m->classes) {
        if (other->SuperClassID() == d->SuperClassID() && other->ClassID() == d->ClassID()) {
          report(path, "class " + className(d) + " is already offered by " + m->path + "; this one is ignored");
          return true;
        }
      }
    }
    return false;
  });
  const char* text = description();
  module->description = text ? text : "";
  // The module stays loaded even when all its classes were dropped as already offered; findSymbol
  // still searches it.
  modules_.push_back(std::move(module));
  return true;
}

std::vector<PluginManager::ModuleInfo> PluginManager::modules() const {
  std::vector<ModuleInfo> list;
  // Copies the descriptor pointers, not the descriptors, so the list must not be used once the
  // manager has unloaded the modules.
  for (const auto& m : modules_) list.push_back({m->path, m->description, m->version, m->classes});
  return list;
}

ClassDesc* PluginManager::findClass(SClass_ID superClassID, Class_ID classID) const {
  for (const auto& m : modules_) {
    for (ClassDesc* d : m->classes) {
      if (d->SuperClassID() == superClassID && d->ClassID() == classID) return d;
    }
  }
  return nullptr;
}

Animatable* PluginManager::create(SClass_ID superClassID, Class_ID classID, bool loading) const {
  ClassDesc* d = findClass(superClassID, classID);
  // The cast is unchecked and relies on Create having made an Animatable.
  return d ? static_cast<Animatable*>(d->Create(loading)) : nullptr;
}

void* PluginManager::findSymbol(const std::string& name) const {
  for (const auto& m : modules_) {
    // dlsym on a handle also searches the libraries the module depends on, so the match may come
    // from one of those.
    if (void* address = dlsym(m->handle, name.c_str())) return address;
  }
  return nullptr;
}

}  // namespace scene
