/*
 * Gives file tests a private directory to work in: file() turns a bare name into a path there for
 * readText and writeText, and entries() shows what a test left behind.
 */
#pragma once
// A fresh folder per test, removed with everything in it afterwards, and the
// text of its files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace commontest {

inline std::string readText(const std::string& path) {
  // A file that cannot be opened reads as an empty string, so a missing and an empty file look
  // alike here.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class Workspace {
 public:
  Workspace() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "skelvane-common-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a modifiable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) ADD_FAILURE() << "no temporary folder at " << pattern;
    path_ = name.data();
  }
  ~Workspace() {
    // With an error code remove_all reports failures without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder.
  std::vector<std::string> entries() const {
    // The order is whatever the directory yields, so compare without regard to it.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

}  // namespace commontest
