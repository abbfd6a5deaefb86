// Saving: the table of everything the scene graph reaches (the root, the
// nodes, then every object found through references), each written as a
// record with its references as indices into that table. A number the loader
// would refuse (scenefile_numbers.h) is not written: the save names its node.
#include <optional>
#include <unordered_map>

#include "scene/files/atomic_file.h"
#include "scene/files/crc32.h"
#include "scene/files/one_line.h"
#include "scene/files/scenefile.h"
#include "scene/files/scenefile_format.h"
#include "scene/files/scenefile_hostclasses.h"
#include "scene/files/scenefile_import_record.h"
#include "scene/files/scenefile_numbers.h"
#include "scene/files/scenefile_records.h"
#include "scene/files/scenefile_writer.h"

namespace scene {
namespace {

std::string describe(const std::string& kind, int index, Animatable* a) {
  std::string name;
  a->GetClassName(name);
  return kind + " " + std::to_string(index) + (name.empty() ? "" : " (" + name + ")");
}

// Serves one encode call: the table and the output are appended to and not cleared. collect
// numbers everything before the first record is written, because a record may refer to an entry
// that comes later in the table.
class SceneEncoder {
 public:
  explicit SceneEncoder(Scene& scene) : scene_(scene) {}

  std::optional<std::vector<uint8_t>> encode(std::string& problem) {
    if (!collect(problem)) return std::nullopt;
    out_.raw(file::MAGIC, sizeof file::MAGIC);
    const uint32_t version = file::FORMAT_VERSION;
    out_.raw(&version, sizeof version);
    out_.BeginChunk(file::CHUNK_SCENE);
    out_.BeginChunk(file::CHUNK_SCENE_INFO);
    out_.u32(file::FRAMES_PER_SECOND);
    out_.EndChunk();
    if (const auto& record = scene_.importRecord()) {
      problem = saveImportRecord(*record, out_);
      if (!problem.empty()) return std::nullopt;
    }
    // Entry 0, the root, gets no record and is only referred to. With 3 nodes, entries 1 to 3 go
    // to writeNode and those from 4 on to writeObject.
    for (int i = 1; i < static_cast<int>(table_.size()); ++i) {
      if (!(i <= nodeCount_ ? writeNode(i, problem) : writeObject(i, problem))) return std::nullopt;
    }
    out_.EndChunk();
    // The small writes above return nothing, but the writer keeps its first fault, so this one
    // check covers them.
    if (!out_.fault().empty()) {
      problem = out_.fault();
      return std::nullopt;
    }
    // The sum covers the bytes from the magic to the end of the scene chunk; it is taken before
    // its own chunk is appended, so it does not include itself.
    const uint32_t sum = crc32(out_.data().data(), out_.data().size());
    out_.leaf(file::CHUNK_CHECKSUM, &sum, sizeof sum);
    return out_.data();
  }

 private:
  // Keeps index_, table_ and holders_ in step: an entry's number is the table size before it is
  // pushed.
  void add(ReferenceTarget* t, int holder) {
    index_[t] = static_cast<int>(table_.size());
    table_.push_back(t);
    holders_.push_back(holder);
  }

  // Index 0 the root, then the nodes in scene order, then each object the first
  // time a reference leads to it; an object belongs to the node whose
  // references, or whose objects' references, reach it first.
  bool collect(std::string& problem) {
    index_.reserve(1 + scene_.nodes().size());
    add(scene_.root(), 0);
    for (Node* n : scene_.nodes()) add(n, static_cast<int>(table_.size()));
    nodeCount_ = static_cast<int>(scene_.nodes().size());
    findPlaces();
    // table_ grows while it is walked and its size is read anew each time, so objects of objects
    // are found too. If node 1 refers to A and B, and node 2 to B and C, the entries after the two
    // nodes are A 3, B 4 and C 5, and B belongs to node 1.
    for (size_t k = 1; k < table_.size(); ++k) {
      ReferenceMaker* maker = table_[k];
      for (int i = 0; i < maker->NumRefs(); ++i) {
        ReferenceTarget* t = maker->GetReference(i);
        // Skipping what is already listed gives a shared object one record and ends the walk when
        // references form a cycle.
        if (!t || index_.count(t)) continue;
        // The scene's nodes were all listed above, so a node found here is not one of them.
        if (dynamic_cast<INode*>(t)) {
          problem = describe(k <= size_t(nodeCount_) ? "node" : "object", static_cast<int>(k), maker) +
                    " refers to a node that is not in the scene";
          return false;
        }
        add(t, holders_[k]);
      }
    }
    return true;
  }

