/*
 * Builds host nodes from a scene assimp has read, in two phases. makePlan flattens the node tree,
 * checks lists, indices and numbers, settles which nodes are bones and copies meshes and keys into
 * a Plan; the first fault throws a Refusal while the host's scene is still untouched. applyPlan
 * then makes the nodes in plan order and deletes those already made when one cannot be. Both
 * phases rely on parents standing before their children, because a parent is named by its index in
 * a list. importAiScene joins the two and words their failures.
 */
#include "scene/assimp_scene_import.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/assimp_convert.h"
#include "scene/controller.h"
#include "scene/editable_mesh.h"
#include "scene/helper_objects.h"
#include "scene/skeleton_roles.h"
#include "scene/unique_names.h"

namespace scene {
namespace {

// Thrown while the file's scene is read: the problem, as a phrase.
struct Refusal {
  // Only the bare phrase; importAiScene adds the path through importError.
  std::string problem;
};

[[noreturn]] void refuse(std::string problem) { throw Refusal{std::move(problem)}; }

// A length of MAXLEN or more cannot fit assimp's fixed buffer, so the text then ends at the first
// zero byte, or after MAXLEN bytes when there is none.
std::string text(const aiString& s) {
  return std::string(s.data, s.length < MAXLEN ? s.length : strnlen(s.data, MAXLEN));
}

std::string count(unsigned long long n) { return std::to_string(n); }

// The file's nodes in depth-first order, so parents come before their children.
struct FlatNode {
  const aiNode* node;
  // Index in the flattened list, -1 for the root. It is not an index in the plan, where mesh
  // children shift the positions.
  int parent;
};

enum class Kind { Bone, Mesh, Dummy };

struct PlannedNode {
  // The name from the file, which may be empty, and the one offered to UniqueNames along with it.
  std::string wanted, fallback;
  int parent = -1;  // in the plan; -1 is the scene's root
  Kind kind = Kind::Dummy;
  Controller controller;
  Mesh mesh;
};

std::string nodeLabel(const aiNode& n) { return "node '" + text(n.mName) + "'"; }

// Walks the tree with its own stack, so a deep hierarchy does not use up the call stack. A root
// with children A and B, where A has a child C, comes out as root, A, C, B with parents -1, 0, 1,
// 0.
std::vector<FlatNode> flatten(const aiNode* root) {
  std::vector<FlatNode> out;
  std::vector<FlatNode> pending{{root, -1}};
  while (!pending.empty()) {
    const FlatNode f = pending.back();
    pending.pop_back();
    // The limit also ends the walk when a node turns up among its own descendants.
    if (out.size() >= MAX_IMPORT_NODES) refuse("the file holds more than " + count(MAX_IMPORT_NODES) + " nodes");
    const int index = static_cast<int>(out.size());
    out.push_back(f);
    const aiNode& n = *f.node;
    if (n.mNumChildren == 0) continue;
    if (!n.mChildren || n.mNumChildren > MAX_IMPORT_NODES) refuse(nodeLabel(n) + " has a broken list of children");
    // Pushed last to first, so that the first child is popped first and the file's order is kept.
    for (unsigned c = n.mNumChildren; c-- > 0;) {
      if (!n.mChildren[c]) refuse(nodeLabel(n) + " has a missing child");
      pending.push_back({n.mChildren[c], index});
    }
  }
  // makePlan and meshAt later use the mesh lists and transformations without testing them again.
  for (const FlatNode& f : out) {
    if (f.node->mNumMeshes > 0 && !f.node->mMeshes) refuse(nodeLabel(*f.node) + " has a broken list of meshes");
    if (!isFinite(f.node->mTransformation)) refuse(nodeLabel(*f.node) + " has a transformation that is not finite");
  }
  return out;
}

// The first node of each name, in depth-first order, as assimp looks names up.
std::unordered_map<std::string, int> nodesByName(const std::vector<FlatNode>& nodes) {
  std::unordered_map<std::string, int> byName;
  // emplace leaves an existing entry alone, which is what keeps the first node of a name.
  for (size_t i = 0; i < nodes.size(); ++i) byName.emplace(text(nodes[i].node->mName), static_cast<int>(i));
  return byName;
}

// k must be below n.mNumMeshes. The mesh returned still belongs to the source scene.
const aiMesh& meshAt(const aiScene& s, const aiNode& n, unsigned k) {
  const unsigned index = n.mMeshes[k];
  if (index >= s.mNumMeshes || !s.mMeshes || !s.mMeshes[index]) {
    refuse(nodeLabel(n) + " refers to mesh " + count(index) + " of " + count(s.mNumMeshes));
  }
  return *s.mMeshes[index];
}

std::string meshLabel(const aiMesh& m) {
  const std::string name = text(m.mName);
  return name.empty() ? "an unnamed mesh" : "mesh '" + name + "'";
}

// Copies one mesh and refuses it at the first fault. The counts are tested before the host mesh is
// sized, so a huge count is refused rather than allocated.
Mesh convertMesh(const aiMesh& m) {
  const std::string label = meshLabel(m);
  if (m.mNumVertices > MAX_MESH_VERTICES) {
    refuse(label + " has " + count(m.mNumVertices) + " vertices, more than " + count(MAX_MESH_VERTICES));
  }
  if (m.mNumFaces > MAX_MESH_FACES) {
    refuse(label + " has " + count(m.mNumFaces) + " faces, more than " + count(MAX_MESH_FACES));
  }
  if (m.mNumVertices > 0 && !m.mVertices) refuse(label + " has no vertex positions");
  if (m.mNumFaces > 0 && !m.mFaces) refuse(label + " has a broken list of faces");

  Mesh out;
  out.setNumVerts(static_cast<int>(m.mNumVertices));
  for (unsigned i = 0; i < m.mNumVertices; ++i) {
    if (!isFinite(m.mVertices[i])) refuse(label + " has vertex " + count(i) + " at a position that is not finite");
    out.verts[i] = toPoint3(m.mVertices[i]);
  }
  out.setNumFaces(static_cast<int>(m.mNumFaces));
  for (unsigned f = 0; f < m.mNumFaces; ++f) {
    const aiFace& face = m.mFaces[f];
    // readWithAssimp triangulates and drops points and lines, so a face with another number of
    // corners is a fault here.
    if (face.mNumIndices != 3 || !face.mIndices) {
      refuse("face " + count(f) + " of " + label + " has " + count(face.mNumIndices) + " corners, not 3");
    }
    for (int c = 0; c < 3; ++c) {
      // With 8 vertices the corners may be 0 to 7; a corner of 8 is refused.
      if (face.mIndices[c] >= m.mNumVertices) {
        refuse("face " + count(f) + " of " + label + " uses vertex " + count(face.mIndices[c]) + " of " +
               count(m.mNumVertices));
      }
    }
    Face& to = out.faces[f];
    to.setVerts(face.mIndices[0], face.mIndices[1], face.mIndices[2]);
    // readWithAssimp has the normals removed, so nothing is left to tell smooth edges from hard
    // ones and all faces share one group.
    to.setSmGroup(1);
    to.setEdgeVisFlags(true, true, true);
  }
  return out;
}

// Marks the nodes that meshes name as bones. byName must index the same list that roles runs
// parallel to; a bone whose name matches no node is passed over.
void markMeshBones(const aiScene& s, const std::unordered_map<std::string, int>& byName,
                   std::vector<RoleInput>& roles) {
  if (s.mNumMeshes > MAX_IMPORT_MESHES) refuse("the file holds more than " + count(MAX_IMPORT_MESHES) + " meshes");
  if (s.mNumMeshes > 0 && !s.mMeshes) refuse("the file has a broken list of meshes");
  for (unsigned i = 0; i < s.mNumMeshes; ++i) {
    const aiMesh* m = s.mMeshes[i];
    // A missing mesh is no fault by itself; meshAt refuses it once a node refers to it.
    if (!m || m->mNumBones == 0) continue;
    if (m->mNumBones > MAX_MESH_BONES || !m->mBones) refuse(meshLabel(*m) + " has a broken list of bones");
    for (unsigned b = 0; b < m->mNumBones; ++b) {
      if (!m->mBones[b]) refuse(meshLabel(*m) + " has a missing bone");
      auto it = byName.find(text(m->mBones[b]->mName));
      if (it != byName.end()) roles[it->second].meshBone = true;
    }
  }
}

// Keys of one animation channel, in host ticks.
class ChannelKeys {
 public:
  // Checks all three tracks at once, so controller can read the key arrays without testing them.
  // Only references to the animation and channel are kept, so the source scene must outlive this
  // object.
  ChannelKeys(const aiAnimation& anim, const aiNodeAnim& channel, unsigned long long& keysSoFar)
      : anim_(anim), channel_(channel), label_("the animation of node '" + text(channel.mNodeName) + "'") {
    checkTrack(channel.mNumPositionKeys, channel.mPositionKeys, keysSoFar);
    checkTrack(channel.mNumRotationKeys, channel.mRotationKeys, keysSoFar);
    checkTrack(channel.mNumScalingKeys, channel.mScalingKeys, keysSoFar);
  }

