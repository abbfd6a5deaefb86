/*
 * Plans every node of an import first and changes the scene only afterwards. importAiScene has a
 * Planner flatten the hierarchy, read skins and poses, and turn file nodes, their meshes and the
 * joints' zones into PlannedNodes; applyPlan then names and creates them, and takes all of them
 * back when one fails. Two numberings run through the code: file nodes index flat_, planned nodes
 * index Plan::nodes, and planIndex leads from the first to the second. Parents must come before
 * their children in both, because a parent's plan position and its made node are looked up while
 * the child is handled.
 */
#include "scene/import/assimp_scene_import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/graph/box_object.h"
#include "scene/graph/controller.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/import/assimp_convert.h"
#include "scene/import/import_mesh.h"
#include "scene/import/import_nodes.h"
#include "scene/import/import_posing.h"
#include "scene/import/import_refusal.h"
#include "scene/import/import_skins.h"
#include "scene/import/joint_zones.h"
#include "scene/import/skeleton_roles.h"
#include "scene/import/skin_pose.h"
#include "scene/import/unique_names.h"
#include "scene/import/up_axis.h"

namespace scene {
namespace {

enum class Kind { Bone, Mesh, Dummy, Zone };

// One node still to be made. skinJoints and skinWeights run in parallel, and only a node of
// Kind::Mesh may fill them, because applyPlan casts the object of such a node to EditableMesh.
struct PlannedNode {
  std::string wanted, fallback;
  int parent = -1;  // in the plan; -1 is the scene's root
  Kind kind = Kind::Dummy;
  Controller controller;
  Mesh mesh;
  std::vector<int> skinJoints;  // in the plan, for a skinned mesh
  std::vector<std::vector<EditableMesh::SkinWeight>> skinWeights;  // one list per joint
  Vector3d zoneSides;           // for a zone: along x, y and z of its joint
};

struct Plan {
  std::vector<PlannedNode> nodes;
  PosingOutcome posing;
  int skinnedMeshes = 0;
  std::vector<std::string> missingJoints;
  std::vector<std::string> warnings;
};

// The mesh of one node's mesh slot, placed at the bind pose when the file
// skins it.
struct MeshSlot {
  Mesh mesh;
  bool ownNode = false;  // lifted out of a moving hierarchy to a node of its own
  std::vector<int> joints;  // file nodes, for a skinned mesh
  std::vector<std::vector<EditableMesh::SkinWeight>> weights;  // one list per joint
  std::string name;
};

// Good for one make(), which moves the plan out at its end. The constructor's arguments are kept
// as references and must outlive the planner.
class Planner {
 public:
  Planner(const aiScene& s, const std::string& path, const ImportOptions& o) : s_(s), path_(path), o_(o) {}

