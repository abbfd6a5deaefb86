// `skelvane deform`: evaluates nodes at a frame, a range of frames or a time
// and writes their world-space meshes, all files or none.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <vector>

#include "cli/commands.h"
#include "cli/output_names.h"
#include "cli/progress_bar.h"
#include "cli/skeleton_access.h"
#include "cli/staged_files.h"
#include "scene/mesh_export.h"
#include "scene/world_mesh.h"

namespace cli {
namespace {

// Frames whose tick counts still fit a host time.
constexpr int MAX_FRAME = INT32_MAX / TICKS_PER_FRAME;

struct DeformOptions {
  std::string scene;
  int frame = 0;
  std::string frames;
  TimeValue ticks = 0;
  std::string node;
  std::string out;
  CLI::Option* framesOption = nullptr;
  CLI::Option* timeOption = nullptr;
};

struct FrameRange {
  int first, last;
};

std::optional<FrameRange> parseRange(const std::string& text) {
  static const std::regex form(R"((-?\d{1,9})-(-?\d{1,9}))");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return std::nullopt;
  const FrameRange r{std::stoi(m[1]), std::stoi(m[2])};
  if (r.first > r.last || r.first < -MAX_FRAME || r.last > MAX_FRAME) return std::nullopt;
  return r;
}

struct Sample {
  TimeValue time;
  std::optional<int> frame;  // the number in the file names, for ranges
};

std::vector<Sample> samples(const DeformOptions& o) {
  if (o.timeOption->count()) return {{o.ticks, std::nullopt}};
  if (!o.framesOption->count()) return {{o.frame * TICKS_PER_FRAME, std::nullopt}};
  const FrameRange r = *parseRange(o.frames);
  std::vector<Sample> all;
  for (int f = r.first; f <= r.last; ++f) all.push_back({f * TICKS_PER_FRAME, f});
  return all;
}

std::string describe(const Sample& s) {
  return s.time % TICKS_PER_FRAME == 0 ? "frame " + std::to_string(s.time / TICKS_PER_FRAME)
                                       : "time " + std::to_string(s.time);
}

int runDeform(Context& ctx, const DeformOptions& o) {
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::string where = "scene '" + o.scene + "'";
  std::vector<scene::Node*> nodes;
  if (!o.node.empty()) {
    scene::Node* n = ctx.scene().findNode(o.node);
    if (!n || n == ctx.scene().root()) {
      std::cerr << where << " has no node '" << o.node << "'\n";
      return EXIT_BAD_DATA;
    }
    nodes.push_back(n);
  } else {
    nodes = boundNodes(ctx.scene());
    if (nodes.empty()) {
      std::cerr << where << " has no node bound to a skeleton object; name one with --node\n";
      return EXIT_BAD_DATA;
    }
  }

  const std::vector<Sample> times = samples(o);
  // The files' names, checked for clashes before anything is evaluated.
  std::map<std::string, std::string> owners;
  std::vector<std::vector<std::string>> paths(nodes.size());
  for (size_t k = 0; k < nodes.size(); ++k) {
    const std::string tag = nodes.size() > 1 ? nodes[k]->GetName() : "";
    for (const Sample& s : times) {
      const std::string path = meshOutputPath(o.out, tag, s.frame);
      const auto [it, fresh] = owners.emplace(path, nodes[k]->GetName());
      if (!fresh) {
        std::cerr << where << ": the nodes '" << it->second << "' and '" << nodes[k]->GetName()
                  << "' would both be written to '" << path << "'\n";
        return EXIT_BAD_DATA;
      }
      paths[k].push_back(path);
    }
  }

  StagedFiles out;
  std::vector<std::string> lines;
  std::optional<ProgressBar> progress;
  if (times.size() > 1) progress.emplace("deform", static_cast<int>(times.size()));
  for (size_t i = 0; i < times.size(); ++i) {
    const Sample& s = times[i];
    ctx.core().SetTime(s.time, false);
    for (size_t k = 0; k < nodes.size(); ++k) {
      const Mesh mesh = scene::worldMesh(nodes[k], s.time);
      if (mesh.getNumVerts() == 0 && mesh.getNumFaces() == 0) {
        progress.reset();
        std::cerr << where << ": node '" << nodes[k]->GetName() << "' has no triangle mesh at " << describe(s)
                  << "; nothing was written\n";
        return EXIT_BAD_DATA;
      }
      std::string error;
      if (!scene::writeMeshFile(out.stage(paths[k][i]), mesh, error)) {
        progress.reset();
        std::cerr << out.named(error) << "\n";
        return EXIT_BAD_DATA;
      }
      lines.push_back(paths[k][i] + ": node '" + nodes[k]->GetName() + "' at " + describe(s) + ", " +
                      std::to_string(mesh.getNumVerts()) + " vertices, " + std::to_string(mesh.getNumFaces()) +
                      " faces");
    }
    if (progress) progress->step();
  }
  progress.reset();
  std::string error;
  if (!out.commit(error)) {
    std::cerr << error << "\n";
    return EXIT_BAD_DATA;
  }
  for (const std::string& line : lines) std::printf("wrote %s\n", line.c_str());
  return EXIT_OK;
}

}  // namespace

void addDeformCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<DeformOptions>();
  CLI::App* cmd = app.add_subcommand("deform", "Evaluate nodes at a frame, a range of frames or a time and write "
                                               "their world-space meshes as OBJ or PLY.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  CLI::Option* frame = cmd->add_option("--frame", o->frame, "Frame to evaluate, 160 ticks each (default 0)")
                           ->check(CLI::Range(-MAX_FRAME, MAX_FRAME));
  o->framesOption =
      cmd->add_option("--frames", o->frames, "Frames A to B, both included, one file each")
          ->type_name("A-B")
          ->check(CLI::Validator(
              [](std::string& v) { return parseRange(v) ? std::string() : "'" + v + "' is no range A-B with A <= B"; },
              "A-B"));
  o->timeOption = cmd->add_option("--time", o->ticks, "Time to evaluate, in ticks (4800 a second)");
  frame->excludes(o->framesOption)->excludes(o->timeOption);
  o->framesOption->excludes(o->timeOption);
  cmd->add_option("--node", o->node, "Node to write (default: every node bound to a skeleton object)");
  cmd->add_option("-o,--output", o->out, "Output mesh file, .obj or .ply")
      ->required()
      ->check(CLI::Validator(
          [](std::string& v) { return isMeshPath(v) ? std::string() : "'" + v + "' ends neither in .obj nor in .ply"; },
          "FILE.obj|FILE.ply"));
  cmd->footer(
      "File names: one node at one time goes to OUT as given. --frames adds the frame number, four digits at least, "
      "before the extension (bent.obj gives bent_0010.obj). Several nodes add each node's name before it "
      "(bent_Arm.obj, bent_Arm_0010.obj), with every character but letters, digits, '-' and '.' made '_'. Files "
      "appear together once all are written; on an error none does. A range shows a progress bar on a terminal.\n");
  cmd->callback([&ctx, &exitCode, o] { exitCode = runDeform(ctx, *o); });
}

}  // namespace cli
