#include "cli/file_extension.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace cli {

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

CLI::Validator endsInEither(const char* first, const char* second, const std::string& typeName) {
  return CLI::Validator(
      [first, second](std::string& v) {
        const std::string ext = lowerExtension(v);
        return ext == first || ext == second ? std::string()
                                             : "'" + v + "' ends neither in " + first + " nor in " + second;
      },
      typeName);
}

}  // namespace cli
