// `skelvane bench`: times the evaluation of every bound node over a range of
// frames, writing nothing: the first evaluation (nothing kept yet), the
// second, the median and the largest of the frames after it, and the
// vertex·bone pairs per second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/frame_range.h"
#include "cli/thread_limit.h"
#include "common/skeleton_access.h"
#include "scene/files/one_line.h"

namespace cli {
namespace {

using nlohmann::json;

// When the scene's keys span no frames and no --frames is given.
constexpr FrameRange DEFAULT_FRAMES = {0, 100};

// Filled in by the option parser before runBench reads it; empty frames means that no range was
// given.
struct BenchOptions {
  std::string scene;
  std::string frames;
  int threads = 0;
  bool json = false;
};

// The bones of every skeleton object a node is bound to.
int boundBones(scene::Node* node) {
  int bones = 0;
  for (int i = 0; i < node->numWarps(); ++i) {
    Modifier* mod = node->warp(i);
    if (!common::isBinding(mod)) continue;
    ReferenceTarget* warp = mod->GetReference(0);
    if (!warp) continue;
    // Starts at reference 1 and counts only references that are nodes, so empty slots add nothing.
    // A node used by two skeleton objects counts twice, as each of them works through it.
    for (int r = 1; r < warp->NumRefs(); ++r)
      if (dynamic_cast<INode*>(warp->GetReference(r))) ++bones;
  }
  return bones;
}

// The figures of one node over the whole range. An empty optional prints as a dash in the text
// table and as null in the JSON.
struct NodeTimes {
  std::string name;
  int vertices = 0, bones = 0;
  double firstMs = 0;
  // Of the frames after the first; none for a range of one frame. The second
  // frame is the first that may use what the first kept.
  std::optional<double> secondMs, medianMs, largestMs;
  // The first frame and the median of the rest split between the bindings'
  // deformation and the host's evaluation around it (the mesh handed to the
  // bindings, the transformations, the pipeline).
  double firstDeformMs = 0, firstHostMs = 0;
  std::optional<double> medianDeformMs, medianHostMs;
  int frames = 0;
};

// Takes a copy to sort, so the caller's times stay in frame order.
std::optional<double> median(std::vector<double> v) {
  if (v.empty()) return std::nullopt;
  std::sort(v.begin(), v.end());
  // Of 1, 2, 9 this takes v[1] = 2; of 1, 2, 4, 9 it takes the mean of v[1] and v[2], 3.
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The steady clock does not jump when the system time is set, so a difference cannot turn
// negative.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Evaluates the node once per frame in rising order, as the first and second figures depend on
// which evaluation came before. The first frame goes straight into the result; the others are
// gathered and summed up after the loop.
NodeTimes timeNode(Context& ctx, scene::Node* node, const FrameRange& range) {
  NodeTimes r;
  r.name = node->GetName();
  r.bones = boundBones(node);
  std::vector<double> rest, restDeform, restHost;
  for (int f = range.first; f <= range.last; ++f) {
    const TimeValue t = f * TICKS_PER_FRAME;
    // Done before the clock starts, so that moving the scene to the frame is not part of the
    // node's time.
    ctx.core().SetTime(t, false);
    const auto start = std::chrono::steady_clock::now();
    const ObjectState& os = node->EvalWorldState(t);
    const double ms = millisecondsSince(start);
    // Capped at the whole time, since the two are measured separately: with 5.0 ms in all and 5.1
    // reported for the bindings, the host's share becomes 0 instead of negative. It has to be read
    // before the next evaluation.
    const double deform = std::min(node->lastWarpMs(), ms);
    if (f == range.first) {
      r.firstMs = ms;
      r.firstDeformMs = deform;
      r.firstHostMs = ms - deform;
      // The count comes from the first frame alone and stays 0 when the evaluation yields no
      // object; the pairs per second then come to 0 too.
      if (os.obj) r.vertices = os.obj->NumPoints();
    } else {
      rest.push_back(ms);
      restDeform.push_back(deform);
      restHost.push_back(ms - deform);
    }
  }
  // Both ends are included: frames 10 to 14 are 5, one first and four in rest.
  r.frames = range.last - range.first + 1;
  // A range of one frame leaves rest empty, where front() and the dereferenced maximum would be
  // undefined.
  if (!rest.empty()) {
    r.secondMs = rest.front();
    r.largestMs = *std::max_element(rest.begin(), rest.end());
    r.medianMs = median(rest);
    // Each share has a median of its own, so the two need not add up to medianMs: deformation 1,
    // 2, 9 with host 9, 2, 1 gives medians 2 and 2, but 10 for the whole.
    r.medianDeformMs = median(restDeform);
    r.medianHostMs = median(restHost);
  }
  return r;
}

// Vertex·bone pairs per second at the median frame time.
std::optional<double> pairsPerSecond(const NodeTimes& n) {
  // No median, or one of zero, gives no rate; this also keeps the division below from dividing by
  // zero.
  if (!n.medianMs || *n.medianMs <= 0) return std::nullopt;
  // Widened to double before multiplying, as vertices times bones can exceed an int. 10,000
  // vertices and 50 bones at 20 ms give 500,000 / 0.02 = 25,000,000.
  return double(n.vertices) * n.bones / (*n.medianMs / 1000);
}

void printText(const std::vector<NodeTimes>& nodes, const FrameRange& range, int threads) {
  std::printf("frames %d-%d, %d thread%s\n", range.first, range.last, threads, threads == 1 ? "" : "s");
  std::printf("%-24s %10s %6s %12s %12s %12s %12s %12s\n", "node", "vertices", "bones", "first ms", "second ms",
              "median ms", "largest ms", "pairs/s");
  auto figure = [](const std::optional<double>& ms) {
    char text[32] = "-";
    if (ms) std::snprintf(text, sizeof text, "%.3f", *ms);
    return std::string(text);
  };
  for (const NodeTimes& n : nodes) {
    char pairs[32] = "-";
    // The dash stays in place when there is no rate.
    if (const auto p = pairsPerSecond(n)) std::snprintf(pairs, sizeof pairs, "%.3g", *p);
    std::printf("%-24s %10d %6d %12.3f %12s %12s %12s %12s\n", n.name.c_str(), n.vertices, n.bones, n.firstMs,
                figure(n.secondMs).c_str(), figure(n.medianMs).c_str(), figure(n.largestMs).c_str(), pairs);
  }
}

void printJson(const std::vector<NodeTimes>& nodes, const std::string& scene, const FrameRange& range, int threads) {
  json out = {{"scene", scene}, {"firstFrame", range.first}, {"lastFrame", range.last}, {"threads", threads}};
  json list = json::array();
  for (const NodeTimes& n : nodes) {
    const auto pairs = pairsPerSecond(n);
    // Absent figures are written as null rather than left out, so each node has the same keys.
    list.push_back({{"node", n.name},
                    {"vertices", n.vertices},
                    {"bones", n.bones},
                    {"frames", n.frames},
                    {"firstMs", n.firstMs},
                    {"secondMs", n.secondMs ? json(*n.secondMs) : json(nullptr)},
                    {"medianMs", n.medianMs ? json(*n.medianMs) : json(nullptr)},
                    {"largestMs", n.largestMs ? json(*n.largestMs) : json(nullptr)},
                    {"firstDeformMs", n.firstDeformMs},
                    {"firstHostMs", n.firstHostMs},
                    {"medianDeformMs", n.medianDeformMs ? json(*n.medianDeformMs) : json(nullptr)},
                    {"medianHostMs", n.medianHostMs ? json(*n.medianHostMs) : json(nullptr)},
                    {"pairsPerSecond", pairs ? json(*pairs) : json(nullptr)}});
  }
  out["nodes"] = list;
  std::printf("%s\n", out.dump(2).c_str());
}

int runBench(Context& ctx, const BenchOptions& o) {
  // Kept for the whole run, because its thread count is printed after the timing.
  ThreadLimit limit;
  std::string error;
  // Checked before the scene is opened, so a refused thread count ends the command without loading
  // anything.
  if (!limit.apply(o.threads, error)) {
    std::cerr << error << "\n";
    return EXIT_USAGE;
  }
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::vector<scene::Node*> bound = common::boundNodes(ctx.scene());
  if (bound.empty()) {
    std::cerr << "scene " << scene::quote(o.scene) << " has no node bound to a skeleton object\n";
    return EXIT_BAD_DATA;
  }
  // The dereference counts on the option's check having turned away text that is not a range; a
  // caller that fills BenchOptions by other means must check it first.
  const FrameRange range =
      o.frames.empty() ? keyedFrames(ctx.scene()).value_or(DEFAULT_FRAMES) : *parseRange(o.frames);
  // Only a range the user gave is compared with the keys; the default is taken from them or is the
  // fixed fallback.
  const std::string keysWarning = o.frames.empty() ? "" : outsideKeysWarning(ctx.scene(), o.scene, range);
  // Goes to standard error, so the JSON on standard output stays readable by a parser.
  if (!keysWarning.empty()) std::cerr << keysWarning << "\n";
  std::vector<NodeTimes> times;
  // One node runs through the whole range before the next begins, so its later frames directly
  // follow its own first one.
  for (scene::Node* n : bound) times.push_back(timeNode(ctx, n, range));
  if (o.json) printJson(times, o.scene, range, limit.threads());
  else printText(times, range, limit.threads());
  return EXIT_OK;
}

}  // namespace

void addBenchCommand(CLI::App& app, Context& ctx, int& exitCode) {
  // Shared with the callback, which runs during parsing, after this function has returned.
  auto o = std::make_shared<BenchOptions>();
  CLI::App* cmd = app.add_subcommand(
      "bench", "Time the evaluation of every bound node over a range of frames, writing nothing.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_option("--frames", o->frames, "Frames A to B, both included, fractions widening the range to whole frames "
                                       "(default: the scene's first to last key)")
      ->type_name("A-B")
      ->check(CLI::Validator([](std::string& v) { return rangeProblem(v); }, "A-B"));
  addThreadsOption(cmd, o->threads);
  cmd->add_flag("--json", o->json, "Print the figures as JSON");
  cmd->footer(
      "Per bound node: the time of its first evaluation, at frame A, when the binding has nothing kept from before; "
      "of the evaluations at the frames after it, one frame at a time, as on a timeline: the second (frame A+1), "
      "the median and the largest; and the "
      "vertex·bone pairs per second at that median (the vertices times the bones of the skeleton objects it is "
      "bound to). Times are those of the node's whole evaluation, the scene's own part of it (the mesh it hands "
      "the bindings, the transformations) included; --json also splits the first frame and the median between "
      "the bindings' deformation "
      "(firstDeformMs, medianDeformMs) and the host's evaluation around it (firstHostMs, medianHostMs). When the scene's keys span no frames, the frames run from 0 to 100. --frames takes the key "
      "times `skelvane info` prints, a fraction rounding the first frame down and the last up; a range reaching "
      "beyond the keys is timed all the same, with a warning naming the frames outside them. `skelvane demo --big` "
      "writes a scene to try it on.\n");
  // ctx and exitCode are held by reference and must outlive the parsing; the callback hands its
  // result back through exitCode.
  cmd->callback([&ctx, &exitCode, o] { exitCode = runBench(ctx, *o); });
}

}  // namespace cli
