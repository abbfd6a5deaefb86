/*
 * Makes a CLI11 check that compares the name's lowered extension with two allowed ones; an empty
 * answer means the name passes.
 */
#include "cli/file_extension.h"

#include "common/file_names.h"
#include "scene/files/one_line.h"

namespace cli {

CLI::Validator endsInEither(const char* first, const char* second, const std::string& typeName) {
  // The lambda keeps the bare pointers, so first and second must outlive the validator, as string
  // literals do.
  return CLI::Validator(
      [first, second](std::string& v) {
        const std::string ext = common::lowerExtension(v);
        return ext == first || ext == second ? std::string()
                                             : scene::quote(v) + " ends neither in " + first + " nor in " + second;
      },
      typeName);
}

}  // namespace cli
