// `skelvane bind`: gives skeleton objects their bones and bound nodes, as the
// rollup's choosers would, binds the meshes to them and writes the scene.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/bone_kind.h"
#include "cli/commands.h"
#include "common/skeleton_access.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json_skeleton.h"
#include "scene/graph/editable_mesh.h"

namespace cli {
namespace {

// Empty strings and lists stand for options that were not given. The parser lets through only one
// of bones and skeleton, which Binder relies on.
struct BindOptions {
  std::string scene, warp, skeleton, out;
  std::vector<std::string> meshes, bones;
  bool allSkinned = false;
  bool yes = false;
};

std::string className(Object* obj) {
  if (!obj) return "no object";
  std::string name;
  obj->GetClassName(name);
  return "a " + name + " object";
}

// One run of the command. It settles the meshes and any listed bones first, then gives each mesh
// its skeleton object, bones, bound node, exclusions and binding, in that order. All changes are
// made to the scene in memory and saved once at the end, so a failure on any mesh leaves the
// output unwritten. It refers to the context and options without owning them, so both must outlive
// it.
class Binder {
 public:
  Binder(Context& ctx, const BindOptions& o) : ctx_(ctx), o_(o), where_("scene " + scene::quote(o.scene)) {}

  int run() {
    // Set before anything that may raise a question, so the first one already gets the chosen
    // answer.
    ctx_.answerYes(o_.yes);
    if (!ctx_.openScene(o_.scene)) return EXIT_BAD_DATA;
    std::vector<scene::Node*> meshes;
    if (!chooseMeshes(meshes)) return EXIT_BAD_DATA;
    std::vector<INode*> listed;
    // The list is the same for each mesh, so it is resolved once; it needs the chosen meshes in
    // order to refuse them as bones.
    if (!o_.bones.empty() && !listBones(meshes, listed)) return EXIT_BAD_DATA;
    scene::Node* root = nullptr;
    if (!o_.skeleton.empty() && !(root = node(o_.skeleton))) return EXIT_BAD_DATA;
    std::string error;
    const SkelvaneAutomation* automation = common::skeletonAutomation(ctx_.plugins(), error);
    if (!automation) return fail(error);

    std::vector<std::string> lines;
    for (scene::Node* mesh : meshes) {
      // With --skeleton, listed is empty, so bones starts empty for each mesh and receives only
      // what is found for that one. With --bones it is the full list, in the order given.
      std::vector<INode*> bones = listed;
      if (root && !skeletonBones(root, mesh, meshes, bones)) return EXIT_BAD_DATA;
      const std::string warpName = nameFor(mesh, meshes.size());
      Object* warp = nullptr;
      // The object comes back through warp and is meaningful only when a node is returned.
      scene::Node* holder = warpNode(warpName, warp);
      if (!holder) return EXIT_BAD_DATA;
      // The position in this list is the bone's index, which excludeUnweighted uses later; the
      // list must not be reordered between the two calls.
      if (!automation->setBones(warp, bones.data(), static_cast<int>(bones.size())))
        return fail("the skeleton object " + scene::quote(warpName) + " did not take the " +
                    std::to_string(bones.size()) + " bones; nothing was written");
      if (!automation->acceptBoundNode(warp, mesh->GetName()))
        return fail("the skeleton object " + scene::quote(warpName) + " did not take " + scene::quote(mesh->GetName()) +
                    " as its bound node; nothing was written");
      const int excluding = excludeUnweighted(*automation, warp, mesh, bones);
      // Negative means refused; zero means there was nothing to exclude, which is no failure.
      if (excluding < 0)
        return fail("the skeleton object " + scene::quote(warpName) + " did not take the exclusions of the skin of " +
                    scene::quote(mesh->GetName()) + "; nothing was written");
      // Taken before binding, as it decides both whether to bind and what the report says. Running
      // the command again on its own output finds the mesh bound and only renews the bones, bound
      // node and exclusions.
      const bool alreadyBound = common::isBoundTo(mesh, warp);
      warnStacking(mesh, warp);
      if (!alreadyBound && !ctx_.scene().bindToWarp(mesh, holder))
        return fail(scene::quote(mesh->GetName()) + " cannot be bound to the skeleton object " +
                    scene::quote(warpName) + "; nothing was written");
      std::string line = "skeleton object " + scene::quote(warpName) + " with " + std::to_string(bones.size()) +
                         " bones and bound node " + scene::quote(mesh->GetName()) + ", " +
                         (alreadyBound ? "which was bound already" : "bound to it");
      if (excluding > 0)
        line += "; " + std::to_string(excluding) + " bones leave alone the vertices the file's skin gives them none of";
      lines.push_back(line + "\n" + boneList(bones));
    }
    // The only write of the run, reached once every mesh has succeeded; the report is held back
    // until then so that it does not announce work that was not saved.
    if (!ctx_.saveScene(o_.out)) return EXIT_BAD_DATA;
    if (lines.size() == 1) {
      std::printf("wrote %s: %s", o_.out.c_str(), lines[0].c_str());
    } else {
      std::printf("wrote %s: %zu skeleton objects, one per mesh\n", o_.out.c_str(), lines.size());
      for (const std::string& line : lines) std::printf("%s", line.c_str());
    }
    return EXIT_OK;
  }

