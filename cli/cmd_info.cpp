// `skelvane info`: what an imported scene was imported from, the span of the
// scene's keys, the nodes of a scene with their objects and bindings, each
// mesh's attributes and skin, and every skeleton object's parameters, bones,
// bound node and influence table.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/scene_summary.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json.h"

namespace cli {
namespace {

using nlohmann::json;

// Prints a description of a scene, either as JSON or as indented text. runInfo opens the scene and
// builds one JSON summary, which both forms share. For text, printSummary walks that summary from
// the import record and key span down to the nodes, handing mesh and skeleton objects to their own
// printers. Required keys are read with at(), which throws when one is absent, while optional ones
// are tested with contains() first. The small helpers number, text and yesNo turn single values
// into words for all these printers.
struct InfoOptions {
  std::string scene;
  bool json = false;
};

// Whole numbers without a fraction part: "30" rather than the "30.0" of JSON.
std::string number(const json& v) {
  // Below 1e15 a whole double fits a long long exactly, so the cast loses nothing. Fractions,
  // larger values and integers fall through to dump, which prints 7.5 as "7.5".
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  }
  return v.dump();
}

// Takes strings out bare, since dump would put them in quotes and escape them.
std::string text(const json& v) { return v.is_string() ? v.get<std::string>() : number(v); }

// A flag that is not a boolean is shown as it stands, so a stored 2 prints "2" instead of being
// forced to yes or no.
std::string yesNo(const json& flag) {
  if (flag.is_boolean()) return flag.get<bool>() ? "yes" : "no";
  return flag.dump();
}

// Describes an object in one phrase for its node's line. A type without a case of its own is shown
// by its type name, so a new kind of object still prints.
std::string objectLine(const json& obj) {
  const std::string type = obj.at("type");
  if (type == "mesh")
    return "mesh, " + number(obj.at("vertexCount")) + " vertices, " + number(obj.at("faceCount")) + " faces";
  if (type == "box")
    return "box " + number(obj.at("length")) + " x " + number(obj.at("width")) + " x " + number(obj.at("height"));
  if (type == "cylinder")
    return "cylinder, radius " + number(obj.at("radius")) + ", height " + number(obj.at("height")) + ", " +
           number(obj.at("heightSegs")) + " height segments, " + number(obj.at("sides")) + " sides";
  if (type == "skelvane") return "skeleton object";
  return type;
}

void printSkeleton(const json& obj) {
  const json& p = obj.at("params");
  std::printf("  parameters: off %s, master frame %s, minimum width %s, falloff flag %s, falloff %s %%, "
              "strength flag %s, strength %s\n",
              yesNo(p.at("off")).c_str(), number(p.at("masterFrame")).c_str(), number(p.at("minWidth")).c_str(),
              yesNo(p.at("falloffFlag")).c_str(), number(p.at("falloff")).c_str(), yesNo(p.at("strengthFlag")).c_str(),
              number(p.at("strength")).c_str());
  const json& bones = obj.at("bones");
  // Runs parallel to bones: entry i is the kind of bone i, so it must be at least as long as
  // bones.
  const json& kinds = obj.at("boneKinds");
  std::printf("  bones: %zu\n", bones.size());
  // An empty slot keeps its place in the list, so later bones keep their numbers. Counting starts
  // at 1 here, while render's --visualise takes an index from 0: bone "3." is index 2 there.
  for (size_t i = 0; i < bones.size(); ++i)
    std::printf("    %zu. %s (%s)\n", i + 1, bones[i].is_string() ? bones[i].get<std::string>().c_str() : "(empty slot)",
                text(kinds[i]).c_str());
  const std::string bound = obj.at("boundNode");
  std::printf("  bound node: %s\n", bound.empty() ? "(none)" : bound.c_str());
  const json& table = obj.at("influence");
  std::printf("  influence table: %zu entries\n", table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const json& e = table[i];
    // An empty name marks an entry that no longer belongs to a bone; it is still listed with its
    // values.
    const std::string name = e.at("bone");
    std::printf("    %zu. %s: falloff %s, strength %s, selected %s, %s vertices, %zu excluded\n", i + 1,
                name.empty() ? "(released)" : name.c_str(), number(e.at("falloff")).c_str(),
                number(e.at("strength")).c_str(), number(e.at("selected")).c_str(), number(e.at("vertexCount")).c_str(),
                e.at("excluded").size());
  }
}

// "frame 3" or "frames 3 to 7.5".
std::string frames(const json& first, const json& last) {
  // Compares the printed forms, so 3 and 3.0 count as the same frame and give "frame 3".
  const std::string a = number(first), b = number(last);
  return a == b ? "frame " + a : "frames " + a + " to " + b;
}

void printImport(const json& record) {
  std::printf("imported from %s, up axis %s\n", scene::quote(text(record.at("file"))).c_str(),
              text(record.at("upAxis")).c_str());
  const json& animations = record.at("animations");
  std::printf("  animations: %zu\n", animations.size());
  // Turns an index from 0 into the number from 1 that import's --animation takes: index 0 without
  // a name gives "1. (unnamed)".
  const auto label = [&](size_t i) {
    const std::string name = animations[i].at("name");
    return std::to_string(i + 1) + ". " + (name.empty() ? "(unnamed)" : name);
  };
  for (size_t i = 0; i < animations.size(); ++i)
    std::printf("    %s: %s\n", label(i).c_str(),
                frames(animations[i].at("firstFrame"), animations[i].at("lastFrame")).c_str());
  // keyedAnimation is an index from 0 into animations. When it is present, keyedInScene and
  // frameOffset must be there as well, as at() throws without them.
  if (record.contains("keyedAnimation")) {
    const json& scene = record.at("keyedInScene");
    std::printf("  keyed: %s, at %s of the scene (frame offset %s)\n",
                label(record.at("keyedAnimation").get<size_t>()).c_str(),
                frames(scene.at("firstFrame"), scene.at("lastFrame")).c_str(), number(record.at("frameOffset")).c_str());
  } else {
    std::printf("  keyed: none\n");
  }
  if (record.contains("bindFrame"))
    std::printf("  bind pose: frame %s\n", number(record.at("bindFrame")).c_str());
  else
    std::printf("  bind pose: none\n");
}

// The exact key times, then the whole frames around them when those differ.
void printKeys(const json& keys) {
  const std::string first = number(keys.at("firstFrame")), last = number(keys.at("lastFrame"));
  std::string line = first == last ? "keys at frame " + first : "keys from frame " + first + " to " + last;
  // The test must come first, because [] on a const JSON object may not be used with a key it
  // lacks. Keys from 1.5 to 7.5 with a frameRange of 1 and 8 give "keys from frame 1.5 to 7.5
  // (whole frames 1 to 8)"; a range equal to the key times adds nothing.
  if (keys.contains("frameRange")) {
    const std::string a = number(keys["frameRange"][0]), b = number(keys["frameRange"][1]);
    if (a != first || b != last) line += " (whole frames " + a + " to " + b + ")";
  }
  std::printf("%s\n", line.c_str());
}

// Both parts are optional, and a mesh with neither prints no line. The skin is counted by its
// size, one entry a joint.
void printMeshAttributes(const json& mesh) {
  if (mesh.contains("attributes")) {
    std::string names;
    for (const json& a : mesh["attributes"]) names += (names.empty() ? "" : ", ") + text(a);
    std::printf("  attributes: %s\n", names.c_str());
  }
  if (mesh.contains("skin")) std::printf("  skinned to %zu joints\n", mesh["skin"].size());
}

// Expects the form sceneSummary builds. Each node gets one line, followed by the indented details
// of its object when that is a mesh or a skeleton object.
void printSummary(const json& summary, const std::string& path) {
  const json& nodes = summary.at("nodes");
  std::printf("scene %s: %zu nodes\n", scene::quote(path).c_str(), nodes.size());
  if (summary.contains("import")) printImport(summary["import"]);
  if (summary.contains("keys")) printKeys(summary["keys"]);
  for (const json& n : nodes) {
    // A node may lack an object, a parent or bindings; each missing part is left out, except that
    // a missing object is named as such.
    std::string line = text(n.at("name")) + ": " + (n.contains("object") ? objectLine(n["object"]) : "no object");
    if (n.contains("parent")) line += "; child of " + text(n["parent"]);
    if (n.contains("warps")) {
      std::string warps;
      for (const json& w : n["warps"]) warps += (warps.empty() ? "" : ", ") + text(w);
      line += "; bound to " + warps;
    }
    // value() takes an absent flag as false, so hidden and frozen need not be stored for ordinary
    // nodes.
    if (n.value("hidden", false)) line += "; hidden";
    if (n.value("frozen", false)) line += "; frozen";
    std::printf("%s\n", line.c_str());
    if (n.contains("object") && n["object"].at("type") == "mesh") printMeshAttributes(n["object"]);
    if (n.contains("object") && n["object"].at("type") == "skelvane") printSkeleton(n["object"]);
  }
}

int runInfo(Context& ctx, const InfoOptions& o) {
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  json summary;
  // A scene that cannot be described ends here with a message and bad data, before anything is
  // printed to standard output.
  try {
    summary = sceneSummary(ctx.scene());
  } catch (const scene::SceneJsonError& e) {
    std::cerr << "scene " << scene::quote(o.scene) << " cannot be shown: " << e.what() << "\n";
    return EXIT_BAD_DATA;
  }
  // The text goes through "%s" because a percent sign in a node's name would otherwise be read as
  // a format.
  if (o.json)
    std::printf("%s", scene::sceneJsonText(summary).c_str());
  else
    printSummary(summary, o.scene);
  return EXIT_OK;
}

}  // namespace

void addInfoCommand(CLI::App& app, Context& ctx, int& exitCode) {
  // Shared with the callback, which runs after this function has returned.
  auto o = std::make_shared<InfoOptions>();
  CLI::App* cmd = app.add_subcommand("info", "Show what a scene was imported from, the span of its keys, its nodes, "
                                             "objects and bindings, each mesh's attributes and skin, and each "
                                             "skeleton object's parameters, bones, bound node and influence table.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_flag("--json", o->json,
                "Print JSON: the scene description without transformations, meshes as counts with their "
                "\"attributes\" and \"skin\", each skeleton object as described with \"boneKinds\" beside "
                "\"bones\", the import record with \"keyedInScene\", and the \"keys\"");
  cmd->callback([&ctx, &exitCode, o] { exitCode = runInfo(ctx, *o); });
}

}  // namespace cli
