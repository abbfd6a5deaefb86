/*
 * Finds where the joints stand in the bind pose and where a skinned mesh's vertices then lie in
 * the world. bindPose ties each skin's offset matrices to the hierarchy through one anchor joint,
 * and placeSkin blends the vertices with the matrices that result. Products apply the right-hand
 * matrix first, so a parent's stands on the left.
 */
#include "scene/import/skin_pose.h"

#include <assimp/mesh.h>

#include <algorithm>
#include <cmath>

namespace scene {
namespace {

Vector3d point(const aiVector3D& v) { return {v.x, v.y, v.z}; }

// Uses only the 3 by 3 part, since a translation must not shift a direction.
Vector3d linear(const Matrix4d& m, const Vector3d& v) {
  return {m.a1 * v.x + m.a2 * v.y + m.a3 * v.z, m.b1 * v.x + m.b2 * v.y + m.b3 * v.z,
          m.c1 * v.x + m.c2 * v.y + m.c3 * v.z};
}

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
Vector3d unit(const Vector3d& v) {
  const double length = v.Length();
  return length > 1e-30 ? v / length : Vector3d();
}

// The joint that places the skin: the first in the hierarchy's order that an
// earlier skin placed, else the first in that order.
int anchorJoint(const FileSkin& skin, const std::vector<bool>& placed) {
  // Joints at nodes 5, 3 and 7 give 7 if only that one is placed, and 3 if none is. The result is
  // -1 when no joint has a node.
  int first = -1, firstPlaced = -1;
  for (const SkinJoint& j : skin.joints) {
    if (j.node < 0) continue;
    if (first < 0 || j.node < first) first = j.node;
    if (placed[j.node] && (firstPlaced < 0 || j.node < firstPlaced)) firstPlaced = j.node;
  }
  return firstPlaced >= 0 ? firstPlaced : first;
}

const SkinJoint* jointOfNode(const FileSkin& skin, int node) {
  for (const SkinJoint& j : skin.joints)
    if (j.node == node) return &j;
  return nullptr;
}

}  // namespace

bool invertible(const Matrix4d& m) {
  double scale = 0;
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 3; ++c) scale = std::max(scale, std::fabs(m[r][c]));
  if (!(scale > 0) || !std::isfinite(scale)) return false;
  const double det = m.Determinant();
  // Measured against the cube of the largest entry, so that small units do not count as singular:
  // a uniform scale of 0.001 has determinant 1e-9 and a threshold of 1e-21.
  return std::isfinite(det) && std::fabs(det) > 1e-12 * scale * scale * scale;
}

BindPose bindPose(const std::vector<int>& parents, const std::vector<Matrix4d>& restLocal,
                  const std::vector<FileSkin>& skins) {
  const size_t n = parents.size();
  std::vector<Matrix4d> rest(n);
  // Reads the parent's finished matrix, so parents must come before their children.
  for (size_t i = 0; i < n; ++i) rest[i] = parents[i] < 0 ? restLocal[i] : rest[parents[i]] * restLocal[i];

  BindPose pose;
  pose.joint.assign(n, false);
  std::vector<Matrix4d> jointGlobal(n);
  for (const FileSkin& skin : skins) {
    const int anchor = anchorJoint(skin, pose.joint);
    if (anchor < 0) continue;
    const Matrix4d anchorGlobal = pose.joint[anchor] ? jointGlobal[anchor] : rest[anchor];
    // An offset leads from the mesh's space to the joint's, so x leads from the mesh's space to
    // the world. Times the inverse of a joint's offset it gives that joint's world matrix, and for
    // the anchor its own matrix again.
    const Matrix4d x = anchorGlobal * jointOfNode(skin, anchor)->offset;
    for (const SkinJoint& j : skin.joints) {
      // A joint shared by two skins keeps the place the earlier one gave it, so the order of the
      // skins matters.
      if (j.node < 0 || pose.joint[j.node]) continue;
      Matrix4d inverse = j.offset;
      inverse.Inverse();
      jointGlobal[j.node] = x * inverse;
      pose.joint[j.node] = true;
    }
  }
  pose.global.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (pose.joint[i]) pose.global[i] = jointGlobal[i];
    else pose.global[i] = parents[i] < 0 ? restLocal[i] : pose.global[parents[i]] * restLocal[i];
  }
  return pose;
}