  // "node 2 ('Arm')" for what that node holds.
  std::string holderName(int index) const {
    const int node = holders_[index];
    return nodeLabel(node, static_cast<Node*>(table_[node])->GetName());
  }

  // Each node's place among its parent's children, by its index; a node
  // outside the hierarchy would come after the root's children.
  void findPlaces() {
    places_.assign(1 + nodeCount_, static_cast<uint32_t>(scene_.root()->children().size()));
    for (int k = 0; k <= nodeCount_; ++k) {
      const std::vector<Node*>& children = static_cast<Node*>(table_[k])->children();
      for (size_t place = 0; place < children.size(); ++place)
        places_[index_.at(children[place])] = static_cast<uint32_t>(place);
    }
  }

  // A null reference becomes -1. For a target that is not in the table at throws, where operator[]
  // would quietly enter it as 0, the root.
  int indexOf(ReferenceTarget* t) const { return t ? index_.at(t) : -1; }

  void writeMatrix(uint16_t id, const Matrix3& m) {
    out_.BeginChunk(id);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) out_.f32(m(r, c));
    out_.EndChunk();
  }

  // A count, then each key's time followed by what put writes for its value: two position keys
  // take 4 + 2 * (4 + 12) = 36 bytes.
  template <class T, class Put>
  void writeKeys(uint16_t id, const std::vector<Key<T>>& keys, Put put) {
    out_.BeginChunk(id);
    out_.u32(static_cast<uint32_t>(keys.size()));
    for (const Key<T>& k : keys) {
      out_.i32(k.time);
      put(k.value);
    }
    out_.EndChunk();
  }

  // Null references are written too, as -1, so that an entry's place in the list is its reference
  // number.
  void writeReferences(ReferenceMaker* maker) {
    out_.BeginChunk(file::CHUNK_REFERENCES);
    out_.u32(static_cast<uint32_t>(maker->NumRefs()));
    for (int i = 0; i < maker->NumRefs(); ++i) out_.i32(indexOf(maker->GetReference(i)));
    out_.EndChunk();
  }

  bool writeNode(int index, std::string& problem) {
    Node* n = static_cast<Node*>(table_[index]);
    const Controller& c = n->controller();
    if (const std::string p = nodeNumberProblem(n->objectOffset(), c); !p.empty()) {
      problem = holderName(index) + ": " + p;
      return false;
    }
    out_.BeginChunk(file::CHUNK_NODE);
    out_.BeginChunk(file::CHUNK_NODE_NAME);
    out_.bytes(n->GetName());
    out_.EndChunk();

    out_.BeginChunk(file::CHUNK_NODE_PARENT);
    // A node without a parent is written as a child of the root, index 0.
    out_.i32(indexOf(n->parent() ? n->parent() : scene_.root()));
    out_.u32(places_[index]);
    out_.EndChunk();

    out_.BeginChunk(file::CHUNK_NODE_FLAGS);
    out_.u32((n->IsHidden() ? file::NODE_HIDDEN : 0) | (n->IsFrozen() ? file::NODE_FROZEN : 0) |
             (n->Selected() ? file::NODE_SELECTED : 0));
    out_.EndChunk();
    writeMatrix(file::CHUNK_NODE_OFFSET, n->objectOffset());

    // A static matrix is the same at all times, so time 0 stands for any. A keyed controller
    // writes all three tracks, an empty one as a count of 0.
    if (c.isStatic()) {
      writeMatrix(file::CHUNK_NODE_STATIC_TM, c.localTM(0));
    } else {
      const auto point = [this](const Point3& p) {
        out_.f32(p.x);
        out_.f32(p.y);
        out_.f32(p.z);
      };
      out_.BeginChunk(file::CHUNK_NODE_KEYS);
      writeKeys(file::CHUNK_POSITION_KEYS, c.positionKeys(), point);
      writeKeys(file::CHUNK_ROTATION_KEYS, c.rotationKeys(), [this](const Quat& q) {
        out_.f32(q.x);
        out_.f32(q.y);
        out_.f32(q.z);
        out_.f32(q.w);
      });
      writeKeys(file::CHUNK_SCALE_KEYS, c.scaleKeys(), point);
      out_.EndChunk();
    }
    writeReferences(n);
    out_.EndChunk();
    return true;
  }

