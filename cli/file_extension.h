#pragma once
// File types on the command line go by the name's extension, in any case
// (common/file_names.h).
#include <CLI/CLI.hpp>
#include <string>

namespace cli {

// The option check that an output's name ends in one of two extensions (in
// any case): "'x.txt' ends neither in .json nor in .csv" otherwise.
CLI::Validator endsInEither(const char* first, const char* second, const std::string& typeName);

}  // namespace cli