  Plan make() {
    if (!s_.mRootNode) refuse("the file holds no nodes");
    flat_ = flatten(s_.mRootNode);
    const auto byName = nodesByName(flat_);
    const std::vector<unsigned> order = meshOrder(s_, flat_);
    skins_ = readSkins(s_, order, byName);
    plan_.missingJoints = skins_.missingJoints;
    plan_.posing.record.file = path_;
    const Posing posing(s_, flat_, byName, skins_, o_, path_, plan_.posing);

    std::vector<RoleInput> roles(flat_.size());
    for (size_t i = 0; i < flat_.size(); ++i) {
      roles[i].parent = flat_[i].parent;
      roles[i].hasMeshes = flat_[i].node->mNumMeshes > 0;
      roles[i].children = static_cast<int>(flat_[i].node->mNumChildren);
      roles[i].animated = posing.animated(i);
    }
    for (const FileSkin& skin : skins_.skins)
      for (const SkinJoint& j : skin.joints)
        if (j.node >= 0) roles[j.node].meshBone = true;
    const std::vector<bool> bones = boneNodes(roles);

    JointZones zones(flat_.size());
    // Plan position of each file node, which shifts as mesh children are put in between: if file
    // node 0 has two meshes in place, it takes position 0, its children 1 and 2, and file node 1
    // lands at 3.
    std::vector<int> planIndex(flat_.size(), -1);
    std::vector<PlannedNode> lifted;
    unsigned long long vertices = 0;
    for (size_t i = 0; i < flat_.size(); ++i) {
      const aiNode& n = *flat_[i].node;
      std::vector<MeshSlot> slots;
      for (unsigned k = 0; k < n.mNumMeshes; ++k) {
        const unsigned index = meshIndex(s_, n, k);
        const aiMesh& m = *s_.mMeshes[index];
        // Counted for each use, so a mesh held by two nodes counts twice, and before meshSlot
        // converts it, so the limit stops the work early.
        vertices += m.mNumVertices;
        if (vertices > MAX_IMPORT_VERTICES) {
          refuse("the meshes hold more than " + count(MAX_IMPORT_VERTICES) + " vertices in all");
        }
        slots.push_back(meshSlot(m, skins_.skinOfMesh[index], i, posing, zones));
      }
      PlannedNode p;
      p.wanted = text(n.mName);
      p.fallback = i == 0 ? std::filesystem::path(path_).stem().string() : "Node";
      // Works only because flat_ lists a parent before its children; otherwise the parent's entry
      // would still be -1 and the node would end up at the root.
      p.parent = flat_[i].parent < 0 ? -1 : planIndex[flat_[i].parent];
      p.controller = posing.controllers()[i];
      // A mesh node without children whose skin cannot stay under its
      // moving parent goes, whole and by its name, to the top.
      if (slots.size() == 1 && slots[0].ownNode && n.mNumChildren == 0 && !bones[i]) {
        p.parent = -1;
        p.controller = Controller();
        // The vertices are already in world space. With the flag cleared the slot counts as in
        // place below, so the node itself becomes the mesh and keeps its name.
        slots[0].ownNode = false;
      }
      const auto inPlace = std::count_if(slots.begin(), slots.end(), [](const MeshSlot& m) { return !m.ownNode; });
      // A node carries one object. Two meshes in place therefore give a dummy with two mesh
      // children, and a bone with one mesh keeps its bone object and gets one child; only a single
      // mesh on a node that is no bone goes into the node itself.
      const bool meshChildren = inPlace > 1 || (inPlace == 1 && bones[i]);
      p.kind = bones[i] ? Kind::Bone : inPlace == 1 ? Kind::Mesh : Kind::Dummy;

      std::vector<PlannedNode> children;
      for (MeshSlot& slot : slots) {
        if (!slot.ownNode && !meshChildren) {
          p.mesh = std::move(slot.mesh);
          p.skinJoints = std::move(slot.joints);
          p.skinWeights = std::move(slot.weights);
          continue;
        }
        PlannedNode child;
        child.wanted = slot.name;
        child.fallback = "Mesh";
        child.kind = Kind::Mesh;
        child.mesh = std::move(slot.mesh);
        child.skinJoints = std::move(slot.joints);
        child.skinWeights = std::move(slot.weights);
        (slot.ownNode ? lifted : children).push_back(std::move(child));
      }
      planIndex[i] = static_cast<int>(plan_.nodes.size());
      plan_.nodes.push_back(std::move(p));
      for (PlannedNode& child : children) {
        child.parent = planIndex[i];
        plan_.nodes.push_back(std::move(child));
      }
    }
    // Lifted meshes keep the parent -1 and so hang from the scene's root.
    for (PlannedNode& m : lifted) plan_.nodes.push_back(std::move(m));
    // Until here skinJoints holds file node indices. The translation waits for the whole loop,
    // since a joint may come later in the file than the mesh it moves.
    for (PlannedNode& p : plan_.nodes)
      for (int& j : p.skinJoints) j = planIndex[j];
    addZones(zones, posing.pose(), planIndex);
    return std::move(plan_);
  }