  // The keys on a controller; a track the channel leaves empty holds the
  // node's own value, taken from its transformation.
  Controller controller(const aiMatrix4x4& rest, Interval& range) const {
    aiVector3D restScale, restPosition;
    aiQuaternion restRotation;
    rest.Decompose(restScale, restRotation, restPosition);

    Controller c;
    for (unsigned k = 0; k < channel_.mNumPositionKeys; ++k) {
      const aiVectorKey& key = channel_.mPositionKeys[k];
      if (!isFinite(key.mValue)) refuse("position key " + count(k) + " of " + label_ + " is not finite");
      c.setPositionKey(hostTime(key.mTime, range), toPoint3(key.mValue));
    }
    for (unsigned k = 0; k < channel_.mNumRotationKeys; ++k) {
      const aiQuatKey& key = channel_.mRotationKeys[k];
      const aiQuaternion& q = key.mValue;
      // A rotation without length cannot be normalized: 0, 0, 0, 0 gives 0 and is refused, while w
      // = 2 alone gives 4 and is scaled to length 1. Writing the test as "not greater" also
      // refuses a sum that is not a number.
      const double lengthSquared = double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z;
      if (!isFinite(q) || !(lengthSquared > 1e-12)) {
        refuse("rotation key " + count(k) + " of " + label_ + " is not a rotation");
      }
      Quat r = toQuat(q);
      r.Normalize();
      c.setRotationKey(hostTime(key.mTime, range), r);
    }
    for (unsigned k = 0; k < channel_.mNumScalingKeys; ++k) {
      const aiVectorKey& key = channel_.mScalingKeys[k];
      if (!isFinite(key.mValue)) refuse("scale key " + count(k) + " of " + label_ + " is not finite");
      c.setScaleKey(hostTime(key.mTime, range), toPoint3(key.mValue));
    }
    // The keys standing in for empty tracks bypass hostTime, so time 0 does not widen the range:
    // keys from 100 to 200 still leave it at 100 to 200.
    if (channel_.mNumPositionKeys == 0) c.setPositionKey(0, toPoint3(restPosition));
    if (channel_.mNumRotationKeys == 0) {
      Quat r = toQuat(restRotation);
      r.Normalize();
      c.setRotationKey(0, r);
    }
    if (channel_.mNumScalingKeys == 0) c.setScaleKey(0, toPoint3(restScale));
    return c;
  }

