/*
 * Pins the module's string table and the way loadResourceString() reads it. Some tests compare the
 * table with the list below, text by text and id by id, so adding, removing or rewording a string
 * means changing the list too. The others cover the loader: missing ids, no module, its one shared
 * buffer and the length limit. Because a load overwrites that buffer, a text is compared or copied
 * before the next load. The loader needs a module entered first; until then it gives an empty
 * string.
 */
#include <set>
#include <string>
#include <vector>

#include "ui/messages.h"
#include "support/shell_fixture.h"

using namespace skelvane;

namespace {

struct StringCase {
  int id;
  const char* text;
};

// Every string but the about text, whose credits are checked by shape below.
const StringCase STRING_CASES[] = {
    {2, "Master frame"},
    {3, "Min. Width"},
    {4, "Falloff flag"},
    {5, "Falloff"},
    {6, "Strength flag"},
    {7, "Strength"},
    {8, "Skelvane Space Warp"},
    {9, "Skelvane"},
    {10, "Skelvane"},
    {11, "SkelvaneMod"},
    {12, "Skelvane"},
    {13, "Skelvane Binding"},
    {14, "SkelvaneMod"},
    {15, "Skelvane"},
    {16, "Parameter Change"},
    {17, " "},
    {19, "none"},
    {20, "selected"},
    {21, "Skelvane"},
    {22, "Skelvane MAX Influence Editor"},
    {23, "Off"},
    {24, "Zoom"},
    {25, "Zoom region"},
    {26, "Zoom extent"},
    {27, "Pan (move) viewport"},
    {28, "Rotate viewport"},
    {29, "Select all bones"},
    {30, "Deselect all bones"},
    {31, "Invert bones' selection"},
    {34, "Select bones from list"},
    {35, "Edit influence of selected bones"},
    {36, "Edit bones' influence interactively"},
    {37, "Select all vertices"},
    {38, "Deselect all vertices"},
    {39, "Invert vertices' selection"},
    {40, "Select vertices by region"},
    {43, "Exclude selected vertices from selected bones"},
    {44, "Select vertices excluded from selected bones (Shift=only)"},
    {45, "Include selected vertices into selected bones"},
    {46, "Draw mesh on/off"},
    {47, "Error|Can't get device context"},
    {48, "Error|Can't create memory device context"},
    {49, "Error|Can't create device compatible bitmap"},
    {50, "Error|Can't select device compatible bitmap"},
    {51, "Left click and hold to begin moving. Right click to cancel"},
    {52, "Left click and hold one corner of zoom region. Right click to cancel"},
    {53, "No bound mesh|Choose bound node first"},
    {54, "Left click and hold to begin selecting. Right click to cancel"},
    {57, "Left click and hold to begin rotating. Right click to cancel"},
    {58, "Drag and release button to accept"},
    {59, "Rotate and release button to accept"},
    {60, "Select zoom region"},
    {61, "Select vertices in region (Ctrl=select, Alt=deselect, None=invert)"},
    {64, "No bones selected|Select some bones first"},
    {65, "skelvane.hlp"},
    {66, "Select bones for group operations"},
    {67, "Select bound node"},
    {68, "Node not found|%s"},
    {69, "Node %s|You have selected an object that is not currently\n\rbound to the Skelvane space warp\n\r\n\rPlease bind it first\n\rthen select it as the Bound Node"},
    {70, "Number of vertices has changed|Vertices list for one or more bones\n\rhas vertices count different from <%s>\n\r\n\rReset vertices list?"},
    {71, "Add/remove bones for "},
    {72, "Allocation error|Can't allocate mesh"},
    {73, "%s  Falloff=%g  Strength=%g"},
    {74, "Left-click a bone to select/deselect. Right-click to cancel"},
    {75, "Left-click a bone to edit influence. Right-click to cancel"},
    {76, "Select"},
    {77, "Select PRX file to import data from"},
    {78, "Can't open file to read|%s"},
    {79, "ERROR|Number of bones exceeds %d\n\r in file \n\r %s"},
    {80, "Error in file|%s"},
    {81, "Left-click a bone to select. Right-click to cancel"},
    {82, "Select vertices in the zone(s) of selected bone(s) (Shift=only)"},
    {83, "Deselect vertices in the zone(s) of selected bone(s) (Shift=only)"},
    {84, "Draw bones on/off"},
    {85, "Left click and hold to begin zooming. Right click to cancel"},
    {86, "Zoom and release button to accept"},
    {87, "Sorry,|this feature is not implemented"},
    {88, "Left-click a bone to visualize influence. Right-click to cancel"},
    {89, "Visualize bone's influence"},
    {91, "Quit Influence Editor"},
    {92, "Skelvane MAX Influence Editor|Do you really want to quit?"},
    {93, "Allocation error|Can't allocate memory for current operation"},
    {94, "Bone exclusion data can't be imported now|Because the bound node is either not specified or invalid\n\r\n\rSpecify correct bound node, and try to import PRX again"},
    {95, "Bone exclusion data can't be imported|Because memory allocation error\n\ror computation error occured"},
    {96, "Reset exclusion"},
    {97, "Are you sure to erase all vertex exclusion sets?|All vertex-from-bone exclusion information\n\rwill be cleared !"},
    {98, "Toggle vertex display mode"},
    {100, "Select unlinked "},
    {101, "Deselect unlinked"},
    {102, "Exclude unlinked from selected bones"},
    {103, "Left-click a bone to select unlinked (Shift=only). Right click to cancel"},
    {104, "Left-click a bone to deselect unlinked (Shift=only). Right click to cancel"},
    {105, "Duplicate bone names|Bone: %s\n\r\n\rBone names should be unique"},
    // Numbered apart from the rest: refusing a bone list longer than the bone slots.
    {200, "Too many bones|%d bones were chosen\n\r\n\rAt most %d bones can be assigned; nothing was changed"},
};

// The part before the | becomes the message caption, the rest its body.
constexpr const char* ABOUT_HEAD =
    "About Skelvane MAX|Skelvane MAX v.1.0 - skeletal deformation plug-in\r\nfor 3D Studio MAX\r\n\r\n";
// Filled in when the About box opens, first with the build and then with the edition.
constexpr const char* ABOUT_TAIL = "\r\n\r\n%s - %s";

using StringTableTest = ShellTest;

TEST_F(StringTableTest, EveryStringLoadsItsExactText) {
  loadModule();
  // Each pointer is compared before the next load reuses its buffer, and EXPECT lets one run
  // report all the wrong texts.
  for (const StringCase& c : STRING_CASES) EXPECT_STREQ(loadResourceString(c.id), c.text) << "string " << c.id;
}

TEST_F(StringTableTest, AboutTextHasHeadThreeCreditLinesAndPlaceholders) {
  loadModule();
  std::string about = loadResourceString(1);
  std::string head = ABOUT_HEAD, tail = ABOUT_TAIL;
  // Without this the size_t subtractions below could wrap to huge values. It also leaves at least
  // one character for the credits.
  ASSERT_GT(about.size(), head.size() + tail.size());
  EXPECT_EQ(about.substr(0, head.size()), head);
  EXPECT_EQ(about.substr(about.size() - tail.size()), tail);
  std::string credits = about.substr(head.size(), about.size() - head.size() - tail.size());
  std::vector<std::string> lines;
  // Splits at each \r\n; the piece after the last one ends the loop. For "a\r\nb\r\nc" start goes
  // 0, 3, 6 and three lines result. Two line ends in a row give an empty line, which is rejected
  // below.
  for (size_t start = 0;;) {
    size_t end = credits.find("\r\n", start);
    lines.push_back(credits.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 3u) << credits;
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.empty());
    // A % would be taken as a placeholder when the build and edition are filled in, and a lone \r
    // or \n would escape the split above.
    EXPECT_EQ(line.find_first_of("|%\r\n"), std::string::npos) << line;
  }
}