  bool writeObject(int index, std::string& problem) {
    ReferenceTarget* obj = table_[index];
    out_.BeginChunk(file::CHUNK_OBJECT);
    out_.BeginChunk(file::CHUNK_OBJECT_CLASS);
    out_.u32(obj->SuperClassID());
    out_.u32(obj->ClassID().PartA());
    out_.u32(obj->ClassID().PartB());
    out_.EndChunk();

    out_.BeginChunk(file::CHUNK_OBJECT_DATA);
    // The scene, object and data chunks are open here, so the depth is 3. With that as the floor,
    // an object that ends one chunk too many makes a fault instead of closing the host's.
    const int floor = out_.depth();
    if (isHostClass(obj->SuperClassID(), obj->ClassID())) {
      const std::string why = saveHostObject(obj, out_);
      if (!why.empty()) {
        problem = describe("object", index, obj) + " " + why;
        return false;
      }
      if (const std::string p = hostNumberProblem(obj); !p.empty()) {
        problem = holderName(index) + ": " + p;
        return false;
      }
    } else {
      out_.setFloor(floor);
      const IOResult res = obj->Save(&out_);
      // The floor has to drop again before the data chunk is ended below, or that EndChunk would
      // itself make a fault.
      out_.setFloor(0);
      // An object may ignore a failed Write and still return IO_OK; the fault gives it away, and
      // the depth shows chunks it left open.
      if (res != IO_OK || !out_.fault().empty() || out_.depth() != floor) {
        const std::string detail = !out_.fault().empty()   ? out_.fault()
                                   : out_.depth() != floor ? "chunks were left open"
                                                           : "the object reported a failure";
        problem = describe("object", index, obj) + " could not write its data (" + detail + ")";
        return false;
      }
    }
    out_.EndChunk();

    if (auto* mod = dynamic_cast<Modifier*>(obj)) {
      out_.BeginChunk(file::CHUNK_MODIFIER_BASE);
      out_.u32(mod->GetFlags());
      out_.bytes(mod->GetName());
      out_.EndChunk();
    }
    writeReferences(obj);
    out_.EndChunk();
    return true;
  }

  Scene& scene_;
  std::vector<ReferenceTarget*> table_;
  std::unordered_map<ReferenceTarget*, int> index_;
  std::vector<int> holders_;  // per entry: the node an object belongs to
  int nodeCount_ = 0;
  std::vector<uint32_t> places_;
  ChunkWriter out_;
};

}  // namespace

Result<std::vector<uint8_t>> encodeScene(Scene& scene) {
  std::string problem;
  std::optional<std::vector<uint8_t>> bytes = SceneEncoder(scene).encode(problem);
  if (!bytes) return Failure{problem};
  return std::move(*bytes);
}

// The scene is encoded in full before the path is touched, so an encoding failure leaves a file
// already there as it was.
Status saveScene(Scene& scene, const std::string& path) {
  const std::string prefix = "scene file " + quote(path) + " was not saved: ";
  const Result<std::vector<uint8_t>> bytes = encodeScene(scene);
  if (!bytes) return Failure{prefix + bytes.error()};
  const std::string failure = writeFileAtomically(path, *bytes);
  if (!failure.empty()) return Failure{prefix + failure};
  return {};
}

}  // namespace scene
