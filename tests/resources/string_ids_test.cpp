// The string-id header is read as text, so that an id added to it without a
// text in the table, or under a number another name has, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "resources/resources.h"
#include "resources/string_ids.h"

using namespace skelvane;

namespace {

// Every "constexpr int STRING_NAME = N;" of the header, in order.
std::vector<std::pair<std::string, int>> headerIds() {
  std::ifstream in(SKELVANE_SOURCE_DIR "/resources/string_ids.h");
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  const std::regex definition(R"(constexpr int (STRING_\w+) = (\d+);)");
  std::vector<std::pair<std::string, int>> ids;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), definition); it != std::sregex_iterator(); ++it)
    ids.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
  return ids;
}

TEST(StringIdsTest, HeaderIsReadWithItsDefinitions) {
  const auto ids = headerIds();
  ASSERT_FALSE(ids.empty());
  const auto named = [&](const char* name) {
    return std::find_if(ids.begin(), ids.end(), [&](const auto& id) { return id.first == name; });
  };
  ASSERT_NE(named("STRING_NO_BONES_SELECTED"), ids.end());
  EXPECT_EQ(named("STRING_NO_BONES_SELECTED")->second, STRING_NO_BONES_SELECTED);
  ASSERT_NE(named("STRING_TOO_MANY_BONES"), ids.end());
  EXPECT_EQ(named("STRING_TOO_MANY_BONES")->second, STRING_TOO_MANY_BONES);
}

TEST(StringIdsTest, EveryIdHasATextInTheTable) {
  for (const auto& [name, id] : headerIds()) {
    const auto table = stringTable();
    const auto entry =
        std::find_if(table.begin(), table.end(), [id = id](const platform::StringResource& s) { return s.id == id; });
    ASSERT_NE(entry, table.end()) << name << " = " << id;
    EXPECT_STRNE(entry->text, "") << name << " = " << id;
  }
}

TEST(StringIdsTest, NoTwoNamesShareAnId) {
  std::map<int, std::string> byId;
  for (const auto& [name, id] : headerIds()) {
    const auto [it, added] = byId.emplace(id, name);
    EXPECT_TRUE(added) << name << " and " << it->second << " are both " << id;
  }
}

}  // namespace
