/*
 * Takes a model file through its checks and into a scene. fileProblem looks at the file and its
 * format, guardAssetRead tries the read in another process when guarded, assimp then reads the
 * file in this one, and importAiScene builds the nodes. A problem in any stage before
 * importAiScene becomes one sentence through importError and ends the import with the scene not
 * yet touched.
 */
#include "scene/import/asset_import.h"

#include <assimp/Importer.hpp>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "scene/files/one_line.h"
#include "scene/files/regular_file.h"
#include "scene/import/asset_guard.h"
#include "scene/import/assimp_reading.h"
#include "scene/import/assimp_scene_import.h"
#include "scene/import/format_precheck.h"
#include "scene/import/gltf_references.h"

namespace scene {
namespace {

// Empty when the file is there to be read, else the problem.
std::string fileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  // A missing file also sets the error code, but falls through to get its own plainer phrase
  // below.
  if (ec && ec != std::errc::no_such_file_or_directory) return "the file cannot be reached (" + ec.message() + ")";
  if (!fs::exists(st)) return "the file does not exist";
  // Opening a pipe or a device could wait for ever.
  if (!fs::is_regular_file(st)) return "it " + notRegularFile(st.type());
  std::ifstream in(path, std::ios::binary);
  if (!in) return "the file cannot be opened";
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return "the size of the file cannot be read";
  if (size == 0) return "the file is empty";
  std::string extension = std::filesystem::path(path).extension().string();
  // The cast matters because tolower is undefined for negative char values, which bytes outside
  // ASCII can be. ".GLB" becomes ".glb".
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::string problem = precheckFile(in, size, extension); !problem.empty()) return problem;
  // The precheck may have read to the end and left the stream failed; seekg does nothing on a
  // failed stream, so the state is cleared first.
  in.clear();
  in.seekg(0);
  return gltfReferenceProblem(in, size, ModelFolder(path));
}

// The checks, then assimp's read here; guarded, a trial read in the checker
// program comes between them.
bool importAssetChecked(const std::string& path, Scene& into, std::string& error, ImportResult* result,
                        const ImportOptions& options, bool guarded) {
  try {
    if (const std::string problem = fileProblem(path); !problem.empty()) {
      error = importError(path, problem);
      return false;
    }
    if (guarded) {
      if (const std::string problem = guardAssetRead(path); !problem.empty()) {
        error = importError(path, problem);
        return false;
      }
    }
    // The importer owns the aiScene it reads, so it has to live until importAiScene has returned.
    Assimp::Importer importer;
    std::string problem;
    const aiScene* scene = readWithAssimp(importer, path, problem, options.vertices);
    if (!scene) {
      error = importError(path, problem);
      return false;
    }
    return importAiScene(*scene, path, into, error, result, options);
  } catch (const std::bad_alloc&) {
    // Covers the checks, the read and the building of nodes alike, so running out of memory is
    // reported like other failures.
    error = importError(path, "there is not enough memory for it");
    return false;
  }
}

}  // namespace

std::string importError(const std::string& path, const std::string& problem) {
  // Assimp's texts may run over several lines; the sentence keeps to one.
  std::string p;
  // Each run of white space becomes one space and leading space is dropped. Trailing dots and
  // spaces go too, as the sentence adds its own full stop: "Bad\n  token. " ends as "Bad token.".
  for (char c : problem) {
    const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
    if (!space) p += c;
    else if (!p.empty() && p.back() != ' ') p += ' ';
  }
  while (!p.empty() && (p.back() == '.' || p.back() == ' ')) p.pop_back();
  return "Cannot import " + quote(path, '"') + ": " + oneLine(p) + ".";
}

bool importAsset(const std::string& path, Scene& into, std::string& error, ImportResult* result,
                 const ImportOptions& options) {
  return importAssetChecked(path, into, error, result, options, true);
}

bool importAssetUnguarded(const std::string& path, Scene& into, std::string& error, ImportResult* result,
                          const ImportOptions& options) {
  // Here a crash or hang inside assimp strikes the calling process itself.
  return importAssetChecked(path, into, error, result, options, false);
}

}  // namespace scene
