// `skelvane bind`: gives a skeleton object its bones and bound node, as the
// rollup's choosers would, binds the mesh to it and writes the scene.
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/bone_kind.h"
#include "cli/commands.h"
#include "cli/skeleton_access.h"
#include "scene/scene_json_skeleton.h"

namespace cli {
namespace {

// The parser lets through exactly one of bones and skeleton, so an empty skeleton means that the
// bones were named one by one.
struct BindOptions {
  std::string scene, warp, mesh, skeleton, out;
  std::vector<std::string> bones;
  bool yes = false;
};

// root and every node below it, depth first, that can serve as a bone.
void collectBones(scene::Node* node, std::vector<INode*>& bones) {
  // A parent comes before its children in the list. A node that cannot serve is skipped but still
  // searched below: in a chain of three bone objects under the scene root, the first is left out
  // and the other two are taken.
  if (boneKind(node) != BoneKind::None) bones.push_back(node);
  for (scene::Node* child : node->children()) collectBones(child, bones);
}

// Carries out the command in steps, where the first failure prints its message and ends the run.
// Saving is the last step, so a failure before it leaves no output, although the scene in memory
// may have changed by then. The context and options are held by reference and must outlive the
// object.
class Binder {
 public:
  Binder(Context& ctx, const BindOptions& o) : ctx_(ctx), o_(o), where_("scene '" + o.scene + "'") {}

  int run() {
    // Set before the scene is opened, so that the answer is in place for every later step.
    ctx_.answerYes(o_.yes);
    if (!ctx_.openScene(o_.scene)) return EXIT_BAD_DATA;
    // The mesh and the bones are looked up before warpNode, so a misspelt name fails before a new
    // skeleton object is made.
    scene::Node* mesh = node(o_.mesh);
    if (!mesh) return EXIT_BAD_DATA;
    std::vector<INode*> bones;
    if (!chooseBones(bones)) return EXIT_BAD_DATA;
    std::string error;
    const SkelvaneAutomation* automation = skeletonAutomation(ctx_.plugins(), error);
    if (!automation) return fail(error);
    Object* warp = nullptr;
    scene::Node* holder = warpNode(warp);
    if (!holder) return EXIT_BAD_DATA;

    if (!automation->setBones(warp, bones.data(), static_cast<int>(bones.size())))
      return fail("the skeleton object '" + o_.warp + "' did not take the " + std::to_string(bones.size()) +
                  " bones; nothing was written");
    if (!automation->acceptBoundNode(warp, mesh->GetName()))
      return fail("the skeleton object '" + o_.warp + "' did not take '" + o_.mesh +
                  "' as its bound node; nothing was written");
    // Naming the bound node does not replace the binding itself, which is a separate step. A mesh
    // already bound to this object is left as it is, so repeating the command on its own output
    // adds no second binding.
    const bool alreadyBound = isBoundTo(mesh, warp);
    if (!alreadyBound && !ctx_.scene().bindToWarp(mesh, holder))
      return fail("'" + o_.mesh + "' cannot be bound to the skeleton object '" + o_.warp + "'; nothing was written");
    if (!ctx_.saveScene(o_.out)) return EXIT_BAD_DATA;
    std::printf("wrote %s: skeleton object '%s' with %zu bones and bound node '%s', %s\n", o_.out.c_str(),
                o_.warp.c_str(), bones.size(), o_.mesh.c_str(), alreadyBound ? "which was bound already" : "bound to it");
    return EXIT_OK;
  }

 private:
  // Returns the exit code so that run can report and leave in one statement; the helpers ignore it
  // and return null or false instead.
  int fail(const std::string& what) {
    std::cerr << where_ << ": " << what << "\n";
    return EXIT_BAD_DATA;
  }

  scene::Node* node(const std::string& name) {
    scene::Node* n = ctx_.scene().findNode(name);
    // The scene's root counts as missing, even when the name finds it.
    if (n && n != ctx_.scene().root()) return n;
    fail("there is no node '" + name + "'");
    return nullptr;
  }

  bool chooseBones(std::vector<INode*>& bones) {
    if (o_.skeleton.empty()) {
      // Named bones keep their order and are not tested with boneKind here; setBones decides
      // whether to take them.
      for (const std::string& name : o_.bones) {
        scene::Node* n = node(name);
        if (!n) return false;
        bones.push_back(n);
      }
      return true;
    }
    scene::Node* root = node(o_.skeleton);
    if (!root) return false;
    collectBones(root, bones);
    if (bones.empty()) fail("no node at or below '" + o_.skeleton + "' can serve as a bone");
    return !bones.empty();
  }

  // The node that holds the skeleton object, made with a new skeleton object
  // when there is no node of that name.
  scene::Node* warpNode(Object*& warp) {
    scene::Scene& s = ctx_.scene();
    if (scene::Node* n = s.findNode(o_.warp)) {
      warp = n->GetObjectRef();
      // warp is set even when this test fails, so the caller has to go by the returned node.
      if (n != s.root() && scene::json_form::isSkeleton(warp)) return n;
      fail("the node '" + o_.warp + "' holds no skeleton object");
      return nullptr;
    }
    std::string error;
    warp = createSkeleton(ctx_.plugins(), error);
    if (!warp) {
      fail(error);
      return nullptr;
    }
    scene::Node* n = s.createNode(o_.warp, nullptr, warp);
    if (!n) {
      // No node took the new object, so it is deleted here, and warp must not be used after a null
      // return.
      warp->DeleteThis();
      fail("no node can be named '" + o_.warp + "'");
    }
    return n;
  }

  Context& ctx_;
  const BindOptions& o_;
  std::string where_;
};

}  // namespace

void addBindCommand(CLI::App& app, Context& ctx, int& exitCode) {
  auto o = std::make_shared<BindOptions>();
  CLI::App* cmd = app.add_subcommand(
      "bind", "Give a skeleton object its bones and bound node, bind the mesh to it, and write the scene.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_option("--warp", o->warp, "Node of the skeleton object; a new one when no node has that name")->required();
  cmd->add_option("--mesh", o->mesh, "Node to bind and make the bound node")->required();
  CLI::App* which = cmd->add_option_group("bones", "The bones, exactly one of");
  // At least one name, with no upper limit.
  which->add_option("--bones", o->bones, "These nodes as the bones, in this order")->expected(1, -1);
  which->add_option("--skeleton", o->skeleton,
                    "Every node at or below ROOT, depth first, that can serve as a bone (a geometric object, or a "
                    "bone object linked to a bone object)")
      ->type_name("ROOT");
  // chooseBones relies on this, since it looks only at whether skeleton is empty.
  which->require_option(1);
  cmd->add_option("-o,--output", o->out, "Scene to write: a JSON description (.json) or a scene file (any other name)")
      ->required();
  cmd->add_flag("--yes", o->yes, "Answer Yes to the skeleton object's questions (default No)");
  cmd->footer(
      "The skeleton object's messages appear on standard error as \"caption: text\"; a refused bone list (message "
      "105: duplicate names) or bound node (68: not found, 69: not a deformable object, 70: vertex counts differ and "
      "not reset) makes the command fail without writing.\n");
  // Binder keeps a reference to the options, which the captured pointer keeps alive for the whole
  // run.
  cmd->callback([&ctx, &exitCode, o] { exitCode = Binder(ctx, *o).run(); });
}

}  // namespace cli