 private:
  // Converts one mesh and, when it has a skin, replaces its vertices by their places in the bind
  // pose, feeding the joint zones and the model's extent on the way. A skin without a single joint
  // in the hierarchy leaves a plain mesh.
  MeshSlot meshSlot(const aiMesh& m, int skinIndex, size_t holder, const Posing& posing, JointZones& zones) {
    MeshSlot slot;
    slot.name = text(m.mName);
    slot.mesh = convertMesh(m, plan_.warnings);
    if (skinIndex < 0) return slot;
    const FileSkin& skin = skins_.skins[skinIndex];
    takeWeights(skin, slot);
    if (slot.joints.empty()) return slot;
    ++plan_.skinnedMeshes;
    const BindPose& pose = posing.pose();
    const Matrix4d& world = pose.global[holder];
    // A singular world matrix has no inverse to bring the points back into the node's space, so
    // such a mesh, like one whose holder moves, keeps world coordinates in a node of its own.
    slot.ownNode = posing.moves(holder) || !invertible(world);
    const PlacedSkin placed = placeSkin(skin, pose, world);
    // The mesh's own space: its node's, or the world for a node of its own.
    const Matrix4d toMesh = slot.ownNode ? Matrix4d() : inverse(world);
    // Normals need their own matrix: under uneven scaling the points' matrix would tilt them off
    // the surface.
    const Matrix4d turn = normalMatrix(toMesh);
    for (size_t v = 0; v < placed.points.size(); ++v) {
      const Vector3d p = toMesh * placed.points[v];
      slot.mesh.verts[v] = Point3(float(p.x), float(p.y), float(p.z));
      if (!slot.mesh.normals.empty()) {
        const Vector3d n = turnedNormal(turn, placed.normals[v]);
        slot.mesh.normals[v] = Point3(float(n.x), float(n.y), float(n.z));
      }
      // Zones and extent take the world position, not the one just stored in the mesh, so that
      // meshes under different nodes can be measured together.
      addToZone(zones, placed.leadingJoint[v], placed.points[v], pose);
      growModel(placed.points[v]);
    }
    // A vertex can count for joints besides its leading one. The extent already has these points.
    for (const auto& [v, node] : placed.tiedJoints) addToZone(zones, node, placed.points[v], pose);
    return slot;
  }

  // The skin's weights by joint of the hierarchy; two bones of one joint add up.
  void takeWeights(const FileSkin& skin, MeshSlot& slot) const {
    for (size_t b = 0; b < skin.joints.size(); ++b) {
      const int node = skin.joints[b].node;
      // A joint without a node is skipped but keeps its place in the list, so that b still finds
      // the matching entry in mBones.
      if (node < 0) continue;
      auto at = std::find(slot.joints.begin(), slot.joints.end(), node);
      if (at == slot.joints.end()) {
        slot.joints.push_back(node);
        slot.weights.emplace_back();
        at = slot.joints.end() - 1;
      }
      auto& list = slot.weights[size_t(at - slot.joints.begin())];
      const aiBone& bone = *skin.mesh->mBones[b];
      for (unsigned k = 0; k < bone.mNumWeights; ++k)
        if (bone.mWeights[k].mWeight > 0) list.push_back({bone.mWeights[k].mVertexId, bone.mWeights[k].mWeight});
    }
    // Sorting brings a vertex's entries together and the merge works in place: 0.25 and 0.5 for
    // vertex 7 become one entry of 0.75. kept never passes k, so no unread entry is overwritten.
    // NaN weights already failed the test above zero; an infinite one, or a sum that overflows, is
    // refused here.
    for (auto& list : slot.weights) {
      std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.vertex < b.vertex; });
      size_t kept = 0;
      for (size_t k = 0; k < list.size(); ++k) {
        if (kept > 0 && list[kept - 1].vertex == list[k].vertex) list[kept - 1].weight += list[k].weight;
        else list[kept++] = list[k];
        if (!std::isfinite(list[kept - 1].weight))
          refuse(meshLabel(*skin.mesh) + " gives vertex " + count(list[k].vertex) +
                 " weights that add up to more than a number can hold");
      }
      list.resize(kept);
    }
  }

  // The zone of a joint whose bind pose can be inverted.
  void addToZone(JointZones& zones, int joint, const Vector3d& p, const BindPose& pose) {
    if (joint < 0) return;
    if (jointInverse_.empty()) jointInverse_.resize(flat_.size());
    // The inverse is worked out once per joint, as this runs for every vertex. A singular joint
    // stays empty, is tested again at each call and collects no points.
    std::optional<Matrix4d>& toJoint = jointInverse_[joint];
    if (!toJoint) {
      if (!invertible(pose.global[joint])) return;
      toJoint = inverse(pose.global[joint]);
    }
    zones.add(joint, p, *toJoint);
  }