TEST_F(StringTableTest, TableHoldsExactlyTheListedIds) {
  // Id 1 is the about text, which STRING_CASES leaves out.
  std::set<int> expected = {1};
  for (const StringCase& c : STRING_CASES) expected.insert(c.id);
  std::set<int> actual;
  // Comparing sets alone would miss an id entered twice, so a failed insert is reported here.
  for (const platform::StringResource& s : stringTable()) EXPECT_TRUE(actual.insert(s.id).second) << "id " << s.id;
  EXPECT_EQ(actual, expected);
}

TEST_F(StringTableTest, MissingIdsAreEmptyEvenRightAfterAPresentOne) {
  loadModule();
  std::set<int> present = {1};
  for (const StringCase& c : STRING_CASES) present.insert(c.id);
  // Confirms that the list really has these gaps, so the loop below has something to test.
  for (int id : {0, 18, 32, 106}) EXPECT_EQ(present.count(id), 0u);
  // Runs from below the first id to past 105; 200 lies outside the range.
  for (int id = -1; id <= 130; ++id) {
    if (present.count(id)) continue;
    // Fills the buffer with a known text first. If a missing id left the buffer as it was, the
    // next check would see string 22 instead of an empty one.
    ASSERT_STRNE(loadResourceString(22), "");
    EXPECT_STREQ(loadResourceString(id), "") << "string " << id;
  }
}

TEST_F(StringTableTest, EmptyWithoutModuleInstance) {
  // No module has been entered yet; the answer is an empty string, not a null pointer.
  EXPECT_STREQ(loadResourceString(2), "");
  loadModule();
  EXPECT_STREQ(loadResourceString(2), "Master frame");
  SkelvaneModuleExit();
  // Leaving the module makes the loader empty again, with no text left over from the load before.
  EXPECT_STREQ(loadResourceString(2), "");
}

TEST_F(StringTableTest, OneSharedBufferOverwrittenByEachLoad) {
  loadModule();
  const char* first = loadResourceString(24);
  EXPECT_STREQ(first, "Zoom");
  const char* second = loadResourceString(29);
  // Compares the addresses, not the texts.
  EXPECT_EQ(first, second);
  // The earlier pointer now shows the later text, so a caller that needs two strings must copy the
  // first.
  EXPECT_STREQ(first, "Select all bones");
}

TEST_F(StringTableTest, TextsAreCutTo254Characters) {
  // At the limit, one past it and far past it.
  const std::string fits(254, 'a'), over(255, 'b'), far(300, 'c');
  const platform::StringResource strings[] = {{1, fits.c_str()}, {2, over.c_str()}, {3, far.c_str()}};
  // A directory of the test's own gives texts of exact lengths. It points into the strings above,
  // which must outlive the loads.
  const platform::ResourceDirectory directory = {strings, 3, nullptr, 0};
  platform::ModuleInstance custom{"custom.dlm", &directory};
  ASSERT_EQ(SkelvaneModuleEntry(&custom), 1);
  EXPECT_EQ(std::string(loadResourceString(1)), fits);
  // The cut drops the end: 255 characters become the first 254.
  EXPECT_EQ(std::string(loadResourceString(2)), over.substr(0, 254));
  EXPECT_EQ(std::string(loadResourceString(3)), far.substr(0, 254));
}

}  // namespace
