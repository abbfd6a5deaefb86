#pragma once
// A model file's skins at their bind pose. A skin binds each vertex of a mesh
// to joints with weights and gives every joint an offset matrix O that takes
// the mesh's points into the joint's space at bind time; at any pose the
// skinned point is Σ w · G · O · v over its joints, with G the joint's world
// transformation, whatever the transformation of the node that holds the mesh.
//
// The bind pose puts every joint at X · O⁻¹, where X is one matrix per skin:
// then every vertex lands at X · v, the mesh undeformed. X is chosen so that
// the skin's topmost joint keeps the place the file's hierarchy gives it
// (X = G_rest · O for that joint); a skin that shares a joint already placed
// by an earlier skin takes X from that joint, so that meshes of one character
// agree. Nodes that no skin names keep their own transformation under their
// parent.
#include <assimp/matrix4x4.h>
#include <assimp/matrix4x4.inl>
#include <assimp/vector3.h>
#include <assimp/vector3.inl>

#include <string>
#include <utility>
#include <vector>

struct aiMesh;

namespace scene {

using Matrix4d = aiMatrix4x4t<double>;
using Vector3d = aiVector3t<double>;

struct SkinJoint {
  int node = -1;  // in the flat list of the file's nodes; -1 when the hierarchy has no node of its name
  Matrix4d offset;
};

struct FileSkin {
  const aiMesh* mesh = nullptr;
  std::vector<SkinJoint> joints;  // one per bone of the mesh, in its order
};

struct BindPose {
  std::vector<Matrix4d> global;  // per node
  std::vector<bool> joint;       // named by a skin, and so placed by it
};

// parents[i] < i, or -1; restLocal[i] the node's own transformation. A
// joint's offset that cannot be inverted is refused by the caller first
// (invertible).
BindPose bindPose(const std::vector<int>& parents, const std::vector<Matrix4d>& restLocal,
                  const std::vector<FileSkin>& skins);

// Whether m can be inverted without losing more than rounding.
bool invertible(const Matrix4d& m);

// The points, normals and leading joints of one skinned mesh at the bind
// pose, in the file's world space. A vertex bound to no joint of the
// hierarchy stays at holder · v, holder being the world transformation of the
// node that holds the mesh.
struct PlacedSkin {
  std::vector<Vector3d> points;
  std::vector<Vector3d> normals;  // unit length; empty when the mesh has none
  std::vector<int> leadingJoint;  // per vertex, the node of its largest weight, -1 for none
  // Further nodes whose weight ties with the largest: vertex, node.
  std::vector<std::pair<unsigned, int>> tiedJoints;
};

PlacedSkin placeSkin(const FileSkin& skin, const BindPose& pose, const Matrix4d& holder);

// The linear part's inverse transpose, scaled to keep orientation: what
// turns the normals of points mapped by m.
Matrix4d normalMatrix(const Matrix4d& m);

// n turned by a normal matrix and made unit; zero when it vanishes.
Vector3d turnedNormal(const Matrix4d& normalMatrix, const Vector3d& n);

}  // namespace scene