 private:
  static std::string boneList(const std::vector<INode*>& bones) {
    std::string out;
    for (INode* b : bones) {
      // The cast holds because the lists built in this class are filled with scene nodes only.
      auto* node = static_cast<scene::Node*>(b);
      out += "  bone " + std::string(node->GetName()) + " (" + boneKindName(boneKind(node)) + ")\n";
    }
    return out;
  }

  // Returns the exit code so that run can report and leave in one statement; the helpers that
  // return a flag or a pointer use it for the message alone.
  int fail(const std::string& what) {
    std::cerr << where_ << ": " << what << "\n";
    return EXIT_BAD_DATA;
  }

  scene::Node* node(const std::string& name) {
    scene::Node* n = ctx_.scene().findNode(name);
    // The scene's root is treated as if it did not exist, so it can be neither mesh, bone nor the
    // start of --skeleton.
    if (n && n != ctx_.scene().root()) return n;
    fail("there is no node " + scene::quote(name));
    return nullptr;
  }

  // A node the skeleton object can deform: a geometric object with points.
  bool deformable(scene::Node* n) {
    Object* obj = n->GetObjectRef();
    if (obj && obj->SuperClassID() == SUPERCLASS_GEOMOBJECT && obj->IsDeformable()) return true;
    fail(scene::quote(n->GetName()) + " holds " + className(obj) +
         ", not a deformable object (a mesh or a geometric primitive), so it cannot be the bound node");
    return false;
  }

  // Named meshes come first, in the order given, then the skinned ones in the scene's order. That
  // order is also the order of the skeleton objects made and of the report.
  bool chooseMeshes(std::vector<scene::Node*>& meshes) {
    for (const std::string& name : o_.meshes) {
      scene::Node* n = node(name);
      if (!n || !deformable(n)) return false;
      // A mesh named twice is taken once; otherwise its skeleton object would be set up twice.
      if (std::find(meshes.begin(), meshes.end(), n) == meshes.end()) meshes.push_back(n);
    }
    if (o_.allSkinned) {
      const size_t named = meshes.size();
      for (scene::Node* n : ctx_.scene().nodes()) {
        auto* m = dynamic_cast<scene::EditableMesh*>(n->GetObjectRef());
        if (m && !m->skinJoints.empty() && std::find(meshes.begin(), meshes.end(), n) == meshes.end())
          meshes.push_back(n);
      }
      if (meshes.size() == named) {
        fail("no mesh of the scene was skinned by the file it came from (--all-skinned)");
        return false;
      }
    }
    if (meshes.size() > 1 && !o_.warp.empty()) {
      // Only an existing skeleton object of exactly this name is refused. A node of another kind
      // is no conflict, since with several meshes the name is just a prefix: rig gives rig_arm and
      // rig_leg.
      if (scene::Node* n = ctx_.scene().findNode(o_.warp); n && scene::json_form::isSkeleton(n->GetObjectRef())) {
        fail("the skeleton object " + scene::quote(o_.warp) + " can hold one bound node, not " +
             std::to_string(meshes.size()) +
             "; with several meshes --warp names the start of one new skeleton object's name per mesh");
        return false;
      }
    }
    return true;
  }

