// A plug-in folder or module that someone other than its owner or root could
// have written is refused before any of its code is loaded, in one line
// saying why; a symlinked module is judged by its target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "plugin_files.h"
#include "scene/plugins/plugin_manager.h"
#include "support/environment_setting.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using scene::PluginManager;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string MODULE_PATH = std::string(SKELVANE_MODULE_DIR) + "/skelvane.dlm";

// The permission bits as four octal digits, the form the reports use: the mask 07777 drops the
// file type, so a folder with st_mode 040775 gives "0775". stat follows symlinks, so a link shows
// the mode of its target.
std::string mode(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return text;
}

// A plug-in folder holding a copy of the built module, both writable by
// their owner alone, whatever the umask; the module of another folder to
// link to.
struct PluginFolder {
  // Must stay above module and target, whose initialisers call file() on these two; members are
  // initialised in the order of their declaration.
  TempFolder folder, elsewhere;
  std::string module = folder.file("skelvane.dlm");
  std::string target = elsewhere.file("skelvane.dlm");

  PluginFolder() {
    for (const std::string& copy : {module, target}) copyModule(MODULE_PATH, copy);
  }
  // Replaces the module by a link of the same name. The copy has to go first, as create_symlink
  // fails when the name is taken.
  void linkModuleToTarget() const {
    fs::remove(module);
    fs::create_symlink(target, module);
  }
};

// Sets the given bits and keeps the others. It follows symlinks, so a link given here would change
// its target.
void add(const std::string& path, fs::perms p) { fs::permissions(path, p, fs::perm_options::add); }

// One way to spoil a good PluginFolder and the report expected for it. The expectations are
// functions because the temporary paths and modes are known only once the folder exists and make
// has run.
struct TrustCase {
  const char* name;
  std::function<void(const PluginFolder&)> make;
  // The path reported and what is said of it.
  std::function<std::string(const PluginFolder&)> reported;
  // The whole text after "path: ", compared exactly and not as a fragment.
  std::function<std::string(const PluginFolder&)> because;
};

// A refused folder takes all its modules with it under a single report, while a refused module
// answers only for itself.
const std::string FOLDER_SKIPPED = ", so none of its modules are loaded";
const std::string MODULE_SKIPPED = ", so it is not loaded";

// Each entry starts from a folder that would load, so the bits added by make are the only reason
// for the refusal.
const TrustCase WRITABLE[] = {
    {"folder writable by its group", [](const PluginFolder& p) { add(p.folder.path(), fs::perms::group_write); },
     [](const PluginFolder& p) { return p.folder.path(); },
     [](const PluginFolder& p) {
       // The mode is read back from the disk, since the remaining bits depend on how the folder
       // was created: one at 0700 reads 0720 once its group may write.
       return "the plug-in folder is writable by its group (mode " + mode(p.folder.path()) + ")" + FOLDER_SKIPPED;
     }},
    {"folder writable by anyone", [](const PluginFolder& p) { add(p.folder.path(), fs::perms::others_write); },
     [](const PluginFolder& p) { return p.folder.path(); },
     [](const PluginFolder& p) {
       return "the plug-in folder is writable by anyone (mode " + mode(p.folder.path()) + ")" + FOLDER_SKIPPED;
     }},
    {"module writable by its group", [](const PluginFolder& p) { add(p.module, fs::perms::group_write); },
     [](const PluginFolder& p) { return p.module; },
     [](const PluginFolder& p) { return "is writable by its group (mode " + mode(p.module) + ")" + MODULE_SKIPPED; }},
    {"module writable by anyone",
     [](const PluginFolder& p) { add(p.module, fs::perms::group_write | fs::perms::others_write); },
     [](const PluginFolder& p) { return p.module; },
     [](const PluginFolder& p) {
       return "is writable by its group and by anyone (mode " + mode(p.module) + ")" + MODULE_SKIPPED;
     }},
    {"symlinked module whose target anyone may write",
     [](const PluginFolder& p) {
       // Only the target is opened up. The report is still filed under the link's path, and the
       // target appears in the reason.
       p.linkModuleToTarget();
       add(p.target, fs::perms::others_write);
     },
     [](const PluginFolder& p) { return p.module; },
     [](const PluginFolder& p) {
       // The target is expected in canonical form, which also resolves any symlink on the way to
       // the temporary folder itself.
       return "links to " + fs::canonical(p.target).string() + ", which is writable by anyone (mode " + mode(p.target) +
              ")" + MODULE_SKIPPED;
     }},
};

