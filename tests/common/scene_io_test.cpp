// Scenes by file name: whatever stands at the path and is no regular file is
// refused at once, for scene files and descriptions alike, in one sentence
// that names the file and says what it is.
#include <gtest/gtest.h>

#include "common/scene_io.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace {

const scene::ClassList NO_PLUGINS{};

TEST(SceneIo, AnythingButARegularFileIsRefusedBeforeItIsRead) {
  TempFolder folder;
  for (const SpecialFile& f : SPECIAL_FILES)
    for (const std::string kind : {"scene file", "scene description"}) {
      const std::string path = folder.file(std::string(f.name) + (kind == "scene file" ? ".svs" : ".json"));
      ASSERT_TRUE(f.make(path)) << path;
      const scene::SceneLoad load = withinTenSeconds(path, [&] { return common::readScene(path, NO_PLUGINS); });
      EXPECT_FALSE(load.ok()) << path;
      EXPECT_EQ(load.error(), kind + " '" + path + "' " + f.is);
    }
}

TEST(SceneIo, ARegularFileBehindALinkIsRead) {
  TempFolder folder;
  const std::string file = folder.file("scene.json"), link = folder.file("link.json");
  writeText(file, R"({"skelvane": 1, "nodes": [{"name": "A"}]})");
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  const scene::SceneLoad load = common::readScene(link, NO_PLUGINS);
  ASSERT_TRUE(load.ok()) << load.error();
  EXPECT_NE(load.value()->findNode("A"), nullptr);
}

}  // namespace
