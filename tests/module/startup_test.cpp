/*
 * Checks what module entry and exit do with the instance, the controls and the cursors, and how
 * the current cursor is set, saved and restored. Entry stores the instance and fills the handles
 * that cursorHandle() gives out; exit sets both back to null. Most cursors come from the
 * instance's resource directory, but the two arrows are there even when it has none. The handles
 * and the saved cursor are shared by all the cursor functions, so a test must load a module before
 * it sets a module cursor.
 */
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ui/cursors.h"
#include "module/startup.h"
#include "ui/messages.h"
#include "ui/module_instance.h"
#include "support/shell_fixture.h"

using namespace skelvane;

namespace {

// What one loaded cursor must look like, and the function that must make it the current one.
struct CursorCase {
  CursorId id;
  const char* name;
  int colours, hotX, hotY;
  void (*set)();
};

// The cursors that entry loads from the module's own resources. The two arrows are left out
// because they do not come from there, and the pick cursor because it is never loaded.
const CursorCase MODULE_CURSORS[] = {
    {CURSOR_WAIT, "IDC_SV_CURSORWAIT", 2, 16, 15, setWaitCursor},
    {CURSOR_DRAG, "IDC_SV_CURSORDRAG", 2, 15, 16, setDragCursor},
    {CURSOR_FETCH, "IDC_SV_CURSORFETCH", 2, 15, 16, setFetchCursor},
    {CURSOR_CROSS, "IDC_SV_CURSORCROSS", 2, 16, 16, setCrossCursor},
    {CURSOR_ZOOM, "IDC_SV_CURSORZOOM", 16, 13, 14, setZoomCursor},
    {CURSOR_ROTATE, "IDC_SV_CURSORROTATE", 16, 16, 15, setRotateCursor},
    {CURSOR_TWIST, "IDC_SV_CURSORTWIST", 16, 15, 15, setTwistCursor},
    {CURSOR_BONE, "IDC_SV_CURSORBONE", 2, 15, 15, setBoneCursor},
};

using StartupTest = ShellTest;

TEST_F(StartupTest, EntryStoresTheInstanceAndReadiesTheControls) {
  // The instance must still be null here, so the fixture may not load the module during its own
  // set-up.
  EXPECT_EQ(moduleInstance(), nullptr);
  EXPECT_EQ(SkelvaneModuleEntry(&module), 1);
  EXPECT_EQ(moduleInstance(), &module);
  EXPECT_TRUE(ws.customControlsReady());
  EXPECT_EQ(ws.customControlsModule(), &module);
  EXPECT_TRUE(ws.commonControlsReady());
  SkelvaneModuleExit();
  EXPECT_EQ(moduleInstance(), nullptr);
}

TEST_F(StartupTest, ModuleCursorsLoadWithTheirImagesAndHotSpots) {
  loadModule();
  for (const CursorCase& c : MODULE_CURSORS) {
    platform::Cursor handle = cursorHandle(c.id);
    ASSERT_NE(handle, nullptr) << c.name;
    // Going from the handle back to its resource proves that this id got its own picture and not a
    // neighbour's.
    const platform::CursorResource* image = ws.cursorImage(handle);
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_STREQ(image->name, c.name);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->colours, c.colours) << c.name;
    EXPECT_EQ(image->hotX, c.hotX) << c.name;
    EXPECT_EQ(image->hotY, c.hotY) << c.name;
    // The setter must use the very handle that cursorHandle() gives out, not a second copy of the
    // cursor.
    c.set();
    EXPECT_EQ(ws.getCursor(), handle) << c.name;
  }
}

