// Fuzzing the import of model files through the whole path a file takes: the
// header precheck, assimp's reader and post-processing, and our conversion of
// what assimp hands over into nodes, meshes, bones and keys. The trial read
// in a separate process is left out: here assimp runs in the fuzzer's own
// process, where its crashes and hangs show as findings. The input is the
// file; its first word picks the format, as its extension would. Only text
// formats assimp reads in microseconds are fed: OBJ, ASCII PLY, OFF, ASCII
// STL, BVH (a skeleton with motion) and SMD (skinned meshes with bones and
// animation). No input may crash, leak or hang; a refused file is one
// sentence and leaves the scene as it was; an imported scene is consistent
// with the counts reported, evaluates, saves as a scene file that loads
// again, and, when it can be described, as a description that loads again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "scene/import/asset_import.h"
#include "host/object.h"
#include "scene/files/scene_json.h"

namespace {

const scene::ClassList hostClassesOnly{};
std::string folder;

const char* extensionOf(std::string_view text) {
  const auto starts = [&](std::string_view word) { return text.substr(0, word.size()) == word; };
  if (starts("ply")) return ".ply";
  if (starts("OFF") || starts("COFF") || starts("NOFF")) return ".off";
  if (starts("solid")) return ".stl";
  if (starts("HIERARCHY")) return ".bvh";
  if (starts("version")) return ".smd";
  return ".obj";
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && written;
}

void requireConsistent(scene::Scene& s, const scene::ImportResult& r) {
  fuzz::require(r.top != nullptr && r.top->parent() == s.root(), "the import hangs under the root");
  fuzz::require(r.nodes == int(s.nodes().size()), "every node made is counted");
  fuzz::require(r.nodes == r.meshNodes + r.boneNodes + r.dummyNodes + r.zoneNodes,
                "every node is a mesh, a bone, a dummy or a zone");
  for (scene::Node* node : s.nodes()) {
    if (auto* m = dynamic_cast<TriObject*>(node->GetObjectRef()))
      fuzz::require(m->mesh.facesValid(), "every imported face indexes its vertices");
  }
}

void requireDescriptionRoundTrip(scene::Scene& s) {
  std::string text;
  try {
    text = scene::sceneJsonText(scene::sceneToJson(s));
  } catch (const scene::SceneJsonError&) {
    return;  // a refusal in one sentence, as writing one would report it
  }
  scene::SceneLoad again = scene::readSceneJsonText(text, "again.json", hostClassesOnly);
  if (!again.ok()) std::fprintf(stderr, "%s\n", again.error().c_str());
  fuzz::require(again.ok(), "the description of an imported scene loads");
  fuzz::require(again.value()->nodes().size() == s.nodes().size(), "the description keeps every node");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path shm = "/dev/shm";
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
  std::string pattern = (base / "skelvane-asset-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  folder = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string path = folder + "/model" + extensionOf(text);
  if (!writeFile(path, data, size)) std::abort();

  scene::Scene s;
  std::string error;
  scene::ImportResult result;
  const bool imported = scene::importAssetUnguarded(path, s, error, &result);
  std::remove(path.c_str());
  if (!imported) {
    fuzz::requireSentence(error, "Cannot import \"" + path + "\": ");
    fuzz::require(error.back() == '.', "the sentence ends with a full stop");
    fuzz::require(s.nodes().empty() && s.root()->children().empty(), "a refused file leaves the scene as it was");
    return 0;
  }
  requireConsistent(s, result);
  fuzz::requireFileRoundTrip(s, hostClassesOnly);
  requireDescriptionRoundTrip(s);
  fuzz::evaluate(s);
  return 0;
}
