#include <cstring>
#include <string>

#include "ui/messages.h"
#include "ui/windows.h"
#include "support/shell_fixture.h"

using namespace skelvane;

namespace {

using CentreWindowTest = ShellTest;

TEST_F(CentreWindowTest, CentresAndKeepsTheSize) {
  struct Case {
    int x, y, width, height;  // the rectangle
    int windowWidth, windowHeight;
    int left, top;  // expected
  };
  const Case cases[] = {
      {10, 20, 300, 200, 100, 50, 110, 95},
      {0, 0, 100, 100, 100, 100, 0, 0},
      {0, 0, 51, 31, 50, 30, 0, 0},          // odd difference rounds down to zero
      {0, 0, 53, 35, 50, 30, 1, 2},
      {0, 0, 50, 40, 101, 40, -25, 0},       // wider: half of −51 toward zero, not −26
      {5, 7, 50, 20, 100, 33, -20, 1},       // taller: half of −13 is −6
      {-10, -20, 10, 10, 15, 17, -12, -23},  // negative corner, odd differences
      {-100, 50, 20, 20, 20, 20, -100, 50},
  };
  for (const Case& c : cases) {
    platform::Window w = ws.createPlainWindow({400, 300, 400 + c.windowWidth, 300 + c.windowHeight});
    centreWindow(w, c.x, c.y, c.width, c.height);
    platform::Rect r;
    ASSERT_TRUE(ws.getWindowRect(w, r));
    EXPECT_EQ(r.left, c.left) << c.x << "," << c.width << " window " << c.windowWidth;
    EXPECT_EQ(r.top, c.top) << c.y << "," << c.height << " window " << c.windowHeight;
    EXPECT_EQ(r.right - r.left, c.windowWidth);
    EXPECT_EQ(r.bottom - r.top, c.windowHeight);
    ws.destroyWindow(w);
  }
}

TEST_F(CentreWindowTest, UnknownWindowIsLeftAlone) {
  platform::Window kept = ws.createPlainWindow({1, 2, 3, 4});
  platform::Window gone = ws.createPlainWindow({5, 6, 7, 8});
  ws.destroyWindow(gone);
  centreWindow(gone, 0, 0, 100, 100);
  centreWindow(nullptr, 0, 0, 100, 100);
  platform::Rect r;
  EXPECT_FALSE(ws.getWindowRect(gone, r));
  ASSERT_TRUE(ws.getWindowRect(kept, r));
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.bottom, 4);
}

class ChooseOpenFileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    owner = ws.createPlainWindow({0, 0, 640, 480});
    std::strcpy(file, "left over");
  }

  static constexpr char FILTER[] = "PRX files\0*.PRX\0";
  platform::Window owner = nullptr;
  char file[OPEN_FILE_BUFFER_SIZE];
};

TEST_F(ChooseOpenFileTest, ChosenFileArrivesWithItsPath) {
  loadModule();
  ws.setForegroundWindow(nullptr);
  ws.queueOpenFile("/home/user/setups/arm.prx");
  EXPECT_TRUE(chooseOpenFile(owner, file, FILTER, loadResourceString(77)));
  EXPECT_STREQ(file, "/home/user/setups/arm.prx");
  EXPECT_EQ(ws.foreground(), owner);
  ASSERT_EQ(ws.openFileRequests().size(), 1u);
  const auto& request = ws.openFileRequests()[0];
  EXPECT_EQ(request.owner, owner);
  EXPECT_EQ(request.filter, "PRX files|*.PRX");
  EXPECT_EQ(request.title, "Select PRX file to import data from");
  EXPECT_EQ(request.options, platform::OPENFILE_MUST_EXIST | platform::OPENFILE_KEEP_DIRECTORY);
}

TEST_F(ChooseOpenFileTest, CancelGivesFalseAndAnEmptyBuffer) {
  ws.queueOpenFile("");
  EXPECT_FALSE(chooseOpenFile(owner, file, FILTER, "Open"));
  EXPECT_STREQ(file, "");
  EXPECT_EQ(ws.foreground(), owner);
  EXPECT_EQ(ws.openFileRequests().size(), 1u);
}

TEST_F(ChooseOpenFileTest, BufferHolds1023CharactersOfPath) {
  const std::string longest = "/" + std::string(OPEN_FILE_BUFFER_SIZE - 2, 'p');
  ws.queueOpenFile(longest);
  EXPECT_TRUE(chooseOpenFile(owner, file, FILTER, "Open"));
  EXPECT_EQ(std::string(file), longest);
  ws.queueOpenFile(longest + "q");
  EXPECT_FALSE(chooseOpenFile(owner, file, FILTER, "Open"));
  EXPECT_STREQ(file, "");
}

}  // namespace
