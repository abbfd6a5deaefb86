#pragma once
// File types on the command line go by the name's extension, in any case.
#include <CLI/CLI.hpp>
#include <string>

namespace cli {

// The extension of path's file name, dot included, in lower case; empty when
// the name has none.
std::string lowerExtension(const std::string& path);

// The option check that an output's name ends in one of two extensions (in
// any case): "'x.txt' ends neither in .json nor in .csv" otherwise.
CLI::Validator endsInEither(const char* first, const char* second, const std::string& typeName);

}  // namespace cli