  bool isChosenMesh(const std::vector<scene::Node*>& meshes, scene::Node* n) const {
    return std::find(meshes.begin(), meshes.end(), n) != meshes.end();
  }

  // --bones, checked once for every mesh.
  bool listBones(const std::vector<scene::Node*>& meshes, std::vector<INode*>& bones) {
    // The order given is kept, and a repeated name is passed on as it is, leaving the skeleton
    // object to accept or refuse it in setBones.
    for (const std::string& name : o_.bones) {
      scene::Node* n = node(name);
      if (!n) return false;
      // Compared with every mesh being bound, not one at a time, because all of them share this
      // list.
      if (isChosenMesh(meshes, n)) {
        fail(scene::quote(name) + " is a mesh being bound; it cannot be a bone of its own skeleton object");
        return false;
      }
      if (boneKind(n) == BoneKind::None) {
        fail(scene::quote(name) + " cannot be a bone: it holds " + className(n->GetObjectRef()) +
             ", neither a geometric object nor a bone object linked to a bone object");
        return false;
      }
      bones.push_back(n);
    }
    return true;
  }

  // --skeleton for one mesh. A mesh a file skinned takes the zones of the
  // joints its skin names; any other mesh every node at or below root that
  // can be a bone, but for the meshes being bound and the skinned ones.
  bool skeletonBones(scene::Node* root, scene::Node* mesh, const std::vector<scene::Node*>& meshes,
                     std::vector<INode*>& bones) {
    // The cast gives null for other kinds of object and for a node without one, which then take
    // the general path below.
    const auto* skinned = dynamic_cast<scene::EditableMesh*>(mesh->GetObjectRef());
    if (skinned && !skinned->skinJoints.empty()) {
      // Zones only, without falling back to collectBones: a skin whose joints all lie outside root
      // is an error rather than a reason to take unrelated nodes.
      collectZones(root, skinned->skinJoints, bones);
      if (bones.empty())
        fail("none of the joints that " + scene::quote(mesh->GetName()) + " is skinned to has a zone at or below " +
             scene::quote(o_.skeleton));
      return !bones.empty();
    }
    collectBones(root, meshes, bones);
    if (bones.empty()) fail("no node at or below " + scene::quote(o_.skeleton) + " can serve as a bone");
    return !bones.empty();
  }

  static bool isSkinnedMesh(scene::Node* n) {
    const auto* m = dynamic_cast<scene::EditableMesh*>(n->GetObjectRef());
    return m && !m->skinJoints.empty();
  }

  // Adds a node before its children, which fixes the bones' indices. A mesh that is passed over is
  // still descended into, so bones linked below it are found.
  void collectBones(scene::Node* node, const std::vector<scene::Node*>& meshes, std::vector<INode*>& bones) {
    if (boneKind(node) != BoneKind::None && !isChosenMesh(meshes, node) && !isSkinnedMesh(node)) bones.push_back(node);
    for (scene::Node* child : node->children()) collectBones(child, meshes, bones);
  }

