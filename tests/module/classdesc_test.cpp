/*
 * Checks the plug-in library's exported queries and the two class descriptors it hands out by
 * index, 0 for the warp and 1 for the binding. The export tests work with no module loaded, while
 * the descriptor tests call loadModule() first, because class names come from the loaded module's
 * string table. The last two tests create objects through the descriptors, look at their initial
 * state and let them go with DeleteThis.
 */
#include <climits>
#include <cstring>

#include "model/svmodobj.h"
#include "module/classdesc.h"
#include "module/exports.h"
#include "ui/messages.h"
#include "support/shell_fixture.h"
#include "model/svwarp.h"

using namespace skelvane;

namespace {

using ExportsTest = ShellTest;

TEST_F(ExportsTest, LibraryAnswers) {
  EXPECT_EQ(LibNumberClasses(), 2);
  EXPECT_EQ(LibVersion(), 100u);
  EXPECT_EQ(LibVersion(), PLUGIN_API_VERSION);
  const char* description = LibDescription();
  ASSERT_NE(description, nullptr);
  // 12 is the full length of the expected prefix, so whatever follows it in the description is
  // left open.
  EXPECT_EQ(std::strncmp(description, "Skelvane MAX", 12), 0) << description;
  EXPECT_EQ(std::strpbrk(description, "\r\n"), nullptr);
  // Both sides are plain pointers, so this compares addresses: repeated calls must return the same
  // string, not just equal text.
  EXPECT_EQ(LibDescription(), description);
}

TEST_F(ExportsTest, ClassDescriptorsByIndex) {
  ClassDesc* warp = LibClassDesc(0);
  ClassDesc* mod = LibClassDesc(1);
  ASSERT_NE(warp, nullptr);
  ASSERT_NE(mod, nullptr);
  EXPECT_NE(warp, mod);
  EXPECT_EQ(warp, &SkelvaneWarpDesc);
  EXPECT_EQ(mod, &SkelvaneModDesc);
  // Repeated lookups must give the same objects, so a descriptor cannot be made anew for each
  // call.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(LibClassDesc(0), warp);
    EXPECT_EQ(LibClassDesc(1), mod);
  }
  // The index is checked at both ends: 2 is the first one past the class count, and the int
  // extremes would show a check that overflows.
  for (int i : {-1, 2, 3, 100, INT_MIN, INT_MAX}) EXPECT_EQ(LibClassDesc(i), nullptr) << i;
}

struct DescCase {
  int index;
  const char* name;
  SClass_ID superClass;
  Class_ID classId;
};

const DescCase DESC_CASES[] = {
    {0, "Skelvane", 0x830, Class_ID(0x25055820, 0x25055821)},
    {1, "SkelvaneMod", 0x820, Class_ID(0x36596560, 0x36596561)},
};

using ClassDescTest = ShellTest;

TEST_F(ClassDescTest, DescriptorAnswers) {
  // The names compared below are empty until a module is loaded.
  loadModule();
  for (const DescCase& c : DESC_CASES) {
    SCOPED_TRACE(c.name);
    ClassDesc* desc = LibClassDesc(c.index);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->IsPublic(), 1);
    EXPECT_EQ(desc->BeginCreate(nullptr), 0);
    EXPECT_EQ(desc->EndCreate(nullptr), 0);
    EXPECT_STREQ(desc->ClassName(), c.name);
    EXPECT_EQ(desc->SuperClassID(), c.superClass);
    EXPECT_EQ(desc->ClassID(), c.classId);
    ASSERT_NE(desc->Category(), nullptr);
    EXPECT_STREQ(desc->Category(), "");
  }
}

TEST_F(ClassDescTest, ClassNameSurvivesLaterStringLoads) {
  loadModule();
  const char* warpName = LibClassDesc(0)->ClassName();
  const char* modName = LibClassDesc(1)->ClassName();
  // Both names are still held here, so a name kept in a buffer that later string loads reuse would
  // be overwritten and fail below.
  loadResourceString(22);
  EXPECT_STREQ(warpName, "Skelvane");
  EXPECT_STREQ(modName, "SkelvaneMod");
}

TEST_F(ClassDescTest, ClassNameIsReadFromTheTableEachTime) {
  // The string ids run against the class indices: 14 names the binding, index 1, and 15 names the
  // warp, index 0.
  const platform::StringResource renamed[] = {{14, "BindingRenamed"}, {15, "WarpRenamed"}};
  const platform::ResourceDirectory directory = {renamed, 2, nullptr, 0};
  // The instance points to the directory and the directory to the strings, so both must outlive
  // its time as the loaded module.
  platform::ModuleInstance other{"other.dlm", &directory};

  loadModule();
  EXPECT_STREQ(LibClassDesc(0)->ClassName(), "Skelvane");
  EXPECT_STREQ(LibClassDesc(1)->ClassName(), "SkelvaneMod");
  SkelvaneModuleExit();
  ASSERT_EQ(SkelvaneModuleEntry(&other), 1);
  EXPECT_STREQ(LibClassDesc(0)->ClassName(), "WarpRenamed");
  EXPECT_STREQ(LibClassDesc(1)->ClassName(), "BindingRenamed");
  SkelvaneModuleExit();
  // With no module loaded the name is an empty string, neither null nor the name last read.
  EXPECT_STREQ(LibClassDesc(0)->ClassName(), "");
}

TEST_F(ClassDescTest, CreateGivesFreshWarpsWhetherLoadingOrNot) {
  loadModule();
  ClassDesc* desc = LibClassDesc(0);
  // Both values of the flag must give an equally complete object. The results are held as
  // Animatable so that dynamic_cast can check their real type.
  Animatable* made[2] = {static_cast<Animatable*>(desc->Create(false)),
                         static_cast<Animatable*>(desc->Create(true))};
  ASSERT_NE(made[0], nullptr);
  ASSERT_NE(made[1], nullptr);
  EXPECT_NE(made[0], made[1]);
  for (Animatable* a : made) {
    auto* warp = dynamic_cast<SkelvaneWarp*>(a);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->ClassID(), desc->ClassID());
    EXPECT_EQ(warp->SuperClassID(), desc->SuperClassID());
    // The count already stands at 1 before the test makes any reference of its own.
    EXPECT_EQ(warp->refCount, 1);
    EXPECT_EQ(warp->boneCount(), 0);
    EXPECT_STREQ(warp->boundNodeName, "");
    EXPECT_NE(warp->paramBlock, nullptr);
  }
  for (Animatable* a : made) a->DeleteThis();
}

TEST_F(ClassDescTest, CreateGivesUnboundBindingsWhetherLoadingOrNot) {
  loadModule();
  ClassDesc* desc = LibClassDesc(1);
  Animatable* made[2] = {static_cast<Animatable*>(desc->Create(false)),
                         static_cast<Animatable*>(desc->Create(true))};
  ASSERT_NE(made[0], nullptr);
  ASSERT_NE(made[1], nullptr);
  EXPECT_NE(made[0], made[1]);
  for (Animatable* a : made) {
    auto* mod = dynamic_cast<SkelvaneMod*>(a);
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->ClassID(), desc->ClassID());
    EXPECT_EQ(mod->SuperClassID(), desc->SuperClassID());
    // A new binding has neither warp nor node, and both of its reference slots answer null rather
    // than failing.
    EXPECT_EQ(mod->warp, nullptr);
    EXPECT_EQ(mod->node, nullptr);
    EXPECT_EQ(mod->GetReference(0), nullptr);
    EXPECT_EQ(mod->GetReference(1), nullptr);
  }
  for (Animatable* a : made) a->DeleteThis();
}

}  // namespace