Matrix4d normalMatrix(const Matrix4d& m) {
  // The cofactors of the linear part: its inverse transpose times its
  // determinant, defined even where the inverse is not.
  Matrix4d c;
  // A stretch by 2 along x gives the diagonal 1, 2, 2, so the normal (1, 1, 0) becomes (1, 2, 0)
  // and stays square to its stretched surface.
  c.a1 = m.b2 * m.c3 - m.b3 * m.c2;
  c.a2 = m.b3 * m.c1 - m.b1 * m.c3;
  c.a3 = m.b1 * m.c2 - m.b2 * m.c1;
  c.b1 = m.a3 * m.c2 - m.a2 * m.c3;
  c.b2 = m.a1 * m.c3 - m.a3 * m.c1;
  c.b3 = m.a2 * m.c1 - m.a1 * m.c2;
  c.c1 = m.a2 * m.b3 - m.a3 * m.b2;
  c.c2 = m.a3 * m.b1 - m.a1 * m.b3;
  c.c3 = m.a1 * m.b2 - m.a2 * m.b1;
  const double det = m.a1 * c.a1 + m.a2 * c.a2 + m.a3 * c.a3;
  // A mirroring matrix has a negative determinant, which would turn the normals around; changing
  // the sign restores the direction of the inverse transpose.
  if (det < 0) {
    for (unsigned r = 0; r < 3; ++r)
      for (unsigned k = 0; k < 3; ++k) c[r][k] = -c[r][k];
  }
  return c;
}

PlacedSkin placeSkin(const FileSkin& skin, const BindPose& pose, const Matrix4d& holder) {
  const aiMesh& mesh = *skin.mesh;
  const unsigned n = mesh.mNumVertices;
  const bool normals = mesh.mNormals != nullptr;
  std::vector<double> total(n, 0.0);
  std::vector<float> leading(n, 0.0f);
  PlacedSkin out;
  out.points.assign(n, Vector3d());
  if (normals) out.normals.assign(n, Vector3d());
  out.leadingJoint.assign(n, -1);
  // Keeps the weight because the lead may still change: weights 0.3, 0.3 and 0.4 record a tie at
  // 0.3 that is dropped at the end.
  struct Tie {
    unsigned vertex;
    int node;
    float weight;
  };
  std::vector<Tie> ties;
  for (size_t b = 0; b < skin.joints.size(); ++b) {
    const SkinJoint& j = skin.joints[b];
    if (j.node < 0) continue;
    const Matrix4d toWorld = pose.global[j.node] * j.offset;
    const Matrix4d turn = normalMatrix(toWorld);
    const aiBone& bone = *mesh.mBones[b];
    for (unsigned k = 0; k < bone.mNumWeights; ++k) {
      const aiVertexWeight& w = bone.mWeights[k];
      if (!(w.mWeight > 0)) continue;
      const unsigned v = w.mVertexId;
      out.points[v] += toWorld * point(mesh.mVertices[v]) * double(w.mWeight);
      if (normals) out.normals[v] += linear(turn, point(mesh.mNormals[v])) * double(w.mWeight);
      total[v] += w.mWeight;
      // Strictly greater, so among equal weights the bone met first leads and the others become
      // ties.
      if (w.mWeight > leading[v]) {
        leading[v] = w.mWeight;
        out.leadingJoint[v] = j.node;
      } else if (w.mWeight == leading[v] && j.node != out.leadingJoint[v]) {
        ties.push_back({v, j.node, w.mWeight});
      }
    }
  }
  // A tie counts only with the weight that leads at the end.
  for (const Tie& t : ties)
    if (t.weight == leading[t.vertex] && t.node != out.leadingJoint[t.vertex])
      out.tiedJoints.push_back({t.vertex, t.node});
  // Two bones can map to one node and record the same pair twice; sorting puts equal pairs side by
  // side for unique.
  std::sort(out.tiedJoints.begin(), out.tiedJoints.end());
  out.tiedJoints.erase(std::unique(out.tiedJoints.begin(), out.tiedJoints.end()), out.tiedJoints.end());
  const Matrix4d holderTurn = normalMatrix(holder);
  for (unsigned v = 0; v < n; ++v) {
    if (total[v] > 0) {
      // Weights need not add up to 1: with 0.5 and 0.25 the sum is divided by 0.75.
      out.points[v] /= total[v];
      if (normals) out.normals[v] = unit(out.normals[v]);
    } else {
      // A vertex without a positive weight on a joint in the hierarchy is placed rigidly by
      // holder.
      out.points[v] = holder * point(mesh.mVertices[v]);
      if (normals) out.normals[v] = turnedNormal(holderTurn, point(mesh.mNormals[v]));
    }
  }
  return out;
}

// The result has length 1, or is zero where the matrix flattens the normal away.
Vector3d turnedNormal(const Matrix4d& normalMatrix, const Vector3d& n) { return unit(linear(normalMatrix, n)); }

}  // namespace scene