  // Depth first from node: the zone of each joint of joints, a child holding
  // a geometric object that is not a mesh.
  static void collectZones(scene::Node* node, const std::vector<std::string>& joints, std::vector<INode*>& bones) {
    // Joints are matched by name, since the skin stores names and not nodes.
    const bool joint = std::find(joints.begin(), joints.end(), node->GetName()) != joints.end();
    for (scene::Node* child : node->children()) {
      if (joint && isZone(child)) {
        bones.push_back(child);
        // One zone per joint: the first such child in order is taken.
        break;
      }
    }
    // A loop of its own, because the break above would otherwise cut the descent short. With joint
    // hip holding zone A and joint knee, and knee holding zone B, the result is A, then B.
    for (scene::Node* child : node->children()) collectZones(child, joints, bones);
  }

  // For a skinned mesh, each bone that is the zone of one of its joints
  // ignores the vertices the file's skin does not give that joint. The
  // number of bones so set; -1 when the skeleton object refused.
  int excludeUnweighted(const SkelvaneAutomation& automation, Object* warp, scene::Node* mesh,
                        const std::vector<INode*>& bones) {
    const auto* skinned = dynamic_cast<scene::EditableMesh*>(mesh->GetObjectRef());
    // The weights are looked up by the joint's position, so the two lists must be equally long; if
    // they are not, no exclusions are set and the mesh is bound without them.
    if (!skinned || skinned->skinJoints.empty() || skinned->skinWeights.size() != skinned->skinJoints.size()) return 0;
    const int n = skinned->mesh.getNumVerts();
    int set = 0;
    std::vector<unsigned char> excluded;
    for (size_t b = 0; b < bones.size(); ++b) {
      auto* zone = static_cast<scene::Node*>(bones[b]);
      scene::Node* joint = zone->parent();
      // The joint is the bone's parent, matched by name as in collectZones. A bone whose parent is
      // not in the skin is passed over, which can happen with --bones.
      const auto at = joint ? std::find(skinned->skinJoints.begin(), skinned->skinJoints.end(), joint->GetName())
                            : skinned->skinJoints.end();
      if (at == skinned->skinJoints.end()) continue;
      // Starts with every vertex excluded and clears those the joint lists: with 5 vertices and
      // entries for 1 and 3 the result is 1, 0, 1, 0, 1. An entry counts whatever its weight, and
      // one beyond the mesh's vertices is ignored. The buffer is refilled for each bone, so
      // nothing carries over.
      excluded.assign(size_t(n), 1);
      for (const auto& w : skinned->skinWeights[size_t(at - skinned->skinJoints.begin())])
        if (w.vertex < uint32_t(n)) excluded[w.vertex] = 0;
      // Here b is the bone's position in the list given to setBones, not the joint's position in
      // the skin. A refusal stops at once, leaving the earlier bones' exclusions set in memory.
      if (!automation.setExclusions(warp, static_cast<int>(b), excluded.data(), n)) return -1;
      ++set;
    }
    return set;
  }

  // For mesh arm: arm_skeleton without --warp, rig with --warp rig and a single mesh, rig_arm with
  // several. A name already in the scene is reused by warpNode when it holds a skeleton object.
  std::string nameFor(scene::Node* mesh, size_t meshCount) const {
    if (meshCount == 1 && !o_.warp.empty()) return o_.warp;
    const std::string meshName = mesh->GetName();
    return o_.warp.empty() ? meshName + "_skeleton" : o_.warp + "_" + meshName;
  }

  // Only warns, as several bindings on one mesh are allowed. Each binding's references are
  // searched for a skeleton object other than warp, and the scene is then searched for the node
  // holding it, because the message needs a name the user knows.
  void warnStacking(scene::Node* mesh, Object* warp) {
    for (int i = 0; i < mesh->numWarps(); ++i) {
      Modifier* mod = mesh->warp(i);
      if (!common::isBinding(mod)) continue;
      for (int r = 0; r < mod->NumRefs(); ++r) {
        Object* other = dynamic_cast<Object*>(mod->GetReference(r));
        if (!other || other == warp || !scene::json_form::isSkeleton(other)) continue;
        for (scene::Node* n : ctx_.scene().nodes())
          if (n->GetObjectRef() == other)
            std::cerr << "warning: " << scene::quote(mesh->GetName()) << " is bound to the skeleton object "
                      << scene::quote(n->GetName()) << " as well; both deformations apply, one after the other\n";
      }
    }
  }

