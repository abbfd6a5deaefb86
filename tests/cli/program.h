#pragma once
// Running the built `skelvane` program in a private folder, with its exit code
// and both output streams, and the files of the test data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace clitest {

inline const std::string DATA = SKELVANE_TEST_DATA;
inline const std::string MODELS = "/usr/share/assimp/models";

inline std::string data(const std::string& name) { return DATA + "/" + name; }
inline std::string model(const std::string& relative) { return MODELS + "/" + relative; }

using ::readText;
using ::writeText;

// A word for the shell, quoted.
inline std::string q(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Outcome {
  int code = -1;
  std::string out, err;
};

// A fresh folder per test, removed with everything in it afterwards; the
// program runs with it as the current folder.
class Workspace {
 public:
  Workspace() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "skelvane-cli-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) ADD_FAILURE() << "no temporary folder at " << pattern;
    path_ = name.data();
  }
  ~Workspace() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }
  // The names in the folder, the program's captured streams left out.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      const std::string n = e.path().filename().string();
      if (n != STDOUT_NAME && n != STDERR_NAME) names.push_back(n);
    }
    return names;
  }

  // skelvane with args, words already quoted as the shell needs.
  Outcome run(const std::string& args) const { return runProgram(SKELVANE_PROGRAM, args); }

  // The same for another program, by its path.
  Outcome runProgram(const std::string& program, const std::string& args) const {
    const std::string command = "cd " + q(path_) + " && " + q(program) + " " + args + " >" + STDOUT_NAME + " 2>" +
                                STDERR_NAME + " </dev/null";
    const int status = std::system(command.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readText(file(STDOUT_NAME));
    r.err = readText(file(STDERR_NAME));
    std::filesystem::remove(file(STDOUT_NAME));
    std::filesystem::remove(file(STDERR_NAME));
    return r;
  }

 private:
  static constexpr const char* STDOUT_NAME = ".stdout";
  static constexpr const char* STDERR_NAME = ".stderr";
  std::string path_;
};

}  // namespace clitest
