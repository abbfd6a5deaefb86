// Fuzzing the reader of scene descriptions over JSON text, with the plug-in
// module loaded so that skeleton objects can be described. No input may crash
// the reader, leak, or hang; a failure is one sentence naming the
// description; a scene that loads evaluates, is described again, and that
// description loads into a scene described the same way; it also saves as a
// scene file that loads again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_checks.h"
#include "fuzz_plugins.h"
#include "scene/files/scene_json.h"
#include "scene/plugins/plugin_manager.h"

namespace {

using nlohmann::json;

const scene::PluginManager* plugins = nullptr;
// Where "file" meshes are looked for: a folder holding one small model.
std::string folder;

// Descriptions the reader must take but that only cost time and memory:
// names that reach outside the folder (a device would be read for ever),
// exclusion sets of millions of vertices and primitives of hundreds of
// segments. Their limits have tests of their own.
constexpr uint64_t MAX_EXCLUSION_VERTICES = uint64_t(1) << 24;
constexpr double MAX_SEGMENTS = 200;

struct Cost {
  bool outside = false;
  uint64_t vertices = 0;
  bool fine = false;
};

void measure(const json& v, Cost& cost) {
  if (v.is_string()) {
    if (v.get_ref<const std::string&>().find('/') != std::string::npos) cost.outside = true;
    return;
  }
  if (!v.is_structured()) return;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (v.is_object()) {
      if (it.key().find('/') != std::string::npos) cost.outside = true;
      if (it->is_number()) {
        const double x = it->get<double>();
        if (it.key() == "vertexCount" && x > 0) cost.vertices += x < 1e12 ? uint64_t(x) : uint64_t(1e12);
        if ((it.key() == "lengthSegs" || it.key() == "widthSegs" || it.key() == "heightSegs" ||
             it.key() == "sides") && x > MAX_SEGMENTS)
          cost.fine = true;
      }
    }
    measure(*it, cost);
  }
}

bool worthReading(const std::string& text) {
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return true;
  Cost cost;
  measure(parsed, cost);
  return !cost.outside && !cost.fine && cost.vertices <= MAX_EXCLUSION_VERTICES;
}

void writeModel(const std::string& path) {
  std::ofstream out(path);
  out << "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plugins = &fuzz::loadPluginsOnOneThread();
  std::string pattern = (std::filesystem::temp_directory_path() / "skelvane-json-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  folder = pattern;
  writeModel(folder + "/quad.obj");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!worthReading(text)) return -1;
  scene::SceneLoad loaded = scene::readSceneJsonText(text, "fuzz.json", *plugins, folder);
  if (!loaded.ok()) {
    fuzz::requireSentence(loaded.error(), "scene description 'fuzz.json'");
    return 0;
  }
  fuzz::require(loaded.error().empty(), "a scene that loads comes without an error");

  json description;
  try {
    description = scene::sceneToJson(*loaded.value());
  } catch (const scene::SceneJsonError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fuzz::require(false, "a scene read from a description can be described");
  }
  const std::string again = scene::sceneJsonText(description);
  scene::SceneLoad reread = scene::readSceneJsonText(again, "again.json", *plugins);
  if (!reread.ok()) std::fprintf(stderr, "%s\n", reread.error().c_str());
  fuzz::require(reread.ok(), "a written description loads");
  fuzz::require(scene::sceneToJson(*reread.value()) == description, "a written description loads as it was");

  fuzz::requireFileRoundTrip(*loaded.value(), *plugins);
  fuzz::evaluate(*loaded.value());
  return 0;
}