// Spoils a fresh folder, loads it and expects no module and exactly one report. The expected text
// is built after make, so it quotes the mode that the manager met. For a spoiled folder, a second
// report about the module inside would fail the match.
void expectRefused(const TrustCase& c) {
  const PluginFolder p;
  c.make(p);
  PluginManager plugins;
  plugins.loadFolder(p.folder.path());
  EXPECT_THAT(plugins.modules(), IsEmpty()) << c.name;
  EXPECT_THAT(plugins.reports(), ElementsAre("plug-in " + c.reported(p) + ": " + c.because(p))) << c.name;
}

TEST(PluginTrustTest, WhatOthersThanTheOwnerMayWriteIsNotLoaded) {
  for (const TrustCase& c : WRITABLE) expectRefused(c);
}

TEST(PluginTrustTest, AFolderAndModuleOnlyTheirOwnerMayWriteLoad) {
  // The counterpart to the refusals: the same folder left unspoiled loads without a report, both
  // with the module in place and through a link.
  for (const bool linked : {false, true}) {
    const PluginFolder p;
    if (linked) p.linkModuleToTarget();
    PluginManager plugins;
    plugins.loadFolder(p.folder.path());
    EXPECT_THAT(plugins.reports(), IsEmpty()) << linked;
    EXPECT_EQ(plugins.modules().size(), 1u) << linked;
  }
}

// The folders of the environment's plug-in path are held to the same rules.
TEST(PluginTrustTest, TheEnvironmentsFoldersAreCheckedToo) {
  const PluginFolder p;
  add(p.folder.path(), fs::perms::others_write);
  const EnvironmentSetting path(scene::PLUGIN_PATH_VARIABLE, p.folder.path());
  PluginManager plugins;
  plugins.loadAll();
  ASSERT_EQ(plugins.modules().size(), 1u);
  // The spoiled folder holds a module too, so the count alone would not tell which one was loaded;
  // the path shows that it is the built one from the default folder.
  EXPECT_EQ(fs::canonical(plugins.modules()[0].path), fs::canonical(MODULE_PATH));
  EXPECT_THAT(plugins.reports(), ElementsAre("plug-in " + p.folder.path() + ": the plug-in folder is writable by anyone (mode " +
                                             mode(p.folder.path()) + ")" + FOLDER_SKIPPED));
}

// Giving a file to another user takes root; CI runs as root.
TEST(PluginTrustTest, WhatAnotherUserOwnsIsNotLoaded) {
  if (geteuid() != 0) GTEST_SKIP() << "making a file owned by another user needs root";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  // Copied out at once, because getpwnam returns static storage that a later lookup may overwrite.
  const uid_t uid = nobody->pw_uid;
  // A group of -1 leaves the group as it is. chown follows symlinks. A failed ASSERT leaves only
  // this lambda, so the case runs on with the failure recorded.
  const auto give = [uid](const std::string& path) { ASSERT_EQ(chown(path.c_str(), uid, static_cast<gid_t>(-1)), 0); };
  const std::string owner = "owned by nobody (uid " + std::to_string(uid) + "), not by the running user or root";
  // Built inside the test, unlike WRITABLE, because the functions capture give and owner, which
  // depend on the uid found at run time.
  const TrustCase OWNED[] = {
      {"folder", [&](const PluginFolder& p) { give(p.folder.path()); },
       [](const PluginFolder& p) { return p.folder.path(); },
       [&](const PluginFolder&) { return "the plug-in folder is " + owner + FOLDER_SKIPPED; }},
      {"module", [&](const PluginFolder& p) { give(p.module); }, [](const PluginFolder& p) { return p.module; },
       [&](const PluginFolder&) { return "is " + owner + MODULE_SKIPPED; }},
      {"symlinked module",
       [&](const PluginFolder& p) {
         p.linkModuleToTarget();
         // Only the target changes hands; the link stays with the running user, so a refusal here
         // must come from following it.
         give(p.target);
       },
       [](const PluginFolder& p) { return p.module; },
       [&](const PluginFolder& p) {
         return "links to " + fs::canonical(p.target).string() + ", which is " + owner + MODULE_SKIPPED;
       }},
  };
  for (const TrustCase& c : OWNED) expectRefused(c);
}

}  // namespace
