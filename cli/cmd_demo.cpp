// `skelvane demo`: the main job on the built-in arm: the deformed mesh every
// 10th frame, the scene file, its description and a picture, all or nothing.
// With --big, the benchmark scene's file and description instead.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>

#include "cli/commands.h"
#include "cli/demo_scene.h"
#include "cli/gltf_character.h"
#include "cli/skinned_character.h"
#include "common/output_names.h"
#include "common/staged_files.h"
#include "cli/wireframe_png.h"
#include "scene/files/atomic_file.h"
#include "scene/files/mesh_export.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json.h"
#include "scene/files/scenefile.h"
#include "scene/graph/world_mesh.h"

namespace cli {
namespace {

// Builds a scene in memory, evaluates it and writes the results as one group of files. Both runs
// begin with prepare, which loads the plugins, builds the scene and makes the folder. The helpers
// stage their files and append one report line for each, handing back an empty string on success.
// A run commits the group once after the last helper and then prints the lines, so a failure on
// the way leaves without a commit.
constexpr int FRAME_STEP = 10;
// Has to be a multiple of FRAME_STEP no greater than DEMO_LAST_FRAME, or the loop in runDemo does
// not meet it and no picture is made; 30 is its fourth frame.
constexpr int PICTURE_FRAME = 30;
constexpr int PICTURE_WIDTH = 800;
constexpr int PICTURE_HEIGHT = 600;

// Builds the scene and makes the output folder; false with the message printed.
bool prepare(Context& ctx, bool (*build)(Context&, std::string&), const std::string& dir) {
  ctx.loadPlugins();
  std::string error;
  // The builder is passed in, so the arm and the benchmark scene share the same setup and error
  // text.
  if (!build(ctx, error)) {
    std::cerr << "demo: " << error << "\n";
    return false;
  }
  std::error_code ec;
  // A folder that already exists is no error, and with ec a failure comes back as a code instead
  // of an exception.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "demo: cannot create the folder " << scene::quote(dir) << ": " << ec.message() << "\n";
    return false;
  }
  return true;
}

// Stages the scene file and its description as base.svs and base.json; the
// empty string, or why one could not be written.
std::string stageScene(Context& ctx, common::StagedFiles& out, const std::filesystem::path& folder,
                       const std::string& base, std::vector<std::string>& lines) {
  const std::string sceneFile = (folder / (base + ".svs")).string();
  // The scene is saved to the path that stage returns, while the report line names the final path.
  const scene::Status saved = scene::saveScene(ctx.scene(), out.stage(sceneFile));
  if (!saved) return saved.error();
  lines.push_back(sceneFile + ": the scene file");
  const std::string description = (folder / (base + ".json")).string();
  const scene::Status written = scene::writeSceneJson(ctx.scene(), out.stage(description));
  // Returning here leaves the scene file staged as well; the caller sees the text and does not
  // commit.
  if (!written) return written.error();
  lines.push_back(description + ": the scene description");
  return {};
}

// Stages the arm as a skinned glTF character over the demo's frames; the
// empty string, or why it could not be written.
std::string stageCharacter(Context& ctx, common::StagedFiles& out, const std::string& path,
                           std::vector<std::string>& lines) {
  SkinnedCharacter c;
  std::string error;
  // The character covers each frame from 0 to DEMO_LAST_FRAME, unlike the meshes, which are taken
  // every FRAME_STEP frames.
  if (!buildCharacter(ctx, {ctx.scene().findNode(DEMO_SKELETON_NODE)}, 0, DEMO_LAST_FRAME, c, error)) return error;
  // Empty bytes are the sign of failure, with the reason in error; true asks for the binary form,
  // as the .glb name needs.
  const std::vector<uint8_t> bytes = gltfBytes(c, true, error);
  if (bytes.empty()) return error;
  const std::string failure = scene::writeFileAtomically(out.stage(path), std::span(bytes.data(), bytes.size()));
  // The message is built with the final path, because the write itself was given the staged one.
  if (!failure.empty()) return "Cannot write \"" + path + "\": " + failure + ".";
  lines.push_back(path + ": the arm as a skinned glTF 2.0 character with its animation");
  return {};
}

// Stages meshes, picture, character and scene in turn, and any failure goes through fail, which
// prints it and gives the exit code to return.
int runDemo(Context& ctx, const std::string& dir) {
  if (!prepare(ctx, buildDemoScene, dir)) return EXIT_BAD_DATA;
  const std::filesystem::path folder(dir);
  auto* arm = ctx.scene().findNode(DEMO_MESH_NODE);
  common::StagedFiles out;
  std::vector<std::string> lines;
  std::string error;
  auto fail = [&](const std::string& message) {
    std::cerr << "demo: " << out.named(message) << "\n";
    return EXIT_BAD_DATA;
  };

  // Both ends are included: with a last frame of 60 the loop visits 0, 10, ... 60 and stages seven
  // meshes.
  for (int f = 0; f <= DEMO_LAST_FRAME; f += FRAME_STEP) {
    const TimeValue t = f * TICKS_PER_FRAME;
    // The scene's current time and the time given to worldMesh are kept the same; frame 30 is 4800
    // ticks.
    ctx.core().SetTime(t, false);
    const Mesh mesh = scene::worldMesh(arm, t);
    // The empty node name leaves the frame number alone in the file name, as in arm_0030.obj.
    const std::string path = common::meshOutputPath((folder / "arm.obj").string(), "", f);
    if (const scene::Status written = scene::writeMeshFile(out.stage(path), mesh); !written) {
      return fail(written.error());
    }
    lines.push_back(path + ": the arm at frame " + std::to_string(f) + ", " + std::to_string(mesh.getNumVerts()) +
                    " vertices, " + std::to_string(mesh.getNumFaces()) + " faces");
    // The picture is drawn from the mesh just written, so arm_0030.png and arm_0030.obj show the
    // same pose without a second evaluation.
    if (f != PICTURE_FRAME) continue;
    const std::string picture = common::meshOutputPath((folder / "arm.png").string(), "", f);
    error = writeWireframePng(out.stage(picture), mesh, PICTURE_WIDTH, PICTURE_HEIGHT);
    if (!error.empty()) return fail(error);
    lines.push_back(picture + ": the arm's wireframe at frame " + std::to_string(f) + ", seen from the side");
  }
  error = stageCharacter(ctx, out, (folder / "arm.glb").string(), lines);
  if (!error.empty()) return fail(error);
  // The loop leaves the scene at its last frame, so the time goes back to 0 before the scene is
  // saved.
  ctx.core().SetTime(0, false);

  error = stageScene(ctx, out, folder, "arm", lines);
  // The commit runs only when staging left error empty, and it fills the same string when it
  // fails, so one branch reports both.
  if (!error.empty() || !out.commit(error)) return fail(error);
  for (const std::string& line : lines) std::printf("wrote %s\n", line.c_str());
  return EXIT_OK;
}

// Writes no meshes: the scene file and its description are the whole group, named after the
// cylinder.
int runBigDemo(Context& ctx, const std::string& dir) {
  if (!prepare(ctx, buildBigScene, dir)) return EXIT_BAD_DATA;
  common::StagedFiles out;
  std::vector<std::string> lines;
  std::string error = stageScene(ctx, out, std::filesystem::path(dir), "cylinder", lines);
  if (!error.empty() || !out.commit(error)) {
    std::cerr << "demo: " << out.named(error) << "\n";
    return EXIT_BAD_DATA;
  }
  for (const std::string& line : lines) std::printf("wrote %s\n", line.c_str());
  return EXIT_OK;
}

}  // namespace

