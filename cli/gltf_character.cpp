/*
 * Builds a tinygltf model in memory from a sampled character and turns it into bytes. gltfBytes
 * drives one Writer, which adds the joints first, because skins and animation channels refer to
 * their node indices, then the skins with their meshes, and the animation last. Numeric data goes
 * through Buffers into one byte buffer, and the model's objects refer to it by accessor index. A
 * refused skin ends the work at once, with the reason in problem.
 */
#include "cli/gltf_character.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <sstream>

#include "scene/files/one_line.h"

namespace cli {
namespace {

constexpr int FLOAT = TINYGLTF_COMPONENT_TYPE_FLOAT;

// glTF stands on y, the host on z: the file turns the host's world a quarter
// about x, +z becoming +y. The skeleton root carries the turn; the meshes'
// points and normals are turned and the inverse bind matrices turn them back
// first, so that every joint matrix is the turn of the bone's motion.
constexpr double HALF_SQRT2 = 0.70710678118654752440;
// Takes (x, y, z) to (x, z, −y), so the host's up (0, 0, 1) becomes (0, 1, 0). oldY is needed
// because y is overwritten before z is set.
inline void turnUp(float& y, float& z) {
  const float oldY = y;
  y = z;
  z = -oldY;
}
// Joint indices are written as uint16_t; 65535 joints use the indices 0 to 65534.
constexpr size_t MAX_SKIN_JOINTS = std::numeric_limits<uint16_t>::max();

// Appends typed data to the one buffer, each view starting on four bytes.
class Buffers {
 public:
  // view appends to buffer 0, so that buffer has to exist before any data arrives.
  explicit Buffers(tinygltf::Model& m) : m_(m) { m_.buffers.emplace_back(); }

  template <class T>
  int view(const std::vector<T>& data, int target) {
    // The padding goes in before the offset is taken: after 6 bytes two zeros follow and the view
    // starts at 8. glTF wants offsets that are multiples of the component size, and four suits the
    // floats, shorts and 32-bit indices written here.
    auto& bytes = m_.buffers[0].data;
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = bytes.size();
    v.byteLength = data.size() * sizeof(T);
    // Target 0 leaves the field unset, for data that is neither vertex attributes nor indices:
    // inverse bind matrices and animation samples.
    if (target) v.target = target;
    const auto* raw = reinterpret_cast<const uint8_t*>(data.data());
    bytes.insert(bytes.end(), raw, raw + v.byteLength);
    m_.bufferViews.push_back(v);
    return int(m_.bufferViews.size()) - 1;
  }

  template <class T>
  int accessor(const std::vector<T>& data, int componentType, int type, size_t count, int target,
               std::vector<double> min = {}, std::vector<double> max = {}) {
    tinygltf::Accessor a;
    a.bufferView = view(data, target);
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    m_.accessors.push_back(std::move(a));
    return int(m_.accessors.size()) - 1;
  }