 private:
  // keysSoFar is one counter shared by all the channels makePlan checks, so many modest tracks
  // together can still pass the limit for the whole animation.
  template <class K>
  void checkTrack(unsigned n, const K* keys, unsigned long long& keysSoFar) const {
    if (n > MAX_TRACK_KEYS) refuse(label_ + " has a track of more than " + count(MAX_TRACK_KEYS) + " keys");
    if (n > 0 && !keys) refuse(label_ + " has a broken list of keys");
    keysSoFar += n;
    if (keysSoFar > MAX_ANIMATION_KEYS) {
      refuse("the animation holds more than " + count(MAX_ANIMATION_KEYS) + " keys");
    }
  }

  TimeValue hostTime(double ticks, Interval& range) const {
    TimeValue t = 0;
    if (!toHostTicks(ticks, anim_.mTicksPerSecond, t)) refuse(label_ + " has a key at a time out of range");
    // The first key replaces the empty range and later ones stretch it, in whatever order they
    // come: 300 and then 100 give 300 to 300, then 100 to 300.
    range = range.Empty() ? Interval(t, t) : Interval(std::min(range.Start(), t), std::max(range.End(), t));
    return t;
  }

  const aiAnimation& anim_;
  const aiNodeAnim& channel_;
  std::string label_;
};

// The first animation's channels by node; a node driven twice keeps its first
// channel, and a channel naming no node is passed over.
std::vector<const aiNodeAnim*> channelsByNode(const aiAnimation* anim, size_t nodeCount,
                                              const std::unordered_map<std::string, int>& byName) {
  // Runs parallel to the flattened nodes, with null for a node that no channel drives.
  std::vector<const aiNodeAnim*> out(nodeCount, nullptr);
  if (!anim || anim->mNumChannels == 0) return out;
  if (anim->mNumChannels > MAX_ANIMATION_CHANNELS || !anim->mChannels) {
    refuse("the animation has a broken list of channels");
  }
  for (unsigned c = 0; c < anim->mNumChannels; ++c) {
    const aiNodeAnim* channel = anim->mChannels[c];
    if (!channel) refuse("the animation has a missing channel");
    auto it = byName.find(text(channel->mNodeName));
    if (it != byName.end() && !out[it->second]) out[it->second] = channel;
  }
  return out;
}

// Holds copies, so applying it needs nothing more from the source scene. Each parent index refers
// to this list and is smaller than the node's own index.
struct Plan {
  std::vector<PlannedNode> nodes;
  Interval animationRange = NEVER;
};

// Works in a fixed order: the roles need the mesh bones and the channels filled in before
// boneNodes reads them, and the kinds of the nodes depend on its answer.
Plan makePlan(const aiScene& s, const std::string& rootFallback) {
  if (!s.mRootNode) refuse("the file holds no nodes");
  const std::vector<FlatNode> flat = flatten(s.mRootNode);
  const auto byName = nodesByName(flat);

  std::vector<RoleInput> roles(flat.size());
  for (size_t i = 0; i < flat.size(); ++i) {
    roles[i].parent = flat[i].parent;
    roles[i].hasMeshes = flat[i].node->mNumMeshes > 0;
    roles[i].children = static_cast<int>(flat[i].node->mNumChildren);
  }
  markMeshBones(s, byName, roles);

  if (s.mNumAnimations > 0 && !s.mAnimations) refuse("the file has a broken list of animations");
  const aiAnimation* anim = s.mNumAnimations > 0 ? s.mAnimations[0] : nullptr;
  const std::vector<const aiNodeAnim*> channels = channelsByNode(anim, flat.size(), byName);
  unsigned long long keys = 0;
  // Has entries for driven nodes only, in node order. All the key counts are checked here before
  // any key is converted.
  std::vector<ChannelKeys> checked;
  for (size_t i = 0; i < flat.size(); ++i) {
    if (!channels[i]) continue;
    roles[i].animated = true;
    checked.emplace_back(*anim, *channels[i], keys);
  }
  const std::vector<bool> bones = boneNodes(roles);

  Plan plan;
  // Maps flattened positions to plan positions. If the root has two meshes, it takes plan index 0
  // and its mesh children 1 and 2, so the next flattened node, 1, lands at 3.
  std::vector<int> planIndex(flat.size(), -1);
  unsigned long long vertices = 0;
  size_t nextChannel = 0;
  for (size_t i = 0; i < flat.size(); ++i) {
    const aiNode& n = *flat[i].node;
    PlannedNode p;
    p.wanted = text(n.mName);
    p.fallback = i == 0 ? rootFallback : "Node";
    p.parent = flat[i].parent < 0 ? -1 : planIndex[flat[i].parent];
    // nextChannel may step only for driven nodes, in the same order as the loop that filled
    // checked; otherwise nodes would get each other's keys.
    p.controller = channels[i] ? checked[nextChannel++].controller(n.mTransformation, plan.animationRange)
                               : Controller(toMatrix3(n.mTransformation));
    // A bone's object is a BoneObject, which leaves no place for a mesh on the node itself, so
    // even a single mesh moves to a child.
    const bool meshChildren = n.mNumMeshes > 1 || (n.mNumMeshes == 1 && bones[i]);
    p.kind = bones[i] ? Kind::Bone : n.mNumMeshes == 1 ? Kind::Mesh : Kind::Dummy;

    std::vector<PlannedNode> children;
    for (unsigned k = 0; k < n.mNumMeshes; ++k) {
      const aiMesh& m = meshAt(s, n, k);
      // Counted for each use, since each use is converted to its own copy: a mesh of 1000 vertices
      // under three nodes counts 3000.
      vertices += m.mNumVertices;
      if (vertices > MAX_IMPORT_VERTICES) {
        refuse("the meshes hold more than " + count(MAX_IMPORT_VERTICES) + " vertices in all");
      }
      if (!meshChildren) {
        p.mesh = convertMesh(m);
        continue;
      }
      PlannedNode child;
      child.wanted = text(m.mName);
      child.fallback = "Mesh";
      child.kind = Kind::Mesh;
      child.mesh = convertMesh(m);
      children.push_back(std::move(child));
    }
    // The children are held back until now because they need their parent's index, known only when
    // it is appended.
    planIndex[i] = static_cast<int>(plan.nodes.size());
    plan.nodes.push_back(std::move(p));
    for (PlannedNode& child : children) {
      child.parent = planIndex[i];
      plan.nodes.push_back(std::move(child));
    }
  }
  return plan;
}

// Moves the mesh out of the plan, so it can be called only once for each planned node.
Object* makeObject(PlannedNode& p) {
  switch (p.kind) {
    case Kind::Bone:
      return new BoneObject;
    case Kind::Mesh: {
      auto* m = new EditableMesh;
      m->mesh = std::move(p.mesh);
      return m;
    }
    case Kind::Dummy:
      break;
  }
  return new DummyObject;
}

// Makes the planned nodes; true when every one was made, else none is left.
bool applyPlan(Plan& plan, Scene& into, ImportResult& result) {
  UniqueNames names(into);
  std::vector<Node*> made;
  // With the room reserved, push_back cannot fail after createNode has made a node, which would
  // leave that node out of the clean-up below.
  made.reserve(plan.nodes.size());
  for (PlannedNode& p : plan.nodes) {
    Object* obj = nullptr;
    Node* node = nullptr;
    try {
      obj = makeObject(p);
      // Every pass that goes on adds one node, so positions in made match those in the plan and
      // the parent is already there.
      node = into.createNode(names.take(p.wanted, p.fallback), p.parent < 0 ? nullptr : made[p.parent], obj);
      if (node) made.push_back(node);
    } catch (const std::bad_alloc&) {
    }
    // Reached when createNode gives null and when an allocation fails. The object is deleted here
    // only if nothing depends on it.
    if (!node) {
      if (obj && !obj->HasDependents()) obj->DeleteThis();
      break;
    }
    node->setController(p.controller);
    ++result.nodes;
    if (p.kind == Kind::Bone) ++result.boneNodes;
    else if (p.kind == Kind::Mesh) ++result.meshNodes;
    else ++result.dummyNodes;
  }
  if (made.size() == plan.nodes.size()) {
    result.top = made.empty() ? nullptr : made.front();
    return true;
  }
  // Last made first, so each node goes after the children made under it.
  for (auto it = made.rbegin(); it != made.rend(); ++it) into.deleteNode(*it);
  return false;
}

}  // namespace

// The whole plan stands before the scene is touched, so a refused file changes nothing in it.
bool importAiScene(const aiScene& source, const std::string& path, Scene& into, std::string& error,
                   ImportResult* result) {
  Plan plan;
  try {
    plan = makePlan(source, std::filesystem::path(path).stem().string());
  } catch (const Refusal& r) {
    error = importError(path, r.problem);
    return false;
  } catch (const std::bad_alloc&) {
    error = importError(path, "there is not enough memory for it");
    return false;
  }
  // Filled apart from the caller's result, which is written only on success.
  ImportResult made;
  if (!applyPlan(plan, into, made)) {
    error = importError(path, "its nodes cannot all be made in the scene");
    return false;
  }
  made.animations = static_cast<int>(source.mNumAnimations);
  // A null first animation gets this far, because channelsByNode treats it as no animation.
  if (source.mNumAnimations > 0 && source.mAnimations[0]) made.animationName = text(source.mAnimations[0]->mName);
  made.animationRange = plan.animationRange;
  if (result) *result = std::move(made);
  return true;
}

}  // namespace scene
