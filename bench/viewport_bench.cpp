// The viewport's draw of the benchmark cylinder (100,002 vertices, 200,000
// faces) in a 1600 x 1000 user view, on one thread, in milliseconds per
// frame: as wireframe, shaded, and shaded with the edges over the faces;
// framed whole (the thin cylinder upright in the middle of the view) and
// close (its wall filling the view). The mesh is evaluated once, so the
// figures are the draw's alone. A table follows the report, with each mode's
// time against the wireframe's of the same framing.
#include <benchmark/benchmark.h>

#include "scene/graph/cylinder_object.h"
#include "scene/view/scene_drawing.h"
#include "viewport_summary.h"

namespace {

constexpr int WIDTH = 1600, HEIGHT = 1000;
// The magnification that brings the framed cylinder's wall across the view.
constexpr float CLOSE_ZOOM = 8.0f;

struct Mode {
  const char* name;
  bool shaded, edges;
};
const Mode MODES[] = {{"wireframe", false, false}, {"shaded", true, false}, {"edges", true, true}};
const char* const FRAMINGS[] = {"framed", "close"};

void draw(benchmark::State& state, const Mode& mode, bool close) {
  scene::Scene scene;
  scene.createNode("Cylinder", nullptr, new scene::CylinderObject(5.0f, 200.0f, 199, 500));
  scene::Viewport viewport(WIDTH, HEIGHT);
  viewport.camera().zoomExtents(scene::sceneBox(scene, viewport, 0));
  if (close) viewport.camera().zoom(CLOSE_ZOOM);
  viewport.setShaded(mode.shaded);
  viewport.setEdgesOnShaded(mode.edges);
  scene::drawScene(scene, viewport, 0);
  for (auto _ : state) {
    scene::drawScene(scene, viewport, 0);
    benchmark::DoNotOptimize(viewport.surface().pixels());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<std::string> modes, framings(std::begin(FRAMINGS), std::end(FRAMINGS));
  for (const Mode& mode : MODES) modes.emplace_back(mode.name);
  for (const char* framing : FRAMINGS)
    for (const Mode& mode : MODES) {
      const bool close = std::string(framing) == "close";
      benchmark::RegisterBenchmark((std::string(framing) + "/" + mode.name).c_str(),
                                   [&mode, close](benchmark::State& s) { draw(s, mode, close); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  ViewportSummary reporter(framings, modes);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