 private:
  tinygltf::Model& m_;
};

// Each component's least and greatest value over vectors of n floats.
void bounds(const std::vector<float>& v, int n, std::vector<double>& lo, std::vector<double>& hi) {
  // The bounds start at the opposite extremes so that the first value replaces both. lowest() is
  // the most negative double; min() would be the smallest positive one and give a wrong maximum
  // for negative data.
  lo.assign(size_t(n), std::numeric_limits<double>::max());
  hi.assign(size_t(n), std::numeric_limits<double>::lowest());
  for (size_t i = 0; i < v.size(); ++i) {
    lo[i % size_t(n)] = std::min(lo[i % size_t(n)], double(v[i]));
    hi[i % size_t(n)] = std::max(hi[i % size_t(n)], double(v[i]));
  }
}

// The element count comes from the flat length: 12 floats with n = 3 make 4 elements. Bounds are
// asked for where glTF requires them, on POSITION and on the animation's input times.
int floatAccessor(Buffers& b, const std::vector<float>& v, int type, int n, int target, bool withBounds) {
  std::vector<double> lo, hi;
  if (withBounds) bounds(v, n, lo, hi);
  return b.accessor(v, FLOAT, type, v.size() / size_t(n), target, lo, hi);
}

// A vertex's weights as floats that add up to 1 as closely as floats can:
// the largest takes up the rounding of the others.
std::vector<float> normalisedWeights(const std::vector<Influence>& list) {
  // Weights 2, 1, 1 become 0.5, 0.25, 0.25, and the first is then set again to 1 - 0.5. Among
  // equal weights the first counts as the largest. The total must not be 0, as it divides each
  // weight; an empty list gives an empty result.
  std::vector<float> w;
  double total = 0;
  for (const Influence& i : list) total += i.weight;
  size_t largest = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    w.push_back(float(list[k].weight / total));
    if (w[k] > w[largest]) largest = k;
  }
  float rest = 0;
  for (size_t k = 0; k < w.size(); ++k)
    if (k != largest) rest += w[k];
  if (!w.empty()) w[largest] = 1.0f - rest;
  return w;
}

class Writer {
 public:
  explicit Writer(const SkinnedCharacter& c) : c_(c), buffers_(model_) {
    model_.asset.version = "2.0";
    model_.asset.generator = "Skelvane";
  }

  bool write(std::string& problem) {
    model_.scenes.emplace_back();
    model_.defaultScene = 0;
    addJoints();
    // A false leaves the model half built, and gltfBytes returns before serialising it.
    for (const CharacterSkin& s : c_.skins)
      if (!addSkin(s, problem)) return false;
    addAnimation();
    return true;
  }

  tinygltf::Model& model() { return model_; }

 private:
  // Returns an index rather than a reference, because the vector may move its nodes when it grows.
  int addNode(tinygltf::Node n) {
    model_.nodes.push_back(std::move(n));
    return int(model_.nodes.size()) - 1;
  }

  // The skeleton root at the top, every joint right under it.
  void addJoints() {
    tinygltf::Node root;
    root.name = "skeleton";
    // A quaternion in the order x, y, z, w: minus 90 degrees about x, from sin(−45°) and
    // cos(−45°). It is the same turn that turnUp makes on points.
    root.rotation = {-HALF_SQRT2, 0, 0, HALF_SQRT2};
    root_ = addNode(root);
    model_.scenes[0].nodes.push_back(root_);
    for (const CharacterJoint& j : c_.joints) {
      tinygltf::Node n;
      n.name = j.name;
      // At rest each joint stands at its master frame: the bind pose.
      if (!j.samples.empty()) {
        const JointPose& p = j.rest;
        n.translation.assign(p.translation.begin(), p.translation.end());
        n.rotation.assign(p.rotation.begin(), p.rotation.end());
        n.scale.assign(p.scale.begin(), p.scale.end());
      }
      const int index = addNode(n);
      jointNodes_.push_back(index);
      // addNode stored a copy of root, so the children go to the node in the model, not to the
      // local one.
      model_.nodes[size_t(root_)].children.push_back(index);
    }
  }