  // The node that holds the skeleton object, made with a new skeleton object
  // when there is no node of that name.
  scene::Node* warpNode(const std::string& name, Object*& warp) {
    scene::Scene& s = ctx_.scene();
    // A name in use is never doubled: its skeleton object is taken over, and anything else under
    // that name, the root included, is an error.
    if (scene::Node* n = s.findNode(name)) {
      warp = n->GetObjectRef();
      if (n != s.root() && scene::json_form::isSkeleton(warp)) return n;
      fail("the node " + scene::quote(name) + " holds no skeleton object");
      return nullptr;
    }
    std::string error;
    warp = common::createSkeleton(ctx_.plugins(), error);
    if (!warp) {
      fail(error);
      return nullptr;
    }
    scene::Node* n = s.createNode(name, nullptr, warp);
    if (!n) {
      // No node has taken the new object, so it is destroyed here. After this warp points to
      // nothing usable; run avoids it by testing the returned node first.
      warp->DeleteThis();
      fail("no node can be named " + scene::quote(name));
    }
    return n;
  }

  Context& ctx_;
  // A reference to the options held by the command's callback, so a Binder must not be kept beyond
  // that call.
  const BindOptions& o_;
  std::string where_;
};

}  // namespace

// Declares the options and their limits; the checks that need the scene are left to Binder.
void addBindCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<BindOptions>();
  CLI::App* cmd = app.add_subcommand(
      "bind", "Give skeleton objects their bones and bound nodes, bind the meshes to them, and write the scene.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_option("--warp", o->warp,
                  "Node of the skeleton object, a new one when no node has that name (default MESH_skeleton); with "
                  "several meshes, the start of each one's name (WARP_MESH)");
  CLI::App* what = cmd->add_option_group("meshes", "The meshes, one skeleton object each");
  what->add_option("--mesh", o->meshes, "Node to bind and make the bound node; may be given several times");
  what->add_flag("--all-skinned", o->allSkinned, "Every mesh that the model file it came from skinned");
  // At least one of the two, and both together are allowed.
  what->require_option(1, 2);
  CLI::App* which = cmd->add_option_group("bones", "The bones, exactly one of");
  which->add_option("--bones", o->bones, "These nodes as the bones, in this order")->expected(1, -1);
  which->add_option("--skeleton", o->skeleton,
                    "The joints at or below ROOT, depth first: for a mesh a model file skinned, the zones of the "
                    "joints its skin names, each ignoring the vertices the skin gives its joint none of; for any "
                    "other mesh, every node that can serve as a bone (a geometric object, or a bone object linked to "
                    "a bone object) but the meshes being bound and the skinned ones")
      ->type_name("ROOT");
  // Exactly one, so run never has to merge a given list with a searched one.
  which->require_option(1);
  cmd->add_option("-o,--output", o->out, "Scene to write: a JSON description (.json) or a scene file (any other name)")
      ->required();
  cmd->add_flag("--yes", o->yes, "Answer Yes to the skeleton object's questions (default No)");
  cmd->footer(
      "Each mesh gets a skeleton object of its own over the same bones. The skeleton object's messages appear on "
      "standard error as \"caption: text\"; a refused bone list (message 105: duplicate names) or bound node (68: "
      "not found, 69: not a deformable object, 70: vertex counts differ and not reset) makes the command fail "
      "without writing.\n");
  // The callback's copy of o keeps the options alive until parsing runs it; the Binder itself
  // lasts only for this statement.
  cmd->callback([&ctx, &exitCode, o] { exitCode = Binder(ctx, *o).run(); });
}

}  // namespace cli
