// Saving and loading scenes of 10,000, 100,000 and 1,000,000 nodes, as scene
// files (.svs) and as descriptions (.json), through the files the commands
// read and write. Each load also reports the most memory it held at once and
// what the loaded scene keeps, both above what the process held before it.
// A table follows the report: the time per node at each size and how much it
// grows from one size to the next (1.0 where the cost is linear).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "node_scene.h"
#include "scene/files/scene_json.h"
#include "scene/files/scenefile.h"
#include "scene_io_summary.h"

namespace {

const scene::ClassList NO_PLUGINS{};

// Resident memory now, in MiB. The allocator first hands back what is free,
// which it would otherwise reuse unseen.
double residentMiB() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The most resident memory since the last resetPeak, in MiB.
double peakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Form {
  const char* name;  // "svs" or "json"
  scene::Status (*save)(scene::Scene&, const std::string&);
  scene::SceneLoad (*load)(const std::string&, const scene::ClassDirectory&);
};

const Form FORMS[] = {{"svs", scene::saveScene, scene::loadScene},
                      {"json", scene::writeSceneJson, scene::readSceneJson}};

std::string folder;

std::string pathOf(const Form& form, int count) { return folder + "/" + std::to_string(count) + "." + form.name; }

// The file's size, and the file goes: a million nodes take hundreds of MiB.
void countFile(benchmark::State& state, int count, const std::string& path) {
  state.counters["nodes"] = count;
  state.counters["file_MiB"] = double(std::filesystem::file_size(path)) / (1 << 20);
  std::filesystem::remove(path);
}

void save(benchmark::State& state, const Form& form, int count) {
  const std::unique_ptr<scene::Scene> s = nodeScene(count);
  const std::string path = pathOf(form, count);
  for (auto _ : state) {
    const scene::Status saved = form.save(*s, path);
    if (!saved) {
      state.SkipWithError(saved.error().c_str());
      return;
    }
  }
  countFile(state, count, path);
}

void load(benchmark::State& state, const Form& form, int count) {
  const std::string path = pathOf(form, count);
  if (const scene::Status saved = form.save(*nodeScene(count), path); !saved) {
    state.SkipWithError(saved.error().c_str());
    return;
  }
  double peak = 0, kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double before = residentMiB();
    resetPeak();
    state.ResumeTiming();
    scene::SceneLoad loaded = form.load(path, NO_PLUGINS);
    state.PauseTiming();
    if (!loaded) {
      state.SkipWithError(loaded.error().c_str());
      return;
    }
    if (static_cast<int>(loaded.value()->nodes().size()) != count) {
      state.SkipWithError("the loaded scene lacks nodes");
      return;
    }
    peak = peakMiB() - before;
    kept = residentMiB() - before;
    loaded.value().reset();
    state.ResumeTiming();
  }
  countFile(state, count, path);
  state.counters["peak_MiB"] = peak;
  state.counters["kept_MiB"] = kept;
}

struct Step {
  const char* name;
  void (*run)(benchmark::State&, const Form&, int);
};

const Step STEPS[] = {{"save", save}, {"load", load}};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::string pattern = (std::filesystem::temp_directory_path() / "skelvane-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("skelvane_scene_bench: no temporary folder");
    return 1;
  }
  folder = pattern;
  for (const Form& form : FORMS)
    for (int count : SCENE_SIZES)
      for (const Step& step : STEPS) {
        const std::string name = std::string(form.name) + "/" + step.name + "/" + std::to_string(count);
        const auto run = [&form, &step, count](benchmark::State& s) { step.run(s, form, count); };
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
  std::vector<std::string> forms, steps;
  for (const Form& form : FORMS) forms.push_back(form.name);
  for (const Step& step : STEPS) steps.push_back(step.name);
  SceneIoSummary reporter(forms, steps);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::filesystem::remove_all(folder);
  benchmark::Shutdown();
  return 0;
}
