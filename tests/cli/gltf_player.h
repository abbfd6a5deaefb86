/*
 * Reads a glTF or GLB file and recomputes in double precision where its skin puts each vertex. The
 * constructor parses the file into model_, which the other methods only read. Asking for skinned
 * points first builds the world matrices, by overlaying the first animation's values on the nodes'
 * own transformations and walking down from the scene's roots, then blends the joint matrices by
 * weight. The same accessor decoder serves animation values, inverse bind matrices and vertex
 * attributes. Callers must test the object for success first, because the later methods index into
 * the model without checking.
 */
#pragma once
// A plain player of skinned glTF, written from the format's definition for
// the tests: it reads a file with tinygltf, poses every node from the
// animation's keys at one of its key times, and moves each skinned vertex by
// Σ weight · (joint's world matrix · inverse bind matrix) over every
// JOINTS_n / WEIGHTS_n set.
#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "mesh_files.h"
#include "program.h"

namespace clitest {

using Matrix4 = std::array<double, 16>;  // column major

// A point of the host's world (z up) as a glTF file holds it (y up).
inline Vertex yUp(const Vertex& v) { return {v[0], v[2], -v[1]}; }

// Column c of the result is a applied to column c of b, so the product applies b first and a
// second. An element at (row, column) sits at column * 4 + row, which puts a translation at 12 to
// 14.
inline Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
  return r;
}