  bool addSkin(const CharacterSkin& s, std::string& problem) {
    if (s.joints.size() > MAX_SKIN_JOINTS) {
      problem = "the skeleton object " + scene::quote(s.skeletonObject) + " has " + std::to_string(s.joints.size()) +
                " joints, more than the " + std::to_string(MAX_SKIN_JOINTS) + " a skin can index";
      return false;
    }
    tinygltf::Skin skin;
    skin.name = s.skeletonObject;
    skin.skeleton = root_;
    // A joint's place in this list is the number that JOINTS_n values and the inverse bind
    // matrices go by, so s.joints, s.master and the influences' joint numbers must share one
    // order.
    for (int j : s.joints) skin.joints.push_back(jointNodes_[size_t(j)]);
    std::vector<float> ibm;
    for (const FrameValues& f : s.master) {
      const std::array<double, 16> m = inverseBindMatrix(f);
      // m · turn⁻¹, the turn back taking (x, y, z) to (x, −z, y): column 1
      // becomes m's column 2, column 2 m's column 1 negated.
      std::array<double, 16> turned = m;
      // The matrix is stored column by column, so 4 + row runs down column 1 and 8 + row down
      // column 2. Reading from m rather than turned matters, since column 1 is already replaced
      // when column 2 needs it.
      for (int row = 0; row < 4; ++row) {
        turned[4 + row] = m[8 + row];
        turned[8 + row] = -m[4 + row];
      }
      for (double v : turned) ibm.push_back(float(v));
    }
    skin.inverseBindMatrices = buffers_.accessor(ibm, FLOAT, TINYGLTF_TYPE_MAT4, s.master.size(), 0);
    model_.skins.push_back(std::move(skin));

    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    const Mesh& mesh = s.mesh;
    std::vector<float> positions;
    // p is a copy, so turning it leaves the character's own mesh unchanged.
    for (Point3 p : mesh.verts) {
      turnUp(p.y, p.z);
      positions.insert(positions.end(), {p.x, p.y, p.z});
    }
    prim.attributes["POSITION"] = floatAccessor(buffers_, positions, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    if (!mesh.normals.empty()) {
      std::vector<float> normals;
      for (Point3 n : mesh.normals) {
        turnUp(n.y, n.z);
        normals.insert(normals.end(), {n.x, n.y, n.z});
      }
      prim.attributes["NORMAL"] = floatAccessor(buffers_, normals, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER, false);
    }
    if (!mesh.uvs.empty()) {
      // glTF's texture origin is the top left, the host's the bottom left.
      std::vector<float> uvs;
      for (const UVVert& t : mesh.uvs) uvs.insert(uvs.end(), {t.u, 1.0f - t.v});
      prim.attributes["TEXCOORD_0"] = floatAccessor(buffers_, uvs, TINYGLTF_TYPE_VEC2, 2, TINYGLTF_TARGET_ARRAY_BUFFER, false);
    }
    addInfluences(s, prim);
    std::vector<uint32_t> indices;
    // glTF uses a single index for all attributes of a vertex, so verts, normals, uvs and
    // influences must run in step, one entry a vertex.
    for (const Face& f : mesh.faces) indices.insert(indices.end(), {f.v[0], f.v[1], f.v[2]});
    prim.indices = buffers_.accessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                     indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Mesh m;
    m.name = s.meshName;
    m.primitives.push_back(std::move(prim));
    model_.meshes.push_back(std::move(m));

    tinygltf::Node n;
    n.name = s.meshName;
    n.mesh = int(model_.meshes.size()) - 1;
    n.skin = int(model_.skins.size()) - 1;
    // The mesh node stands beside the skeleton root, not under it: glTF places a skinned mesh by
    // its joints and ignores the transform of its node.
    model_.scenes[0].nodes.push_back(addNode(n));
    return true;
  }

  // Four joints and weights a set, as many sets as the vertex with the most
  // influences needs; unused places hold joint 0 at weight 0.
  void addInfluences(const CharacterSkin& s, tinygltf::Primitive& prim) {
    // Starting at 1 gives one set even when no vertex has an influence.
    size_t most = 1;
    for (const auto& list : s.influences) most = std::max(most, list.size());
    // The division rounds up: 5 influences need (5 + 3) / 4 = 2 sets.
    const size_t sets = (most + 3) / 4, n = s.influences.size();
    std::vector<std::vector<uint16_t>> joints(sets, std::vector<uint16_t>(n * 4, 0));
    std::vector<std::vector<float>> weights(sets, std::vector<float>(n * 4, 0.0f));
    for (size_t v = 0; v < n; ++v) {
      const std::vector<float> w = normalisedWeights(s.influences[v]);
      for (size_t k = 0; k < w.size(); ++k) {
        // Influence 5 of vertex 2 goes to set 5 / 4 = 1, at place 2 * 4 + 5 % 4 = 9. The cast
        // loses nothing for a joint number within s.joints, whose size addSkin has checked.
        joints[k / 4][v * 4 + k % 4] = uint16_t(s.influences[v][k].joint);
        weights[k / 4][v * 4 + k % 4] = w[k];
      }
    }
    for (size_t i = 0; i < sets; ++i) {
      prim.attributes["JOINTS_" + std::to_string(i)] =
          buffers_.accessor(joints[i], TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, n,
                            TINYGLTF_TARGET_ARRAY_BUFFER);
      prim.attributes["WEIGHTS_" + std::to_string(i)] =
          floatAccessor(buffers_, weights[i], TINYGLTF_TYPE_VEC4, 4, TINYGLTF_TARGET_ARRAY_BUFFER, false);
    }
  }

  // Every moving joint's translation, rotation and scale at each frame.
  void addAnimation() {
    // Fewer than two frames hold nothing to interpolate, so the joints just keep the rest pose
    // from addJoints.
    if (c_.frames.size() < 2) return;
    std::vector<float> times;
    // Ticks a second over ticks a frame is the frame rate; at a rate of 30, frame 15 would lie at
    // 0.5 seconds. glTF wants input times strictly rising, so c_.frames must rise too.
    for (int f : c_.frames) times.push_back(float(double(f) / (TICKS_PER_SECOND / TICKS_PER_FRAME)));
    tinygltf::Animation anim;
    anim.name = "skelvane";
    // One accessor of times serves all channels, so a joint that has samples needs one for each
    // entry of c_.frames, in the same order.
    const int input = floatAccessor(buffers_, times, TINYGLTF_TYPE_SCALAR, 1, 0, true);
    for (size_t j = 0; j < c_.joints.size(); ++j) {
      const auto& samples = c_.joints[j].samples;
      if (samples.empty()) continue;
      std::vector<float> t, r, s;
      for (const JointPose& p : samples) {
        t.insert(t.end(), p.translation.begin(), p.translation.end());
        r.insert(r.end(), p.rotation.begin(), p.rotation.end());
        s.insert(s.end(), p.scale.begin(), p.scale.end());
      }
      channel(anim, input, floatAccessor(buffers_, t, TINYGLTF_TYPE_VEC3, 3, 0, false), jointNodes_[j], "translation");
      channel(anim, input, floatAccessor(buffers_, r, TINYGLTF_TYPE_VEC4, 4, 0, false), jointNodes_[j], "rotation");
      channel(anim, input, floatAccessor(buffers_, s, TINYGLTF_TYPE_VEC3, 3, 0, false), jointNodes_[j], "scale");
    }
    // glTF allows no animation without channels, which is what joints without samples would leave.
    if (!anim.channels.empty()) model_.animations.push_back(std::move(anim));
  }

  // A channel names its sampler by the place in this animation's own list, not in the model, so
  // the sampler is pushed first and its index taken from the new size.
  static void channel(tinygltf::Animation& anim, int input, int output, int node, const char* path) {
    tinygltf::AnimationSampler s;
    s.input = input;
    s.output = output;
    s.interpolation = "LINEAR";
    anim.samplers.push_back(s);
    tinygltf::AnimationChannel c;
    c.sampler = int(anim.samplers.size()) - 1;
    c.target_node = node;
    c.target_path = path;
    anim.channels.push_back(c);
  }

  const SkinnedCharacter& c_;
  // Must stay declared before buffers_: members are built in this order, and the constructor of
  // Buffers already adds a buffer to the model.
  tinygltf::Model model_;
  Buffers buffers_;
  int root_ = -1;
  // The node index for each entry of c_.joints, in the same order; addJoints fills it, addSkin and
  // addAnimation read it.
  std::vector<int> jointNodes_;
};

}  // namespace

std::vector<uint8_t> gltfBytes(const SkinnedCharacter& c, bool binary, std::string& problem) {
  Writer w(c);
  if (!w.write(problem)) return {};
  tinygltf::TinyGLTF gltf;
  std::ostringstream out;
  // The false asks for compact JSON instead of indented text.
  if (!gltf.WriteGltfSceneToStream(&w.model(), out, false, binary)) {
    problem = "the glTF writer refused the character";
    return {};
  }
  const std::string s = out.str();
  return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace cli
