/*
 * Lets the shared run table print its own report first, then prints a second table from the times
 * and counters it holds. Rows are found by rebuilding each run's name, so the strings given to the
 * constructor must match the registered names.
 */
#include "scene_io_summary.h"

#include <cstdio>

#include "node_scene.h"

namespace {

// A null value becomes a dash; longer text is cut at 31 characters.
std::string cell(const double* v, const char* format) {
  if (!v) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *v);
  return text;
}

}  // namespace

SceneIoSummary::SceneIoSummary(std::vector<std::string> forms, std::vector<std::string> steps)
    : forms_(std::move(forms)), steps_(std::move(steps)) {}

void SceneIoSummary::Finalize() {
  RunTable::Finalize();
  std::printf("\nSummary: growth is the time per node over that of the size before (1.00: linear)\n");
  std::printf("%-5s %-5s %9s %11s %9s %7s %9s %9s %9s\n", "form", "step", "nodes", "ms", "us/node", "growth",
              "file MiB", "peak MiB", "kept MiB");
  for (const std::string& form : forms_)
    for (const std::string& step : steps_) {
      // Starts again for each form and step: 2.0 us per node and then 2.5 shows a dash, then 1.25.
      double before = 0;
      for (int count : SCENE_SIZES) {
        const std::string name = form + "/" + step + "/" + std::to_string(count);
        const double* ms = millis(name);
        // A size without a time leaves before alone, so the next growth spans the gap.
        if (!ms) continue;
        const double perNode = *ms * 1000.0 / count;
        const double growth = before > 0 ? perNode / before : 0;
        std::printf("%-5s %-5s %9d %11.1f %9.3f %7s %9s %9s %9s\n", form.c_str(), step.c_str(), count, *ms, perNode,
                    cell(before > 0 ? &growth : nullptr, "%.2f").c_str(),
                    cell(counter(name, "file_MiB"), "%.1f").c_str(), cell(counter(name, "peak_MiB"), "%.0f").c_str(),
                    cell(counter(name, "kept_MiB"), "%.0f").c_str());
        before = perNode;
      }
    }
  std::fflush(stdout);
}