  void growModel(const Vector3d& p) {
    // The first point has to seed both corners, or the box would also take in whatever point the
    // corners started from.
    if (!modelSeen_) {
      modelMin_ = modelMax_ = p;
      modelSeen_ = true;
      return;
    }
    modelMin_ = Vector3d(std::min(modelMin_.x, p.x), std::min(modelMin_.y, p.y), std::min(modelMin_.z, p.z));
    modelMax_ = Vector3d(std::max(modelMax_.x, p.x), std::max(modelMax_.y, p.y), std::max(modelMax_.z, p.z));
  }

  // A hidden box under each joint that leads vertices, around them.
  void addZones(const JointZones& zones, const BindPose& pose, const std::vector<int>& planIndex) {
    // The diagonal of the box around all skinned vertices; a file without any gets 1.
    const double modelSize = modelSeen_ ? (modelMax_ - modelMin_).Length() : 1.0;
    const bool framesAsJoints = writtenByThisSystem();
    for (size_t j = 0; j < flat_.size(); ++j) {
      // The zone's size in the joint's own units.
      const Matrix4d& g = pose.global[j];
      // The cube root of the determinant is the mean scale: a joint scaled by 2 on each axis has
      // determinant 8 and root 2, so a model of size 10 measures 5 in its units. A determinant of
      // 0 leaves the size undivided.
      const double unitsPerJoint = std::cbrt(std::fabs(g.Determinant()));
      JointZone z = zones.zone(static_cast<int>(j), unitsPerJoint > 0 ? modelSize / unitsPerJoint : modelSize);
      // Tested before the vertex count, so in such a file even a joint that leads no vertices gets
      // its box.
      if (framesAsJoints && pose.joint[j]) {
        // Each joint of an export of ours carries a bone's frame, its
        // half-extents as the scale: the box of side 2 about its origin is
        // that bone's zone again.
        z.centre = Vector3d(0, 0, 0);
        z.sides = Vector3d(2, 2, 2);
      } else if (z.vertices == 0) {
        continue;
      }
      const Vector3d& sides = z.sides;
      const Vector3d& centre = z.centre;
      PlannedNode zone;
      zone.wanted = text(flat_[j].node->mName) + "_zone";
      zone.fallback = "Zone";
      zone.parent = planIndex[j];
      zone.kind = Kind::Zone;
      zone.zoneSides = sides;
      Matrix4d at;
      at.a4 = centre.x;
      at.b4 = centre.y;
      // The node sits at the centre of the box's lower z face: for sides of 2 about the origin
      // that is z = -1.
      at.c4 = centre.z - sides.z * 0.5;
      zone.controller = staticController(at);
      plan_.nodes.push_back(std::move(zone));
    }
  }

  // Whether the file is a character this system exported (its glTF
  // generator is "Skelvane").
  bool writtenByThisSystem() const {
    aiString generator;
    return s_.mMetaData && s_.mMetaData->Get("SourceAsset_Generator", generator) &&
           std::string(generator.C_Str()) == "Skelvane";
  }

  const aiScene& s_;
  const std::string& path_;
  const ImportOptions& o_;
  std::vector<FlatNode> flat_;
  FileSkins skins_;
  Plan plan_;
  std::vector<std::optional<Matrix4d>> jointInverse_;
  bool modelSeen_ = false;
  Vector3d modelMin_, modelMax_;
};

// Moves the mesh out of the plan, so it can be called only once for each node.
Object* makeObject(PlannedNode& p) {
  switch (p.kind) {
    case Kind::Bone:
      return new BoneObject;
    case Kind::Mesh: {
      auto* m = new EditableMesh;
      m->mesh = std::move(p.mesh);
      return m;
    }
    case Kind::Zone:
      // The y side is passed before the x side: zoneSides of 1, 2, 3 go in as 2, 1, 3.
      return new BoxObject(float(p.zoneSides.y), float(p.zoneSides.x), float(p.zoneSides.z));
    case Kind::Dummy:
      break;
  }
  return new DummyObject;
}

