/*
 * Drives scene::PluginManager against the built skelvane module and against files that each break
 * one rule of loading. The tests build their own manager, load folders or single files into it,
 * then read modules() for what came in and reports() for what was refused. Temporary folders hold
 * links and copies of the modules: a link still leads to the same file, while a copy is a new one,
 * and the expected module counts rest on that difference. Tests that set the plug-in path variable
 * unset it again, because the environment is shared by the whole process.
 */
#include "scene/plugins/plugin_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "model/svmodobj.h"
#include "model/svwarp.h"
#include "plugin_files.h"
#include "support/temp_folder.h"

using namespace skelvane;

namespace {

namespace fs = std::filesystem;
using scene::PluginManager;
using testing::HasSubstr;
using testing::StartsWith;

const std::string MODULE_DIR = SKELVANE_MODULE_DIR;
const std::string MODULE_PATH = MODULE_DIR + "/skelvane.dlm";
const std::string BAD_DIR = SCENEIO_BAD_MODULE_DIR;

// Resolves symlinks and dot segments, so two spellings of one file compare equal. fs::canonical
// throws when the path does not exist, which fails the calling test.
std::string realPath(const std::string& p) { return fs::canonical(p).string(); }

TEST(PluginManagerTest, LoadsTheBuiltModuleWithItsTwoClasses) {
  PluginManager plugins;
  plugins.loadFolder(MODULE_DIR);
  EXPECT_THAT(plugins.reports(), testing::IsEmpty());
  const auto modules = plugins.modules();
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(realPath(modules[0].path), realPath(MODULE_PATH));
  EXPECT_THAT(modules[0].description, StartsWith("Skelvane MAX"));
  EXPECT_EQ(modules[0].version, PLUGIN_API_VERSION);
  ASSERT_EQ(modules[0].classes.size(), 2u);

  // The names come from the module's own string table, so its entry point ran
  // with its resources.
  ClassDesc* warp = modules[0].classes[0];
  ClassDesc* mod = modules[0].classes[1];
  EXPECT_STREQ(warp->ClassName(), "Skelvane");
  EXPECT_EQ(warp->SuperClassID(), 0x830u);
  // The ids are written out as numbers here while the lookups below use the named constants, so a
  // constant that changes its value is noticed.
  EXPECT_EQ(warp->ClassID(), Class_ID(0x25055820, 0x25055821));
  EXPECT_STREQ(mod->ClassName(), "SkelvaneMod");
  EXPECT_EQ(mod->SuperClassID(), 0x820u);
  EXPECT_EQ(mod->ClassID(), Class_ID(0x36596560, 0x36596561));

  EXPECT_EQ(plugins.findClass(0x830, SKELVANE_WARP_CLASS_ID), warp);
  EXPECT_EQ(plugins.findClass(0x820, SKELVANE_MOD_CLASS_ID), mod);
  // Both ids have to match: the warp's class id under the modifier's super class 0x820 finds
  // nothing.
  EXPECT_EQ(plugins.findClass(0x820, SKELVANE_WARP_CLASS_ID), nullptr);
  EXPECT_EQ(plugins.create(0x830, Class_ID(1, 2)), nullptr);

  // The first pair is spelled out so that the element type of the list can be deduced; the bare
  // braces after it are then converted to that type.
  for (auto [sc, id] : {std::pair{SClass_ID(0x830), SKELVANE_WARP_CLASS_ID}, {0x820, SKELVANE_MOD_CLASS_ID}}) {
    Animatable* made = plugins.create(sc, id, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->SuperClassID(), sc);
    EXPECT_EQ(made->ClassID(), id);
    // The test holds the object that create() returned and has to release it itself, once per
    // round of the loop.
    made->DeleteThis();
  }
}

// A file name inside the temporary folder and a piece of text that the report about it must
// contain.
struct BrokenCase {
  std::string file;
  std::string fault;
};

// Every broken module of the folder is reported in one line and skipped;
// the good module beside them loads.
TEST(PluginManagerTest, BrokenModulesAreReportedOneLineEachAndSkipped) {
  TempFolder folder;
  // Eight bytes of plain text without an ELF header, so the dynamic loader itself turns the file
  // down.
  writeBytes(folder.file("x.dlm"), {'n', 'o', 't', ' ', 'E', 'L', 'F', '\n'});
  // With a lax umask the file could be writable by others and be refused for that, and the
  // expected "cannot be loaded" would not appear.
  writableByOwnerOnly(folder.file("x.dlm"));
  // The texts follow bad_module.cpp: its wrong version is PLUGIN_API_VERSION - 1, hence 99 against
  // 100, and both numbers here must move when the interface version does. The null-descriptor
  // module announces one class and returns null for it, hence index 0 of 1.
  const std::vector<BrokenCase> cases = {
      {"x.dlm", "cannot be loaded"},
      {"no_exports.dlm", "lacks the exports LibDescription, LibNumberClasses, LibClassDesc, LibVersion"},
      {"wrong_version.dlm", "was built for plug-in interface version 99, but this host offers version 100"},
      {"entry_fails.dlm", "its entry point reported a failure"},
      {"negative_classes.dlm", "reports -1 classes, outside 0 to 1000"},
      {"absurd_classes.dlm", "reports 5000000 classes, outside 0 to 1000"},
      {"null_descriptor.dlm", "has no class descriptor at index 0 of 1"},
  };
  for (const BrokenCase& c : cases) {
    // x.dlm was written by hand above; copying onto it would throw, since copy_file refuses an
    // existing target by default.
    if (c.file != "x.dlm") copyModule(BAD_DIR + "/" + c.file, folder.file(c.file));
  }
  fs::create_symlink(MODULE_PATH, folder.file("skelvane.dlm"));
  // Files of other names are not modules.
  fs::copy_file(BAD_DIR + "/no_exports.dlm", folder.file("no_exports.so"));

  PluginManager plugins;
  plugins.loadFolder(folder.path());

  // The link gives the one good module. A report about no_exports.so would raise the count below
  // from seven to eight, so this also shows that the file was passed over.
  ASSERT_EQ(plugins.modules().size(), 1u);
  EXPECT_EQ(plugins.modules()[0].classes.size(), 2u);
  ASSERT_EQ(plugins.reports().size(), cases.size());
  for (const BrokenCase& c : cases) {
    const std::string prefix = "plug-in " + folder.file(c.file) + ": ";
    // Each report is searched for by its prefix, so the test does not depend on the order in which
    // the folder is read. rfind with position 0 can match only at the start of the string.
    const auto found = std::find_if(plugins.reports().begin(), plugins.reports().end(),
                                    [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    // Has to stop the test here, because found is dereferenced next.
    ASSERT_NE(found, plugins.reports().end()) << c.file;
    EXPECT_THAT(*found, HasSubstr(c.fault));
    EXPECT_EQ(found->find('\n'), std::string::npos) << *found;
  }
  std::ostringstream printed;
  plugins.printReports(printed);
  const std::string text = printed.str();
  // No report holds a line break of its own, so seven newlines for seven reports mean one line
  // each.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(cases.size()));
}

TEST(PluginManagerTest, TheSameFileIsLoadedOnceWhateverPathLeadsToIt) {
  TempFolder folder;
  fs::create_symlink(MODULE_PATH, folder.file("alias.dlm"));
  PluginManager plugins;
  plugins.loadFolder(MODULE_DIR);
  plugins.loadFolder(MODULE_DIR);
  // Asking for a file that is already loaded counts as success, adds no second module and leaves
  // no report.
  EXPECT_TRUE(plugins.loadModule(folder.file("alias.dlm")));
  EXPECT_EQ(plugins.modules().size(), 1u);
  EXPECT_THAT(plugins.reports(), testing::IsEmpty());
}

// A second copy of the module is a different file: it loads, but its classes
// keep their first provider.
TEST(PluginManagerTest, AClassOfferedTwiceKeepsItsFirstModule) {
  TempFolder folder;
  copyModule(MODULE_PATH, folder.file("copy.dlm"));
  PluginManager plugins;
  plugins.loadFolder(MODULE_DIR);
  // Remembered before the copy is loaded; comparing the pointer afterwards shows that the later
  // module did not take the class over.
  ClassDesc* first = plugins.findClass(0x830, SKELVANE_WARP_CLASS_ID);
  plugins.loadFolder(folder.path());
  ASSERT_EQ(plugins.modules().size(), 2u);
  // The copy is still listed as a module, only with no classes left to it.
  EXPECT_TRUE(plugins.modules()[1].classes.empty());
  EXPECT_EQ(plugins.findClass(0x830, SKELVANE_WARP_CLASS_ID), first);
  // One report for each of the module's two classes.
  ASSERT_EQ(plugins.reports().size(), 2u);
  EXPECT_THAT(plugins.reports()[0],
              StartsWith("plug-in " + folder.file("copy.dlm") + ": class 'Skelvane' (0x25055820, 0x25055821)"));
  EXPECT_THAT(plugins.reports()[1], HasSubstr("is already offered by"));
}

TEST(PluginManagerTest, FoldersComeFromTheBuildTheSettingAndTheEnvironment) {
  TempFolder a, b;
  // The empty parts, between the double colon and after the last one, must yield no folder:
  // "a::b:" gives just a and b, placed after the default folder and the settings.
  setenv(scene::PLUGIN_PATH_VARIABLE, (a.path() + "::" + b.path() + ":").c_str(), 1);
  const auto folders = PluginManager::searchFolders({"/setting/one", "/setting/two"});
  unsetenv(scene::PLUGIN_PATH_VARIABLE);
  EXPECT_EQ(realPath(PluginManager::defaultFolder()), realPath(MODULE_DIR));
  EXPECT_THAT(folders,
              testing::ElementsAre(PluginManager::defaultFolder(), "/setting/one", "/setting/two", a.path(), b.path()));
}

TEST(PluginManagerTest, AMissingFolderIsReportedAndTheOthersStillLoad) {
  TempFolder env;
  // A module that is bound to fail is used on purpose: its report proves that the environment's
  // folder was still read after the missing one.
  copyModule(BAD_DIR + "/wrong_version.dlm", env.file("old.dlm"));
  setenv(scene::PLUGIN_PATH_VARIABLE, env.path().c_str(), 1);
  PluginManager plugins;
  plugins.loadAll({"/no/such/folder"});
  unsetenv(scene::PLUGIN_PATH_VARIABLE);
  ASSERT_EQ(plugins.modules().size(), 1u);
  EXPECT_NE(plugins.findClass(0x820, SKELVANE_MOD_CLASS_ID), nullptr);
  // Reports come in search order, the setting's folder before the environment's.
  ASSERT_EQ(plugins.reports().size(), 2u);
  EXPECT_THAT(plugins.reports()[0], StartsWith("plug-in /no/such/folder: the plug-in folder cannot be read"));
  EXPECT_THAT(plugins.reports()[1], StartsWith("plug-in " + env.file("old.dlm") + ": was built for"));
}

TEST(PluginManagerTest, AMissingModuleFileIsReported) {
  PluginManager plugins;
  EXPECT_FALSE(plugins.loadModule("/no/such/module.dlm"));
  ASSERT_EQ(plugins.reports().size(), 1u);
  EXPECT_THAT(plugins.reports()[0], StartsWith("plug-in /no/such/module.dlm: cannot be found"));
}

}  // namespace