TEST_F(StartupTest, TwoDistinctArrowsAfterTheModuleCursors) {
  loadModule();
  platform::Cursor arrow = cursorHandle(CURSOR_ARROW), arrow2 = cursorHandle(CURSOR_ARROW2);
  EXPECT_TRUE(ws.isArrow(arrow));
  EXPECT_TRUE(ws.isArrow(arrow2));
  // Both are arrows, yet their handles must differ, or the two setters could not be told apart
  // below.
  EXPECT_NE(arrow, arrow2);
  setArrowCursor();
  EXPECT_EQ(ws.getCursor(), arrow);
  setArrow2Cursor();
  EXPECT_EQ(ws.getCursor(), arrow2);
  std::set<platform::Cursor> handles;
  // The set drops repeats, so a full count means that no two ids share a handle.
  for (int i = 0; i < CURSOR_COUNT; ++i) handles.insert(cursorHandle(CursorId(i)));
  EXPECT_EQ(handles.size(), size_t(CURSOR_COUNT));
}

TEST_F(StartupTest, PickCursorIsInTheResourcesButNotLoaded) {
  loadModule();
  const platform::CursorResource* pick = platform::findCursorResource(&module, "IDC_SV_CURSORPICK");
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->colours, 2);
  EXPECT_EQ(pick->hotX, 12);
  EXPECT_EQ(pick->hotY, 5);
  // No id may lead back to the pick resource, though the module does contain it.
  for (int i = 0; i < CURSOR_COUNT; ++i) EXPECT_NE(ws.cursorImage(cursorHandle(CursorId(i))), pick);
}

TEST_F(StartupTest, MissingCursorLeavesItsHandleNone) {
  std::vector<platform::CursorResource> withoutZoom;
  for (const platform::CursorResource& c : cursorImages())
    if (std::strcmp(c.name, "IDC_SV_CURSORZOOM") != 0) withoutZoom.push_back(c);
  // Exactly one picture must have gone. If the zoom resource had another name, the copy would be
  // whole and the test would prove nothing.
  ASSERT_EQ(withoutZoom.size(), cursorImages().size() - 1);
  // The directory only borrows the storage of the two lists, so withoutZoom must not change from
  // here on.
  const platform::ResourceDirectory directory = {stringTable().data(), int(stringTable().size()),
                                                 withoutZoom.data(), int(withoutZoom.size())};
  platform::ModuleInstance partial{"partial.dlm", &directory};
  // A missing picture is no reason for entry to fail: it still returns 1 and, as checked at the
  // end, shows no message.
  EXPECT_EQ(SkelvaneModuleEntry(&partial), 1);
  EXPECT_EQ(cursorHandle(CURSOR_ZOOM), nullptr);
  for (const CursorCase& c : MODULE_CURSORS) {
    if (c.id == CURSOR_ZOOM) continue;
    // One gap must not stop the other cursors from loading.
    EXPECT_NE(cursorHandle(c.id), nullptr) << c.name;
  }
  EXPECT_TRUE(ws.isArrow(cursorHandle(CURSOR_ARROW)));
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(StartupTest, NoResourcesLeaveOnlyTheArrows) {
  // A null directory, as opposed to an empty one, must also be accepted by the cursor and string
  // lookups.
  platform::ModuleInstance bare{"bare.dlm", nullptr};
  EXPECT_EQ(SkelvaneModuleEntry(&bare), 1);
  for (const CursorCase& c : MODULE_CURSORS) EXPECT_EQ(cursorHandle(c.id), nullptr) << c.name;
  EXPECT_TRUE(ws.isArrow(cursorHandle(CURSOR_ARROW)));
  EXPECT_TRUE(ws.isArrow(cursorHandle(CURSOR_ARROW2)));
  EXPECT_STREQ(loadResourceString(2), "");
}

using CursorImageTest = ShellTest;

TEST_F(CursorImageTest, NineDistinctPicturesInTheirPalettes) {
  // Nine pictures are the eight that entry loads and the pick cursor.
  ASSERT_EQ(cursorImages().size(), 9u);
  for (const platform::CursorResource& c : cursorImages()) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.pixels, nullptr);
    ASSERT_EQ(c.width * c.height, 32 * 32);
    std::set<int> used;
    for (int i = 0; i < c.width * c.height; ++i) {
      // Pixel value 0 is transparent and the colours count from 1, so a 16-colour picture may hold
      // 16 itself, not just 15.
      EXPECT_LE(c.pixels[i], c.colours);
      if (c.pixels[i]) used.insert(c.pixels[i]);
    }
    if (c.colours == 2) {
      EXPECT_EQ(used, (std::set<int>{1, 2}));
    } else {
      // With fewer than three colours the picture would fit the two-colour palette.
      EXPECT_GE(used.size(), 3u);
    }
    int transparent = 32 * 32;
    // The comparison yields 1 for a drawn pixel and 0 for a transparent one. Of 1024 pixels more
    // than 341 must be left over.
    for (int i = 0; i < 32 * 32; ++i) transparent -= c.pixels[i] != 0;
    EXPECT_GT(transparent, 32 * 32 / 3) << "a figure, not a filled square";
    // The hot spot sits on the picture, where the eye expects it.
    ASSERT_GE(c.hotX, 0);
    ASSERT_LT(c.hotX, 32);
    ASSERT_GE(c.hotY, 0);
    ASSERT_LT(c.hotY, 32);
    // Pixels are stored row by row: a hot spot at 12, 5 is pixel 5 * 32 + 12 = 172. The asserts
    // above keep this index inside the array.
    EXPECT_NE(c.pixels[c.hotY * 32 + c.hotX], 0);
  }
  // Starting j after i compares each pair once, 36 pairs for nine pictures, and never a picture
  // with itself.
  for (size_t i = 0; i < cursorImages().size(); ++i)
    for (size_t j = i + 1; j < cursorImages().size(); ++j)
      EXPECT_NE(std::memcmp(cursorImages()[i].pixels, cursorImages()[j].pixels, 32 * 32), 0)
          << cursorImages()[i].name << " and " << cursorImages()[j].name;
}

