#pragma once
// What the fuzz targets check of whatever a reader hands them: failures are
// one sentence, loaded scenes evaluate without touching memory they do not
// own, and what loads also saves and loads again to the same bytes. A broken
// check aborts, so that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/types.h"
#include "scene/files/scenefile.h"
#include "scene/graph/scene.h"
#include "scene/graph/world_mesh.h"
#include "scene/plugins/class_directory.h"

namespace fuzz {

inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void requireSentence(const std::string& error, const std::string& prefix) {
  require(error.compare(0, prefix.size(), prefix) == 0, "the failure names the file first");
  require(error.size() > prefix.size(), "the failure says what is wrong");
  require(error.find('\n') == std::string::npos, "the failure is one line");
}

// Every node's world state, deformed by whatever it is bound to, at the first
// frame and at a later one.
inline void evaluate(scene::Scene& s) {
  for (scene::Node* node : s.nodes()) {
    for (TimeValue t : {TimeValue(0), TimeValue(7 * TICKS_PER_FRAME)}) {
      const Mesh mesh = scene::worldMesh(node, t);
      require(mesh.facesValid(), "every face of a world mesh indexes its vertices");
    }
  }
}

// The scene saves; its file loads; saving that again gives the same bytes.
inline void requireFileRoundTrip(scene::Scene& s, const scene::ClassDirectory& classes) {
  const auto first = scene::encodeScene(s);
  require(first.ok(), "a loaded scene saves");
  scene::SceneLoad again = scene::decodeScene(*first, "again.svs", classes);
  if (!again.ok()) std::fprintf(stderr, "%s\n", again.error().c_str());
  require(again.ok(), "a saved scene loads");
  require(again.value()->nodes().size() == s.nodes().size(), "a saved scene keeps its nodes");
  const auto second = scene::encodeScene(*again.value());
  require(second.ok() && *second == *first, "saving what was loaded gives the same bytes");
}

}  // namespace fuzz
