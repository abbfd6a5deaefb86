#include "scene/import/model_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "scene/files/one_line.h"

namespace scene {
namespace {

namespace fs = std::filesystem;

constexpr const char* ONLY_INSIDE = "a model may refer only to files in its own folder";

std::string quoted(const std::string& reference) { return "it refers to " + quote(reference, '"'); }

std::string absoluteProblem(const std::string& reference) {
  return quoted(reference) + " by an absolute path, but " + ONLY_INSIDE;
}

// A URI scheme: a letter, then letters, digits, '+', '-' or '.', up to a ':'
// that comes before any '/'.
bool hasScheme(const std::string& reference) {
  if (reference.empty() || !std::isalpha(static_cast<unsigned char>(reference[0]))) return false;
  for (char c : reference) {
    if (c == ':') return true;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

bool isDataUri(const std::string& reference) {
  if (reference.size() < 5) return false;
  std::string scheme = reference.substr(0, 5);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "data:";
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The reference with its %XX escapes decoded: a reader that decodes them
// must not find a way out that the written form hides.
std::string percentDecoded(const std::string& reference) {
  std::string out;
  for (size_t i = 0; i < reference.size(); ++i) {
    const int high = reference[i] == '%' && i + 2 < reference.size() ? hexDigit(reference[i + 1]) : -1;
    const int low = high >= 0 ? hexDigit(reference[i + 2]) : -1;
    if (low < 0) {
      out += reference[i];
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// Some readers take a backslash for a folder separator.
std::string slashed(std::string reference) {
  std::replace(reference.begin(), reference.end(), '\\', '/');
  return reference;
}

// The path with every symlink of the part that exists followed and the rest
// made plain; empty when it cannot be followed.
fs::path resolved(const fs::path& p, std::error_code& ec) {
  const fs::path absolute = fs::absolute(p, ec);
  if (ec) return {};
  return fs::weakly_canonical(absolute, ec);
}

bool inside(const fs::path& p, const fs::path& folder) {
  const auto [f, q] = std::mismatch(folder.begin(), folder.end(), p.begin(), p.end());
  return f == folder.end() && q != p.end();
}

}  // namespace

ModelFolder::ModelFolder(const std::string& modelPath) : model_(modelPath) {
  const size_t slash = modelPath.find_last_of('/');
  prefix_ = slash == std::string::npos ? "" : modelPath.substr(0, slash + 1);
  std::error_code ec;
  modelTarget_ = resolved(modelPath, ec);
  folder_ = resolved(prefix_.empty() ? fs::path(".") : fs::path(prefix_), ec);
}

std::string ModelFolder::pathProblem(const fs::path& target, const std::string& named) const {
  std::error_code ec;
  const fs::path real = resolved(target, ec);
  if (ec) return quoted(named) + ", which cannot be followed (" + ec.message() + ")";
  if (real == modelTarget_) return {};
  if (folder_.empty() || !inside(real, folder_)) return quoted(named) + ", which lies outside the model's folder";
  return {};
}

std::string ModelFolder::referenceProblem(const std::string& reference) const {
  // An empty reference names no file; the reader words what it makes of it.
  if (reference.empty() || isDataUri(reference)) return {};
  for (const std::string& form : {reference, percentDecoded(reference)}) {
    for (const std::string& f : {form, slashed(form)}) {
      if (!f.empty() && f[0] == '/') return absoluteProblem(reference);
      if (hasScheme(f)) return quoted(reference) + ", a URI that is not a data: URI, but " + ONLY_INSIDE;
      if (std::string p = pathProblem(folder_ / f, reference); !p.empty()) return p;
    }
  }
  return {};
}

std::string ModelFolder::openProblem(const std::string& path) const {
  if (path == model_) return {};
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  // Readers try names that are not there; what is not there cannot be read.
  if (!fs::exists(st)) return {};
  const std::string named = path.compare(0, prefix_.size(), prefix_) == 0 ? path.substr(prefix_.size()) : path;
  if (std::string p = pathProblem(path, named); !p.empty()) return p;
  // Reading a pipe or a device could wait for ever.
  if (!fs::is_regular_file(st)) return quoted(named) + ", which is not a regular file";
  return {};
}

}  // namespace scene