using SavedCursorTest = ShellTest;

TEST_F(SavedCursorTest, RestoreWithoutSaveDoesNothing) {
  loadModule();
  setDragCursor();
  // The change count shows whether restoreCursor() set a cursor at all; getCursor() alone would
  // miss the same cursor being set again.
  int changes = ws.cursorChanges();
  restoreCursor();
  EXPECT_EQ(ws.cursorChanges(), changes);
  EXPECT_EQ(ws.getCursor(), cursorHandle(CURSOR_DRAG));
}

TEST_F(SavedCursorTest, RestoreBringsBackTheSavedCursor) {
  loadModule();
  setBoneCursor();
  saveCursor();
  setWaitCursor();
  EXPECT_EQ(ws.getCursor(), cursorHandle(CURSOR_WAIT));
  restoreCursor();
  EXPECT_EQ(ws.getCursor(), cursorHandle(CURSOR_BONE));
  setZoomCursor();
  // A second restore without a new save still brings back the bone cursor, so restoring does not
  // use up the saved one.
  restoreCursor();
  EXPECT_EQ(ws.getCursor(), cursorHandle(CURSOR_BONE));
}

TEST_F(SavedCursorTest, WaitScopeShowsWaitAndRestores) {
  loadModule();
  setCrossCursor();
  {
    // The scope object saves and sets the cursor when it is made and restores it when the block
    // ends.
    WaitCursorScope wait;
    EXPECT_EQ(ws.getCursor(), cursorHandle(CURSOR_WAIT));
  }
  EXPECT_EQ(ws.getCursor(), cursorHandle(CURSOR_CROSS));
}

TEST_F(SavedCursorTest, UnloadForgetsTheSavedCursorAndHandles) {
  loadModule();
  setTwistCursor();
  saveCursor();
  SkelvaneModuleExit();
  // The loop covers every id, so the arrows are forgotten along with the module's own cursors.
  for (int i = 0; i < CURSOR_COUNT; ++i) EXPECT_EQ(cursorHandle(CursorId(i)), nullptr);
  platform::Cursor other = ws.standardArrowCursor();
  // A different cursor is set first so that a leftover save would show: restoring would then
  // replace it with the twist cursor's old handle.
  ws.setCursor(other);
  restoreCursor();
  EXPECT_EQ(ws.getCursor(), other);
}

}  // namespace
