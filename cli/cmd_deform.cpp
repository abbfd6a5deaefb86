// `skelvane deform`: evaluates nodes at a frame, a range of frames or a time
// and writes their world-space meshes, all files or none.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <tbb/parallel_pipeline.h>

#include "cli/commands.h"
#include "cli/deform_outputs.h"
#include "cli/frame_range.h"
#include "cli/progress_bar.h"
#include "cli/shard.h"
#include "cli/thread_limit.h"
#include "common/output_names.h"
#include "common/staged_files.h"
#include "scene/files/mesh_export.h"
#include "scene/files/one_line.h"
#include "scene/graph/world_mesh.h"

namespace cli {
namespace {

// Turns the options into a list of sample times, cuts out this run's share and plans one output
// path per node and time. Each frame then passes through three steps: evaluate reads the scene
// into meshes, write puts them into staged files, and collect gathers the report lines or the
// first failure. With one thread the steps run in a plain loop, otherwise as a TBB pipeline whose
// first and last stages are serial and in order. The staged files are committed after every frame
// has succeeded, and the lines are printed after that.
struct DeformOptions {
  std::string scene;
  int frame = 0;
  std::string frames;
  TimeValue ticks = 0;
  std::string node;
  std::string out;
  int threads = 0;
  // These pointers tell an option that was given from one left at its default: --frame 0 and no
  // --frame both leave frame at 0, but only the first has a count.
  CLI::Option* frameOption = nullptr;
  CLI::Option* framesOption = nullptr;
  CLI::Option* timeOption = nullptr;
  ShardOptions shard;
};

// A range of frames, given or the scene's keyed frames, numbers its files;
// one frame or time goes to OUT as given.
std::vector<Sample> samples(const DeformOptions& o, scene::Scene& s) {
  if (o.timeOption->count()) return {{o.ticks, std::nullopt}};
  // At 160 ticks a frame, --frame 10 becomes time 1600; the missing frame number marks a sample
  // whose file name gets no number.
  if (o.frameOption->count()) return {{o.frame * TICKS_PER_FRAME, std::nullopt}};
  // The validator on --frames has already refused a text that does not parse, so an empty range
  // here means that the scene's keys gave none, and time 0 is used.
  const std::optional<FrameRange> r = o.framesOption->count() ? parseRange(o.frames) : keyedFrames(s);
  if (!r) return {{0, std::nullopt}};
  return rangeSamples(r->first, r->last);
}

// "frames 10 to 19 (share 1 of 4 of 0-39)" for a share's line on standard error.
std::string shareText(const std::vector<Sample>& all, const Share& share, const Shard& shard) {
  const auto name = [](const Sample& t) { return t.frame ? std::to_string(*t.frame) : "the one time"; };
  const std::string whole = "share " + std::to_string(shard.index) + " of " + std::to_string(shard.count) + " of " +
                            (all.size() == 1 ? name(all.front()) : name(all.front()) + "-" + name(all.back()));
  // This return must come before the lookups below: with an empty share, share.end - 1 could fall
  // before the share or, at 0, wrap around.
  if (share.begin == share.end) return "no frames fall to " + whole;
  // The share is half open: begin 10 and end 20 name samples 10 and 19.
  const std::string first = name(all[share.begin]), last = name(all[share.end - 1]);
  return (share.end - share.begin == 1 ? "frame " + first : "frames " + first + " to " + last) + " (" + whole + ")";
}

// One frame's meshes on their way to their files.
struct FrameMeshes {
  // Position in times, not the frame number; it also selects the column in paths and orders the
  // failures.
  size_t index = 0;
  std::vector<Mesh> meshes;         // per node
  std::vector<std::string> staged;  // where each goes
  std::string problem;              // why the frame could not be evaluated
  std::string error;                // the first write that failed
};

// Names a time by its frame when it falls on one: at 160 ticks a frame, 4800 gives "frame 30" and
// 4810 gives "time 4810".
std::string describe(const Sample& s) {
  return s.time % TICKS_PER_FRAME == 0 ? "frame " + std::to_string(s.time / TICKS_PER_FRAME)
                                       : "time " + std::to_string(s.time);
}

int runDeform(Context& ctx, const DeformOptions& o) {
  ThreadLimit limit;
  std::string limitError;
  if (!limit.apply(o.threads, limitError)) {
    std::cerr << limitError << "\n";
    return EXIT_USAGE;
  }
  std::string shardError;
  // The shard is resolved before the scene is opened, so a bad share is reported without the cost
  // of loading.
  const std::optional<Shard> shard = resolveShard(o.shard, shardError);
  if (!shard) {
    std::cerr << shardError << "\n";
    return EXIT_USAGE;
  }
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::string where = "scene " + scene::quote(o.scene);
  const std::vector<Sample> all = samples(o, ctx.scene());
  // The share is cut from the full list of samples, so runs given the same scene, range and count
  // divide the same list.
  const Share share = shareOf(all.size(), *shard);
  const bool sharded = o.shard.shardOption->count() || o.shard.fromEnvOption->count();
  if (sharded) std::cerr << "deform: " << shareText(all, share, *shard) << "\n";
  DeformOutputs plan;
  // The plan gets this share's samples alone, so indices into plan.times and plan.paths start at 0
  // at the share's first frame.
  const std::string planError =
      planOutputs(ctx.scene(), o.scene, o.node,
                  std::vector<Sample>(all.begin() + long(share.begin), all.begin() + long(share.end)), o.out, plan);
  if (!planError.empty()) {
    std::cerr << planError << "\n";
    return EXIT_BAD_DATA;
  }
  // An empty share leaves after planning, so a problem that planOutputs finds is still reported
  // for it.
  if (share.begin == share.end) return EXIT_OK;
  const std::vector<scene::Node*>& nodes = plan.nodes;
  const std::vector<Sample>& times = plan.times;
  const std::vector<std::vector<std::string>>& paths = plan.paths;
  // The warning concerns the whole range asked for, not the share. Dereferencing parseRange relies
  // on the option's validator having accepted the same text.
  const std::string keysWarning =
      o.framesOption->count() ? outsideKeysWarning(ctx.scene(), o.scene, *parseRange(o.frames)) : "";
  if (!keysWarning.empty()) std::cerr << keysWarning << "\n";

  // Frames are evaluated one after the other, in order, while the meshes of
  // the frames before are written on the other threads; lines, progress and
  // the first problem follow the frame order. Only the first stage touches
  // the scene and the staged files, only the last the lines and the problem.
  common::StagedFiles out;
  // Held back until the commit, so that no file is announced as written when a later frame fails.
  std::vector<std::string> lines;
  std::optional<ProgressBar> progress;
  if (times.size() > 1) progress.emplace("deform", static_cast<int>(times.size()));
  std::string failure;  // the first problem in frame order; what follows is not written
  // Tells a failed write from a failed evaluation; the message of a failed write was made with a
  // staged path and goes through out.named before it is printed.
  bool writeFailed = false;
  // Set by the evaluating or a writing thread and read before the next frame starts; frames
  // already under way still run through the later steps.
  std::atomic<bool> stop{false};
  // The earliest frame whose write failed: frames before it are still
  // written, so the failure reported is the first in frame order whichever
  // thread met its own first.
  std::atomic<size_t> firstFailedWrite{SIZE_MAX};
  // Fills f with one mesh and one staged path per node for sample i. It moves the scene's current
  // time, so two calls must not overlap.
  auto evaluate = [&](size_t i, FrameMeshes& f) {
    const Sample& s = times[i];
    f.index = i;
    ctx.core().SetTime(s.time, false);
    for (size_t k = 0; k < nodes.size(); ++k) {
      Mesh mesh = scene::worldMesh(nodes[k], s.time);
      // A mesh counts as missing when it has neither vertices nor faces; one with vertices and no
      // faces is still written.
      if (mesh.getNumVerts() == 0 && mesh.getNumFaces() == 0) {
        f.problem = where + ": node " + scene::quote(nodes[k]->GetName()) + " has no triangle mesh at " + describe(s) +
                    "; nothing was written";
        stop = true;
        return;
      }
      // Paths are indexed by node, then by time. Staged paths and meshes are appended in pairs, so
      // entry k of both belongs to node k.
      f.staged.push_back(out.stage(paths[k][i]));
      f.meshes.push_back(std::move(mesh));
    }
  };
  // Runs for several frames at once. It changes its own frame, the stop flag and firstFailedWrite,
  // and the last two are atomic for that reason.
  auto write = [&](FrameMeshes& f) {
    // If the write of frame index 7 has failed, index 5 is still written, since it could fail too
    // and would then be the one to report, while index 9 is skipped.
    if (!f.problem.empty() || f.index > firstFailedWrite) return;
    for (size_t k = 0; k < f.meshes.size() && f.error.empty(); ++k) {
      const scene::Status written = scene::writeMeshFile(f.staged[k], f.meshes[k]);
      if (written) continue;
      f.error = written.error();
      size_t seen = firstFailedWrite;
      // Lowers firstFailedWrite to the smallest failing index. A failed exchange reloads seen, so
      // the loop ends once this index is stored or another thread has put an equal or smaller one
      // there: with 7 stored, 5 replaces it and 9 does not.
      while (f.index < seen && !firstFailedWrite.compare_exchange_weak(seen, f.index)) {
      }
      stop = true;
    }
  };
  // Must be called in frame order. A frame that write skipped carries no error of its own and
  // would be listed as written, but the earlier failed frame has by then set failure, and
  // everything after it is ignored.
  auto collect = [&](const FrameMeshes& f) {
    if (!failure.empty()) return;
    if (!f.problem.empty() || !f.error.empty()) {
      // At most one of the two texts is set, because write leaves a frame with a problem
      // untouched.
      failure = f.problem.empty() ? f.error : f.problem;
      writeFailed = f.problem.empty();
      return;
    }
    for (size_t k = 0; k < f.meshes.size(); ++k)
      lines.push_back(paths[k][f.index] + ": node " + scene::quote(nodes[k]->GetName()) + " at " +
                      describe(times[f.index]) + ", " + std::to_string(f.meshes[k].getNumVerts()) + " vertices, " +
                      std::to_string(f.meshes[k].getNumFaces()) + " faces");
    if (progress) progress->step();
  };
  // One thread needs no pipeline: each frame is finished and its meshes freed before the next is
  // evaluated, and stop is tested after collect has recorded the failure.
  if (limit.threads() == 1) {
    for (size_t i = 0; i < times.size() && !stop; ++i) {
      FrameMeshes f;
      evaluate(i, f);
      write(f);
      collect(f);
    }
  } else {
    using Frame = std::shared_ptr<FrameMeshes>;
    // Needs no lock, since the serial first stage is its one user.
    size_t next = 0;
    // The first argument bounds the frames in flight and so the meshes held in memory: 8 threads
    // allow 9 frames at a time.
    tbb::parallel_pipeline(
        size_t(limit.threads()) + 1,
        tbb::make_filter<void, Frame>(tbb::filter_mode::serial_in_order,
                                      [&](tbb::flow_control& fc) {
                                        if (next == times.size() || stop) {
                                          // After stop, TBB ignores the value returned here, so
                                          // the empty pointer does not reach write or collect.
                                          fc.stop();
                                          return Frame();
                                        }
                                        auto f = std::make_shared<FrameMeshes>();
                                        evaluate(next++, *f);
                                        return f;
                                      }) &
            tbb::make_filter<Frame, Frame>(tbb::filter_mode::parallel,
                                           [&](Frame f) {
                                             write(*f);
                                             return f;
                                           }) &
            tbb::make_filter<Frame, void>(tbb::filter_mode::serial_in_order, [&](Frame f) { collect(*f); }));
  }
  if (!failure.empty()) {
    // The bar is taken down before the message is printed, so that the two do not mix on the
    // terminal.
    progress.reset();
    std::cerr << (writeFailed ? out.named(failure) : failure) << "\n";
    return EXIT_BAD_DATA;
  }
  progress.reset();
  std::string error;
  // Reached only with every frame of the share staged and written; the error paths above return
  // without a commit.
  if (!out.commit(error)) {
    std::cerr << error << "\n";
    return EXIT_BAD_DATA;
  }
  for (const std::string& line : lines) std::printf("wrote %s\n", line.c_str());
  return EXIT_OK;
}

}  // namespace

void addDeformCommand(CLI::App& app, Context& ctx, int& exitCode) {
  // Shared with the callback below, because the parser stores into these fields after this
  // function has returned.
  auto o = std::make_shared<DeformOptions>();
  CLI::App* cmd = app.add_subcommand("deform",
                                     "Evaluate nodes at a frame, a range of frames (by default the scene's keyed "
                                     "frames) or a time and write their world-space meshes as OBJ or PLY.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  o->frameOption = cmd->add_option("--frame", o->frame, "Frame to evaluate, 160 ticks each")
                       ->check(CLI::Range(-MAX_FRAME, MAX_FRAME));
  // The validator returns an empty string to accept the text and a message to refuse it, so a
  // malformed range ends at parsing.
  o->framesOption =
      cmd->add_option("--frames", o->frames,
                      "Frames A to B, both included, one file each; fractions widen the range to whole frames")
          ->type_name("A-B")
          ->check(CLI::Validator([](std::string& v) { return rangeProblem(v); }, "A-B"));
  // The smallest time is the host's mark of the empty interval, not a time.
  o->timeOption = cmd->add_option("--time", o->ticks, "Time to evaluate, in ticks (4800 a second)")
                      ->check(CLI::Range(TimeValue(TIME_NEGINFINITY + 1), TIME_POSINFINITY));
  // Together with the next line this makes the three ways of giving a time exclude each other in
  // pairs, which lets samples test them in any order.
  o->frameOption->excludes(o->framesOption)->excludes(o->timeOption);
  o->framesOption->excludes(o->timeOption);
  addShardOptions(cmd, o->shard);
  // Has to follow addShardOptions, as the option pointers in o->shard are used here. A share
  // divides a range, so it cannot go with a single frame or time.
  o->shard.shardOption->excludes(o->frameOption)->excludes(o->timeOption);
  o->shard.fromEnvOption->excludes(o->frameOption)->excludes(o->timeOption);
  cmd->add_option("--node", o->node, "Node to write (default: every node bound to a skeleton object)");
  addThreadsOption(cmd, o->threads);
  cmd->add_option("-o,--output", o->out, "Output mesh file, .obj or .ply")
      ->required()
      ->check(CLI::Validator(
          [](std::string& v) {
            return common::isMeshPath(v) ? std::string() : scene::quote(v) + " ends neither in .obj nor in .ply";
          },
          "FILE.obj|FILE.ply"));
  cmd->footer(
      "Without --frame, --frames or --time: the frames of the scene's keys, from the frame at or before its first "
      "key to the frame at or after its last, as --frames writes them; a scene without keys, or whose keys span no "
      "frames, gives frame 0 to OUT as given.\n"
      "--frames takes the key times `skelvane info` prints: a fraction rounds the first frame down and the last "
      "up (1.25-46.8 gives frames 1 to 47). A range reaching beyond the keys is written all the same, with a "
      "warning naming the frames outside them.\n"
      "File names: one node at one time goes to OUT as given. A range adds the frame number, four digits at least, "
      "before the extension (bent.obj gives bent_0010.obj). Several nodes add each node's name before it "
      "(bent_Arm.obj, bent_Arm_0010.obj), with every character but letters, digits, '-' and '.' made '_'. Files "
      "appear together once all are written; on an error none does. A range shows a progress bar on a terminal. "
      "Frames are evaluated in order while the files of the frames before are written on the other threads.\n"
      "--shard K/N writes share K (0-based) of N contiguous shares of the range, each its own group of files named "
      "as the whole run names them, so that N runs, in turn or at once into one folder, write exactly the whole "
      "run's files (docs/farm.md). A share that holds no frames writes nothing and says so.\n");
  cmd->callback([&ctx, &exitCode, o] { exitCode = runDeform(ctx, *o); });
}

}  // namespace cli