// Makes the planned nodes; true when every one was made, else none is left.
bool applyPlan(Plan& plan, Scene& into, ImportResult& result) {
  // Names in the plan's order, so that the file's own nodes keep theirs
  // before any zone takes one; nodes made with each zone right after its
  // joint, first among its children.
  UniqueNames names(into);
  std::vector<std::string> chosen;
  chosen.reserve(plan.nodes.size());
  for (const PlannedNode& p : plan.nodes) chosen.push_back(names.take(p.wanted, p.fallback));
  std::vector<std::vector<size_t>> zonesOf(plan.nodes.size());
  std::vector<size_t> order;
  order.reserve(plan.nodes.size());
  for (size_t i = 0; i < plan.nodes.size(); ++i)
    if (plan.nodes[i].kind == Kind::Zone) zonesOf[plan.nodes[i].parent].push_back(i);
  // With joints at 0 and 1 and the zone of 0 at 2, the order becomes 0, 2, 1. Parents still come
  // before their children, which the lookup in made below relies on.
  for (size_t i = 0; i < plan.nodes.size(); ++i) {
    if (plan.nodes[i].kind == Kind::Zone) continue;
    order.push_back(i);
    order.insert(order.end(), zonesOf[i].begin(), zonesOf[i].end());
  }

  std::vector<Node*> made(plan.nodes.size(), nullptr);
  std::vector<Node*> inOrder;
  inOrder.reserve(order.size());
  for (size_t i : order) {
    PlannedNode& p = plan.nodes[i];
    Object* obj = nullptr;
    Node* node = nullptr;
    try {
      obj = makeObject(p);
      node = into.createNode(chosen[i], p.parent < 0 ? nullptr : made[p.parent], obj);
      // The room reserved above keeps this from throwing, so a created node cannot be missing from
      // the list used to undo the work.
      if (node) inOrder.push_back(node);
    } catch (const std::bad_alloc&) {
    }
    if (!node) {
      if (obj && !obj->HasDependents()) obj->DeleteThis();
      break;
    }
    made[i] = node;
    node->setController(p.controller);
    ++result.nodes;
    switch (p.kind) {
      case Kind::Bone: ++result.boneNodes; break;
      case Kind::Mesh: ++result.meshNodes; break;
      case Kind::Dummy: ++result.dummyNodes; break;
      case Kind::Zone:
        ++result.zoneNodes;
        node->Hide(true);
        break;
    }
  }
  if (inOrder.size() != plan.nodes.size()) {
    // Backwards, so that children go before their parents.
    for (auto it = inOrder.rbegin(); it != inOrder.rend(); ++it) into.deleteNode(*it);
    return false;
  }
  // Joints are stored by the names their nodes got, so this waits until all nodes exist; a mesh
  // may be made before its joints.
  for (size_t i = 0; i < plan.nodes.size(); ++i) {
    if (plan.nodes[i].skinJoints.empty()) continue;
    auto* mesh = static_cast<EditableMesh*>(made[i]->GetObjectRef());
    for (int j : plan.nodes[i].skinJoints) mesh->skinJoints.push_back(made[j]->GetName());
    mesh->skinWeights = std::move(plan.nodes[i].skinWeights);
  }
  result.top = made.empty() ? nullptr : made.front();
  return true;
}

}  // namespace

bool importAiScene(const aiScene& source, const std::string& path, Scene& into, std::string& error,
                   ImportResult* result, const ImportOptions& options) {
  Plan plan;
  try {
    plan = Planner(source, path, options).make();
  } catch (const ImportRefusal& r) {
    error = importError(path, r.problem);
    return false;
  } catch (const std::bad_alloc&) {
    error = importError(path, "there is not enough memory for it");
    return false;
  }
  // Counted in a local result, so a failed import leaves the caller's as it was.
  ImportResult made;
  if (!applyPlan(plan, into, made)) {
    error = importError(path, "its nodes cannot all be made in the scene");
    return false;
  }
  made.animations = static_cast<int>(source.mNumAnimations);
  // A reference into the plan: the name and the copy for the result must be taken before the
  // record is moved into the scene below.
  const ImportRecord& record = plan.posing.record;
  if (record.keyedAnimation >= 0) made.animationName = record.animations[size_t(record.keyedAnimation)].name;
  made.animationRange = plan.posing.animationRange;
  made.skinnedMeshes = plan.skinnedMeshes;
  made.missingJoints = std::move(plan.missingJoints);
  made.warnings = std::move(plan.warnings);
  made.record = plan.posing.record;
  into.setImportRecord(std::move(plan.posing.record));
  if (result) *result = std::move(made);
  return true;
}

}  // namespace scene
