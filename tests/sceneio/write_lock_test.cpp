// Writers of one file take turns: a writer that finds its lock held says so,
// waits for it, and gives up after SKELVANE_WRITE_WAIT seconds with the old
// file kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "scene/files/atomic_file.h"
#include "scene/files/hidden_names.h"
#include "support/environment_setting.h"
#include "support/held_lock.h"
#include "support/stderr_file.h"
#include "support/temp_folder.h"

namespace {

using testing::UnorderedElementsAre;

class WriteLockTest : public testing::Test {
 protected:
  std::string write(const std::string& text) {
    return scene::writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  TempFolder folder;
  std::string path = folder.file("out.obj");
  std::string lock = folder.file(scene::lockName("out.obj"));
};

TEST_F(WriteLockTest, AWriterWaitsForTheLockAndGivesUpAtTheBound) {
  writeText(path, "old");
  const EnvironmentSetting wait("SKELVANE_WRITE_WAIT", "1");
  HeldLock other(lock);
  testing::internal::CaptureStderr();
  EXPECT_EQ(write("new"), "another skelvane is still writing '" + path +
                              "' after 1 s; the previous file is kept as it was");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "waiting for another skelvane writing '" + path + "'…\n");
  EXPECT_EQ(readText(path), "old");
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("out.obj", scene::lockName("out.obj")));
}

TEST_F(WriteLockTest, AWriterGoesOnOnceTheLockIsLetGo) {
  writeText(path, "old");
  const EnvironmentSetting wait("SKELVANE_WRITE_WAIT", "60");
  HeldLock other(lock);
  std::string said;
  std::string failure;
  {
    const StderrFile err;
    std::thread letGo([&] {
      err.says("waiting for another skelvane");
      other.release();
    });
    failure = write("new");
    letGo.join();
    said = err.text();
  }
  EXPECT_EQ(failure, "");
  EXPECT_EQ(said, "waiting for another skelvane writing '" + path + "'…\n");
  EXPECT_EQ(readText(path), "new");
  // The lock file left behind by the other writer went with this one's turn.
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("out.obj"));
}

// The wait is read only when there is one to make.
TEST_F(WriteLockTest, AWaitThatIsNoNumberOfSecondsIsRefused) {
  for (const char* value : {"soon", "-1", "3601", "1.5", "2 "}) {
    const EnvironmentSetting wait("SKELVANE_WRITE_WAIT", value);
    ASSERT_EQ(write("free"), "") << value;
    HeldLock other(lock);
    testing::internal::CaptureStderr();
    EXPECT_EQ(write("new"), std::string("SKELVANE_WRITE_WAIT is '") + value +
                                "'; it must be a whole number of seconds from 0 to 3600; the previous file is kept as "
                                "it was");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "there is no wait to tell of";
    EXPECT_EQ(readText(path), "free");
  }
}

}  // namespace
