// Throughput of the deformation pass, in milliseconds per evaluation and
// vertex·bone pairs per second, at one thread and at all threads:
//   first   nothing kept: both frames of every bone, the weights and the blend;
//   steady  the binding's cache holds the weights and the mesh arrives
//           unchanged while the bones move, as on the timeline;
//   lower   a plain blend of the same weights by one affine map per bone;
//   reference  the plain pass the library is held to, on one thread.
// The cases: the peer's cylinder (100,000 vertices, a chain of 20 bones), the
// same with a normal at every vertex (no lower bound: it blends points only),
// a cylinder of 1,000,000 vertices with 64 bones, and the peer's cylinder with
// eight boxes as bones. A table of the figures follows the report, with the
// cost of the normals against the same mesh without them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/info.h>

#include "bench_rig.h"
#include "bench_summary.h"
#include "deform/reference_deform.h"
#include "lower_bound.h"
#include "platform/headless/headless.h"

namespace {

double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void countPairs(benchmark::State& state, const BenchRig& rig, int threads) {
  state.counters["pairs/s"] = benchmark::Counter(rig.pairs(), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["threads"] = threads;
  state.counters["peak_MiB"] = peakMiB();
  state.counters["cache_MiB"] = 0;
}

void first(benchmark::State& state, BenchRig& rig, int threads) {
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
  int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.resetInput();
    state.ResumeTiming();
    rig.evaluate(benchFrame(i++), nullptr);
  }
  countPairs(state, rig, threads);
}

void steady(benchmark::State& state, BenchRig& rig, int threads) {
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
  DeformCache cache;
  rig.resetInput();
  rig.evaluate(benchFrame(0), &cache);
  const int64_t weighed = cache.weighedBlocks();
  int64_t i = 1;
  for (auto _ : state) {
    state.PauseTiming();
    rig.resetInput();
    state.ResumeTiming();
    rig.evaluate(benchFrame(i++), &cache);
  }
  if (cache.weighedBlocks() != weighed) state.SkipWithError("the cache's weights went unused");
  countPairs(state, rig, threads);
  state.counters["cache_MiB"] = double(cache.bytes()) / (1 << 20);
}

void lower(benchmark::State& state, BenchRig& rig, int threads) {
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
  DeformCache cache;
  rig.resetInput();
  rig.evaluate(benchFrame(0), &cache);
  const LowerBoundBlend blend(rig, *cache.kept(), benchFrame(1));
  std::vector<Point3> out(rig.rest.verts.size());
  for (auto _ : state) {
    blend.run(out.data());
    benchmark::DoNotOptimize(out.data());
  }
  countPairs(state, rig, threads);
}

void referencePass(benchmark::State& state, BenchRig& rig) {
  int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.resetInput();
    state.ResumeTiming();
    static const Matrix3 identity(true);
    ObjectState os(rig.tri);
    os.SetTM(&identity, FOREVER);
    reference::deformMesh(&rig.skel, rig.body, benchFrame(i++), &os);
  }
  countPairs(state, rig, 1);
}

void add(const std::string& name, std::function<void(benchmark::State&)> run) {
  benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void addCase(const std::string& rigName, BenchRig& (*rig)(), const std::vector<int>& threadCounts,
             bool withLower = true) {
  for (int threads : threadCounts) {
    const std::string suffix = "/threads:" + std::to_string(threads);
    add(rigName + "/first" + suffix, [=](benchmark::State& s) { first(s, rig(), threads); });
    add(rigName + "/steady" + suffix, [=](benchmark::State& s) { steady(s, rig(), threads); });
    if (withLower) add(rigName + "/lower" + suffix, [=](benchmark::State& s) { lower(s, rig(), threads); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int all = tbb::info::default_concurrency();
  std::vector<int> threadCounts = {1};
  if (all > 1) threadCounts.push_back(all);
  add("peer/reference/threads:1", [](benchmark::State& s) { referencePass(s, peerRig()); });
  addCase("peer", peerRig, threadCounts);
  addCase("normals", normalsRig, threadCounts, false);
  addCase("boxes", boxRig, threadCounts);
  addCase("big", bigRig, threadCounts);
  SummaryReporter reporter({"peer", "normals", "boxes", "big"}, all, {{"normals", "peer"}});
  // A deformation shows the wait cursor, so a backend stands in for a host's.
  platform::HeadlessWindowSystem windows;
  platform::installWindowSystem(&windows);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  platform::installWindowSystem(nullptr);
  benchmark::Shutdown();
  return 0;
}
