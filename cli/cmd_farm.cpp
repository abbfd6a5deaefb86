// `skelvane farm`: a bake of a range split over a cluster's job array
// (`farm slurm`), and the check that ends it (`farm check`).
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>

#include "cli/commands.h"
#include "cli/deform_outputs.h"
#include "cli/farm_check.h"
#include "cli/farm_claim.h"
#include "cli/farm_slurm.h"
#include "cli/frame_range.h"
#include "cli/sbatch_submit.h"
#include "cli/shard.h"
#include "common/output_names.h"
#include "scene/files/atomic_file.h"
#include "scene/files/folder_tidy.h"
#include "scene/files/one_line.h"
#include "scene/plugins/program_layout.h"

namespace cli {
namespace {

// Prepares a bake that many cluster jobs share and later verifies its result. The slurm side turns
// the options into a SlurmBake, checks it against the scene, claims the output folder, writes two
// scripts and can submit them. The check side plans the same files again from the scene and the
// range, looks for them on disk and writes a manifest when none is missing. The two sides meet in
// the claim on the folder: the first takes it, and the second gives it back when it is told the
// array's job id.
struct FarmOptions {
  std::string scene;
  std::string frames;
  std::string out;
  CLI::Option* framesOption = nullptr;
};

// Derives from FarmOptions so that addCommonOptions can bind the shared options of either
// subcommand.
struct SlurmOptions : FarmOptions {
  int perTask = 10;
  // Left empty, this and time stand for the cluster's own defaults.
  std::string partition;
  std::string time;
  bool submit = false;
};

struct CheckOptions : FarmOptions {
  // Empty when the check is run by hand, in which case the claim on the folder is left alone.
  std::string arrayJob;
};

// Works on the text of the path, resolving against the current folder without following links:
// /work/bake/../arm.obj becomes /work/arm.obj.
std::string absolute(const std::string& path) { return std::filesystem::absolute(path).lexically_normal().string(); }

// The range to bake: --frames, else the scene's keys; none with the message printed.
std::optional<FrameRange> bakeRange(Context& ctx, const FarmOptions& o) {
  if (o.framesOption->count()) return parseRange(o.frames);
  // Unlike deform, which falls back to frame 0, a bake without keys or --frames is refused.
  if (std::optional<FrameRange> keys = keyedFrames(ctx.scene())) return keys;
  std::cerr << "scene " << scene::quote(o.scene) << " has no keys that span frames; give the range with --frames\n";
  return std::nullopt;
}

// A job name from the output's name: letters, digits, '_', '.' and '-'.
std::string jobName(const std::string& out) {
  // The stem is cut to 40 characters, so the name has at most 49. An output called "arm
  // take#2.obj" gives skelvane-arm_take_2.
  std::string name = "skelvane-" + std::filesystem::path(out).stem().string().substr(0, 40);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') c = '_';
  return name;
}

// Returns an empty string on success and the reason otherwise, as writeFileAtomically does.
std::string writeText(const std::string& path, const std::string& text) {
  return scene::writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

int runSlurm(Context& ctx, const SlurmOptions& o) {
  SlurmBake b;
  // The jobs may start in another folder, so the scripts get absolute paths.
  b.scene = absolute(o.scene);
  b.out = absolute(o.out);
  b.program = scene::siblingProgram("skelvane");
  b.perTask = o.perTask;
  b.partition = o.partition;
  b.time = o.time;
  b.jobName = jobName(b.out);
  // For /work/arm.obj the names below are /work/arm-logs, /work/arm.slurm and
  // /work/arm-check.slurm. b.out is absolute by now, so the folder is not empty.
  const std::filesystem::path outPath(b.out);
  const std::string folder = outPath.parent_path().string();
  const std::string stem = outPath.stem().string();
  b.logs = folder + "/" + stem + "-logs";
  const std::string arrayPath = folder + "/" + stem + ".slurm", checkPath = folder + "/" + stem + "-check.slurm";
  // These paths end up inside shell scripts, so they are tested before the scene is loaded or
  // anything is written.
  for (const auto& [what, path] : {std::pair<std::string, std::string>{"the scene path", b.scene},
                                   {"the output path", b.out},
                                   {"the program's path", b.program}})
    if (std::string problem = scriptPathProblem(what, path); !problem.empty()) {
      std::cerr << problem << "\n";
      // The program's path does not come from the command line, so a problem with it is not a
      // usage error.
      return what == "the program's path" ? EXIT_BAD_DATA : EXIT_USAGE;
    }
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::optional<FrameRange> range = bakeRange(ctx, o);
  if (!range) return EXIT_BAD_DATA;
  b.frames = *range;
  // Each task runs one share of deform, which takes at most MAX_SHARDS; a larger array would fail
  // task by task on the cluster.
  if (b.tasks() > MAX_SHARDS) {
    std::cerr << "frames " << range->first << " to " << range->last << " at " << b.perTask << " a task make "
              << b.tasks() << " tasks, more than the " << MAX_SHARDS << " shares deform takes; give more --per-task\n";
    return EXIT_USAGE;
  }
  // The nodes and their names are the same at every frame: one tells whether the tasks have anything to write.
  DeformOutputs plan;
  // The empty node name plans for the default nodes, and the range from first to first keeps this
  // trial to one frame.
  if (std::string problem = planOutputs(ctx.scene(), o.scene, "", rangeSamples(range->first, range->first), b.out, plan);
      !problem.empty()) {
    std::cerr << problem << "\n";
    return EXIT_BAD_DATA;
  }
  std::error_code ec;
  // Slurm does not create the folder of a job's output files, so it must exist before the array
  // starts. This also makes the output folder, which the claim below needs.
  std::filesystem::create_directories(b.logs, ec);
  if (ec) {
    std::cerr << "cannot make the folder " << scene::quote(b.logs) << ": " << ec.message() << "\n";
    return EXIT_BAD_DATA;
  }
  // The claim comes before the scripts are written, so a refused run leaves the scripts of the
  // array already baking there untouched.
  if (std::string refused = claimFolder(folder, arrayPath); !refused.empty()) {
    std::cerr << refused << "\n";
    return EXIT_BAD_DATA;
  }
  for (const auto& [path, text] : {std::pair{arrayPath, arrayScript(b)}, std::pair{checkPath, checkScript(b)}})
    if (std::string failed = writeText(path, text); !failed.empty()) {
      std::cerr << failed << "\n";
      // No job id exists yet, so the claim is given back with an empty one; otherwise the folder
      // would stay refused with no array to end it.
      releaseClaim(folder, "");
      return EXIT_BAD_DATA;
    }
  const std::string shape = std::to_string(b.tasks()) + " tasks of at most " + std::to_string(b.perTask) +
                            " frames, frames " + std::to_string(b.frames.first) + " to " +
                            std::to_string(b.frames.last);
  // Without --submit the claim stays in place when the command returns, as the scripts are still
  // to be submitted by the user.
  if (!o.submit) {
    std::printf("wrote %s (%s) and its check %s\nsubmit both with:\n  %s\n", arrayPath.c_str(), shape.c_str(),
                checkPath.c_str(), submitLine(arrayPath, checkPath).c_str());
    return EXIT_OK;
  }
  std::string error;
  const std::optional<std::string> job = submitBatch({arrayPath}, error);
  if (!job) {
    std::cerr << error << "; nothing was submitted\n";
    // Nothing was queued, so no check will come to end the claim, and it is given back here.
    releaseClaim(folder, "");
    return EXIT_BAD_DATA;
  }
  // The array is already queued at this point, so a failure to record its id is reported but does
  // not stop the check from being submitted.
  if (std::string failed = recordClaimJob(folder, arrayPath, *job); !failed.empty()) std::cerr << failed << "\n";
  // afterany starts the check once the array has ended, whether its tasks succeeded or not, so
  // missing frames get reported too. The job id is passed again as the script's argument.
  const std::optional<std::string> check = submitBatch({"--dependency=afterany:" + *job, checkPath, *job}, error);
  if (!check) {
    // The claim is kept here because the array is running and still writes into the folder.
    std::cerr << error << "; the array " << *job << " runs without its check\n";
    return EXIT_BAD_DATA;
  }
  std::printf("submitted job array %s (%s) and its check job %s; logs in %s\n", job->c_str(), shape.c_str(),
              check->c_str(), b.logs.c_str());
  return EXIT_OK;
}

// Plans the files of the whole range, compares them with the folder and leaves through the release
// of the claim once the comparison has been made.
int runCheck(Context& ctx, const CheckOptions& o) {
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::optional<FrameRange> range = bakeRange(ctx, o);
  if (!range) return EXIT_BAD_DATA;
  DeformOutputs plan;
  if (std::string problem = planOutputs(ctx.scene(), o.scene, "", rangeSamples(range->first, range->last), o.out, plan);
      !problem.empty()) {
    std::cerr << problem << "\n";
    return EXIT_BAD_DATA;
  }
  const std::string folder = std::filesystem::path(o.out).parent_path().string();
  // A task killed while it put its files in place left a journal: finish it first.
  if (std::string stuck = scene::tidyFolder(folder, {}); !stuck.empty()) std::cerr << stuck << "\n";
  const BakeCheck c = checkBake(plan);
  // The result is kept instead of returned at once, because the claim must be released after a
  // failed check as well.
  int code = EXIT_OK;
  if (!c.error.empty()) {
    std::cerr << c.error << "; no manifest was written\n";
    code = EXIT_BAD_DATA;
  } else if (!c.missing.empty()) {
    std::cerr << (c.missing.size() == 1 ? "frame " : "frames ") << frameList(c.missing) << " of "
              << range->first << "-" << range->last << " " << (c.missing.size() == 1 ? "is" : "are")
              << " missing from " << scene::quote(folder.empty() ? "." : folder) << " (" << c.missing.size() << " of "
              << plan.times.size() << "); no manifest was written\n";
    code = EXIT_BAD_DATA;
  } else {
    const std::string manifest = manifestPath(o.out);
    // The scene goes into the manifest by its absolute path, so the record does not depend on
    // where the check was run.
    if (std::string failed = writeText(manifest, manifestText(absolute(o.scene), *range, c.files)); !failed.empty()) {
      std::cerr << failed << "\n";
      code = EXIT_BAD_DATA;
    } else {
      std::printf("all %zu frames of %d-%d are there (%zu files); wrote %s\n", plan.times.size(), range->first,
                  range->last, c.files.size(), manifest.c_str());
    }
  }
  if (o.arrayJob.empty()) return code;
  // Runs for good and bad checks alike, so that missing frames can be baked again into the same
  // folder. A failed release turns even a complete bake into EXIT_BAD_DATA.
  if (std::string failed = releaseClaim(folder, o.arrayJob); !failed.empty()) {
    std::cerr << failed << "\n";
    return EXIT_BAD_DATA;
  }
  return code;
}

// The parser keeps references to the fields of o, so o must live until parsing is done; the
// callers hold it in a shared pointer that their callback captures.
void addCommonOptions(CLI::App* cmd, FarmOptions& o) {
  cmd->add_option("SCENE", o.scene, "Scene file (.svs) or JSON description (.json)")->required();
  o.framesOption = cmd->add_option("--frames", o.frames, "Frames A to B, both included (default: the scene's keys)")
                       ->type_name("A-B")
                       ->check(CLI::Validator([](std::string& v) { return rangeProblem(v); }, "A-B"));
  cmd->add_option("-o,--output", o.out, "Output mesh file as deform takes it, .obj or .ply")
      ->required()
      ->check(CLI::Validator(
          [](std::string& v) {
            return common::isMeshPath(v) ? std::string() : scene::quote(v) + " ends neither in .obj nor in .ply";
          },
          "FILE.obj|FILE.ply"));
}

}  // namespace

void addFarmCommand(CLI::App& app, Context& ctx, int& exitCode) {
  CLI::App* farm = app.add_subcommand("farm", "Bake a range of frames on a render farm, split into a job array.");
  // A bare `skelvane farm` does nothing by itself, so the parser demands one of the two
  // subcommands.
  farm->require_subcommand(1);

  auto s = std::make_shared<SlurmOptions>();
  CLI::App* slurm = farm->add_subcommand(
      "slurm", "Write the Slurm batch scripts of a bake: a job array running deform --shard, and its check.");
  addCommonOptions(slurm, *s);
  // The lower bound of 1 keeps the division into tasks meaningful.
  slurm->add_option("--per-task", s->perTask, "Frames per task of the array")
      ->capture_default_str()
      ->check(CLI::Range(1, MAX_FRAME));
  slurm->add_option("--partition", s->partition, "Slurm partition (default: the cluster's)")
      ->check(CLI::Validator([](std::string& v) { return partitionProblem(v); }, "NAME"));
  // A limit that timeLimitProblem objects to is refused while parsing, before any script holds it.
  slurm->add_option("--time", s->time, "Time limit of each task, as sbatch takes it (default: the partition's)")
      ->check(CLI::Validator([](std::string& v) { return timeLimitProblem(v); }, "TIME"));
  slurm->add_flag("--submit", s->submit, "Submit the array and its check with sbatch and print their job ids");
  slurm->footer(
      "Writes OUT's folder/STEM.slurm (the array of N tasks: task K runs `skelvane deform SCENE --frames A-B "
      "--shard K/N -o OUT`) and STEM-check.slurm (after every task has ended, `skelvane farm check`: every frame there, then the "
      "manifest STEM.manifest.json), with the tasks' output in STEM-logs/. The scripts name the scene, the output "
      "and this program by absolute paths, each quoted; all three must be on storage every node sees. A folder "
      "that another array is baking into is refused until that array's check has run.\n");
  slurm->callback([&ctx, &exitCode, s] { exitCode = runSlurm(ctx, *s); });

  auto c = std::make_shared<CheckOptions>();
  CLI::App* check = farm->add_subcommand(
      "check", "Check that every frame of a bake is there and write its manifest (frames, files, sizes, SHA-256).");
  addCommonOptions(check, *c);
  check->add_option("--array-job", c->arrayJob, "The job array whose claim on the output folder this check ends")
      ->check(CLI::Validator(
          [](std::string& v) {
            // Accepts 1 to 18 digits, which fit a signed 64-bit number; "1234" passes, while
            // "1234_5" and an empty text are refused.
            return v.find_first_not_of("0123456789") == std::string::npos && !v.empty() && v.size() <= 18
                       ? std::string()
                       : scene::quote(v) + " is no job id";
          },
          "JOBID"));
  check->footer(
      "Exit 0 when every frame's files are there, and STEM.manifest.json is written beside them; 1 with the missing "
      "frames named by number, and no manifest.\n");
  // Captures c by value to keep the options alive, and hands the check's result to the program
  // through exitCode.
  check->callback([&ctx, &exitCode, c] { exitCode = runCheck(ctx, *c); });
}

}  // namespace cli