void addDemoCommand(CLI::App& app, Context& ctx, int& exitCode) {
  // The string's initial value is the default folder, which capture_default_str puts into the help
  // text.
  auto dir = std::make_shared<std::string>("skelvane-demo");
  auto big = std::make_shared<bool>(false);
  CLI::App* cmd = app.add_subcommand(
      "demo", "Run the main job on a built-in scene: an arm bent and stretched by a three-bone chain over 60 frames.");
  cmd->add_option("-o,--output", *dir, "Folder to write into (made when missing)")->capture_default_str();
  cmd->add_flag("--big", *big, "Write the benchmark scene instead: a cylinder of 100,002 vertices and 20 bones");
  cmd->footer(
      "Writes arm_0000.obj, arm_0010.obj, ... arm_0060.obj (the deformed arm every 10th frame, in world space), "
      "arm_0030.png (its wireframe at frame 30, seen from the side), arm.glb (the arm as a skinned glTF 2.0 character "
      "with its animation, for any glTF viewer), arm.svs (the scene file) and arm.json (its description), and "
      "prints one line per file.\n\n"
      "With --big it writes cylinder.svs and cylinder.json instead: a cylinder of radius 5 and height 200, 500 sides "
      "by 200 rings, and a chain of 20 bones up its axis, each turning from frame 0 to 100, so that every frame is a "
      "new pose. `skelvane bench cylinder.svs` times it.\n");
  // The flag is read when the command runs, not when the callback is made, since big is shared
  // with the parser.
  cmd->callback([&ctx, &exitCode, dir, big] { exitCode = *big ? runBigDemo(ctx, *dir) : runDemo(ctx, *dir); });
}

}  // namespace cli