// Composes translation · rotation · scale. The quaternion comes as x, y, z, w and must have unit
// length, since nothing normalizes it here. With q = (0, 0, √½, √½), r[0][0] is 1 - 2 · ½ = 0 and
// r[1][0] is 2 · ½ = 1: the x axis turns onto y.
inline Matrix4 trs(const std::vector<double>& t, const std::vector<double>& q, const std::vector<double>& s) {
  const double x = q[0], y = q[1], z = q[2], w = q[3];
  const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                          {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                          {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
  Matrix4 m{};
  // Multiplying a whole column by s[c] makes the scale act before the rotation. The indices swap
  // because r is written row by row while m is column major.
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) m[c * 4 + row] = r[row][c] * s[c];
  for (int row = 0; row < 3; ++row) m[12 + row] = t[row];
  m[15] = 1;
  return m;
}

class GltfPlayer {
 public:
  explicit GltfPlayer(const std::string& path) {
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    const std::string bytes = readText(path);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length test keeps size() - 4 from wrapping around on short paths. The comparison is case
    // sensitive, so a path without a lowercase .glb ending is parsed as JSON text.
    loaded_ = path.size() > 4 && path.substr(path.size() - 4) == ".glb"
                  ? loader.LoadBinaryFromMemory(&model_, &err, &warn, data, unsigned(bytes.size()))
                  : loader.LoadASCIIFromString(&model_, &err, &warn, bytes.data(), unsigned(bytes.size()), "");
    error_ = err;
  }
  explicit operator bool() const { return loaded_; }
  const std::string& error() const { return error_; }
  const tinygltf::Model& model() const { return model_; }

  // The floats (or unsigned shorts, or unsigned ints, as doubles) of an accessor, component by component.
  std::vector<double> values(int accessor) const {
    const tinygltf::Accessor& a = model_.accessors[size_t(accessor)];
    const tinygltf::BufferView& v = model_.bufferViews[size_t(a.bufferView)];
    const unsigned char* base = model_.buffers[size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    const int n = tinygltf::GetNumComponentsInType(a.type);
    const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    // A byteStride of 0 means tightly packed elements, such as 12 bytes for three floats; an
    // interleaved view gives its own, larger step.
    const size_t stride = v.byteStride ? v.byteStride : size_t(n * size);
    std::vector<double> out;
    for (size_t i = 0; i < a.count; ++i)
      for (int k = 0; k < n; ++k) {
        const unsigned char* p = base + i * stride + size_t(k * size);
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
          float f;
          // The bytes are copied out because p points into a plain byte buffer and may not be
          // aligned for the type.
          std::memcpy(&f, p, 4);
          out.push_back(f);
        } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
          uint16_t u;
          std::memcpy(&u, p, 2);
          out.push_back(u);
        } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
          out.push_back(*p);
        } else {
          uint32_t u;
          std::memcpy(&u, p, 4);
          out.push_back(u);
        }
      }
    return out;
  }

  // The world matrix of every node with the first animation at its key k
  // (nodes it does not drive keep their own transformation).
  std::vector<Matrix4> worldAtKey(size_t k) const {
    std::vector<std::vector<double>> t(model_.nodes.size()), r(model_.nodes.size()), s(model_.nodes.size());
    for (size_t i = 0; i < model_.nodes.size(); ++i) {
      const tinygltf::Node& n = model_.nodes[i];
      // A property the file omits arrives as an empty vector and takes glTF's default, which
      // leaves the node unmoved, unturned and unscaled.
      t[i] = n.translation.empty() ? std::vector<double>{0, 0, 0} : n.translation;
      r[i] = n.rotation.empty() ? std::vector<double>{0, 0, 0, 1} : n.rotation;
      s[i] = n.scale.empty() ? std::vector<double>{1, 1, 1} : n.scale;
    }
    if (!model_.animations.empty()) {
      const tinygltf::Animation& a = model_.animations[0];
      for (const tinygltf::AnimationChannel& c : a.channels) {
        const std::vector<double> out = values(a.samplers[size_t(c.sampler)].output);
        const size_t width = c.target_path == "rotation" ? 4 : 3;
        // Key k is taken as stored, without interpolation: for a rotation, k = 2 picks values 8 to
        // 11. k must be below the channel's key count, and the channels must share their key times
        // for the result to be one moment's pose.
        std::vector<double> v(out.begin() + long(k * width), out.begin() + long((k + 1) * width));
        (c.target_path == "translation" ? t : c.target_path == "rotation" ? r : s)[size_t(c.target_node)] = v;
      }
    }
    std::vector<Matrix4> world(model_.nodes.size());
    std::vector<bool> done(model_.nodes.size(), false);
    // A node that no root of scene 0 leads to is never placed and keeps a matrix of zeros.
    for (int root : model_.scenes[0].nodes) place(root, Matrix4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, t, r, s, world);
    return world;
  }

  // The skinned points of the mesh node named meshNode at the animation's key k.
  std::vector<Vertex> skinned(const std::string& meshNode, size_t k) const {
    const std::vector<Matrix4> world = worldAtKey(k);
    for (const tinygltf::Node& n : model_.nodes) {
      // The first node with this name that has both a mesh and a skin is used; when there is none,
      // the result is empty.
      if (n.name != meshNode || n.mesh < 0 || n.skin < 0) continue;
      const tinygltf::Skin& skin = model_.skins[size_t(n.skin)];
      const std::vector<double> ibm = values(skin.inverseBindMatrices);
      std::vector<Matrix4> joint(skin.joints.size());
      for (size_t j = 0; j < skin.joints.size(); ++j) {
        Matrix4 inverse;
        std::copy(ibm.begin() + long(j * 16), ibm.begin() + long(j * 16 + 16), inverse.begin());
        // The inverse bind matrix takes a vertex from mesh space into the joint's space, and the
        // joint's world matrix then takes it to its posed place. The mesh node's own
        // transformation is left out, as glTF prescribes for skinned meshes.
        joint[j] = multiply(world[size_t(skin.joints[j])], inverse);
      }
      const tinygltf::Primitive& prim = model_.meshes[size_t(n.mesh)].primitives[0];
      const std::vector<double> pos = values(prim.attributes.at("POSITION"));
      std::vector<Vertex> out(pos.size() / 3, Vertex{0, 0, 0});
      // Sets are numbered from 0 without gaps, and the first missing one ends the loop. Each
      // JOINTS set needs its WEIGHTS partner, or at() throws.
      for (int set = 0; prim.attributes.count("JOINTS_" + std::to_string(set)); ++set) {
        const std::vector<double> js = values(prim.attributes.at("JOINTS_" + std::to_string(set)));
        const std::vector<double> ws = values(prim.attributes.at("WEIGHTS_" + std::to_string(set)));
        for (size_t v = 0; v < out.size(); ++v)
          for (int c = 0; c < 4; ++c) {
            const double w = ws[v * 4 + size_t(c)];
            if (w == 0) continue;
            // The stored number is a position in the skin's joint list, not a node index.
            const Matrix4& m = joint[size_t(js[v * 4 + size_t(c)])];
            // Contributions add up across the sets onto a start of zero and are not normalized, so
            // a vertex's weights must sum to 1 over all its sets.
            for (int row = 0; row < 3; ++row)
              out[v][size_t(row)] += w * (m[row] * pos[v * 3] + m[4 + row] * pos[v * 3 + 1] + m[8 + row] * pos[v * 3 + 2] +
                                          m[12 + row]);
          }
      }
      return out;
    }
    return {};
  }

 private:
  void place(int node, const Matrix4& parent, const std::vector<std::vector<double>>& t,
             const std::vector<std::vector<double>>& r, const std::vector<std::vector<double>>& s,
             std::vector<Matrix4>& world) const {
    // A node's own matrix must be final before its children are visited, since each child
    // multiplies onto it. The reference handed down stays valid because world is never resized
    // during the walk.
    world[size_t(node)] = multiply(parent, trs(t[size_t(node)], r[size_t(node)], s[size_t(node)]));
    for (int c : model_.nodes[size_t(node)].children) place(c, world[size_t(node)], t, r, s, world);
  }

  tinygltf::Model model_;
  bool loaded_ = false;
  std::string error_;
};

}  // namespace clitest
