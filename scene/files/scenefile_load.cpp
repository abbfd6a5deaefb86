// Loading: the whole file is checked (header, chunk structure, checksum) and
// read into records; then nodes and objects are made in a fresh scene, each
// object reads its own record, and only when all have loaded are the
// references made. The scene is handed over only when all of it succeeded.
// Every number that feeds the geometry must be a file number
// (host/file_number.h); a refusal names the node that holds it.
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <sstream>

#include "host/paramblock.h"
#include "scene/files/crc32.h"
#include "scene/files/one_line.h"
#include "scene/files/regular_file.h"
#include "scene/files/scenefile.h"
#include "scene/files/scenefile_format.h"
#include "scene/files/scenefile_hostclasses.h"
#include "scene/files/scenefile_import_record.h"
#include "scene/files/scenefile_numbers.h"
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_records.h"

namespace scene {
namespace {

std::string hex(uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

// Holds one reference to a loaded object, so that nothing deletes it before
// the load decides its fate.
class Keeper : public ReferenceMaker {
 public:
  explicit Keeper(ReferenceTarget* t) { MakeRefByID(FOREVER, 0, t); }
  // The reference is dropped here and not in the base destructor, where calls to GetReference and
  // SetReference would no longer reach this class.
  ~Keeper() override { DeleteAllRefsFromMe(); }
  SClass_ID SuperClassID() override { return 0; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return i == 0 ? target_ : nullptr; }
  void SetReference(int i, RefTargetHandle t) override {
    if (i == 0) target_ = t;
  }

 private:
  ReferenceTarget* target_ = nullptr;
};

// Decodes one file, once. Records and made objects share one numbering: entry 0 is the root, then
// come the nodes, then the objects, in file order. With 2 nodes and 3 objects the table has 6
// entries, and entry 3 is objects_[0], by index - 1 - nodeCount(). decode() runs the stages in a
// fixed order; a stage that finds a fault throws and leaves the cleanup to the destructor.
class SceneDecoder {
 public:
  SceneDecoder(std::span<const uint8_t> bytes, const ClassDirectory& classes) : bytes_(bytes), classes_(classes) {}

  // A failed load destroys what it made: the objects one by one (each still
  // held by its keeper, so none is deleted twice), then the scene.
  ~SceneDecoder() {
    // After a successful decode() keepers_ is empty, so this loop touches nothing that was handed
    // over.
    for (auto& k : keepers_) {
      if (ReferenceTarget* t = k->GetReference(0)) t->DeleteThis();
    }
    keepers_.clear();
  }

  std::unique_ptr<Scene> decode() {
    checkHeader();
    // Parsing starts at byte 12, after 8 bytes of magic and 4 of version; checkHeader has made
    // sure they are there.
    const ChunkTree tree(bytes_, file::FILE_HEADER_SIZE);
    checkChecksum(tree);
    readRecords(tree);
    scene_ = std::make_unique<Scene>();
    scene_->setImportRecord(std::move(importRecord_));
    table_.assign(1 + nodes_.size() + objects_.size(), nullptr);
    table_[0] = scene_->root();
    // Holders are worked out from the records alone, before any object exists, since makeObjects
    // already needs them for its messages.
    findHolders();
    makeNodes();
    makeObjects(tree);
    arrangeHierarchy();
    makeReferences();
    checkReachable();
    checkParameters();
    // Every object is now referred to from the scene; the keepers let go.
    keepers_.clear();
    return std::move(scene_);
  }

 private:
  void checkHeader() {
    // The size test comes first so that memcmp cannot read past the end of a short file.
    if (bytes_.size() < sizeof file::MAGIC || std::memcmp(bytes_.data(), file::MAGIC, sizeof file::MAGIC) != 0)
      throw SceneFileFault("is not a Skelvane scene file");
    if (bytes_.size() < file::FILE_HEADER_SIZE) damaged("it ends within its header");
    uint32_t version = 0;
    std::memcpy(&version, bytes_.data() + sizeof file::MAGIC, 4);
    if (version > file::FORMAT_VERSION)
      throw SceneFileFault("was written in format version " + std::to_string(version) + ", newer than the version " +
                           std::to_string(file::FORMAT_VERSION) + " this program reads");
    // Newer versions were refused above, so with format version 1 only a 0 is reported here.
    if (version != file::FORMAT_VERSION) damaged("its header gives the format version " + std::to_string(version));
  }

  void checkChecksum(const ChunkTree& tree) {
    int last = -1;
    for (int k = tree.firstTop(); k >= 0; k = tree[k].nextSibling) last = k;
    // The size is tested here, so the copy of 4 bytes below stays within the payload.
    if (last < 0 || tree[last].id != file::CHUNK_CHECKSUM || tree[last].container || tree[last].size != 4)
      damaged("it does not end with its checksum");
    uint32_t stored = 0;
    std::memcpy(&stored, tree.payload(last).data(), 4);
    // The file header is covered too: when the checksum chunk starts at byte 100, bytes 0 to 99
    // are summed.
    if (crc32(bytes_.data(), tree[last].at) != stored) damaged("its contents do not match their checksum");
  }

  void readRecords(const ChunkTree& tree) {
    int sceneChunk = -1;
    for (int k = tree.firstTop(); k >= 0 && sceneChunk < 0; k = tree[k].nextSibling) {
      if (tree[k].id == file::CHUNK_SCENE && tree[k].container) sceneChunk = k;
    }
    if (sceneChunk < 0) damaged("it holds no scene");
    for (int k = tree[sceneChunk].firstChild; k >= 0; k = tree[k].nextSibling) {
      // The table index this chunk gets if it is a node or an object; it holds because nodes must
      // come before objects.
      const int index = static_cast<int>(1 + nodes_.size() + objects_.size());
      switch (tree[k].id) {
        case file::CHUNK_SCENE_INFO: {
          Payload in(tree, k);
          const uint32_t fps = in.u32();
          in.expectEnd();
          if (fps != file::FRAMES_PER_SECOND)
            throw SceneFileFault("runs at " + std::to_string(fps) + " frames per second, but this program runs at " +
                                 std::to_string(file::FRAMES_PER_SECOND));
          break;
        }
        case file::CHUNK_IMPORT_RECORD:
          importRecord_ = loadImportRecord(tree, k);
          break;
        case file::CHUNK_NODE:
          // A node after an object would shift the objects' indices, and references by index would
          // then lead to the wrong entries.
          if (!objects_.empty())
            damaged("node " + std::to_string(index) + " in " + tree.where(k) + " follows the objects");
          nodes_.push_back(readNode(tree, k, index));
          break;
        case file::CHUNK_OBJECT:
          objects_.push_back(readObject(tree, k, index));
          break;
        // Chunks with other ids are passed over and do not stop the load.
        default:
          break;
      }
    }
  }

  // Saving writes only what the nodes reach; an object nothing reaches would
  // belong to nobody after the load.
  void checkReachable() const {
    const int size = static_cast<int>(1 + nodes_.size() + objects_.size());
    std::vector<bool> reached(size, false);
    std::vector<int> todo;
    // The search starts from the nodes, and an entry is marked when it is queued, so objects that
    // refer to each other in a ring cannot keep it running. If node 1 refers to 2, and 2 to 3,
    // object 4 is left unmarked and the load fails.
    for (int i = 1; i <= nodeCount(); ++i) {
      reached[i] = true;
      todo.push_back(i);
    }
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      for (int32_t r : i <= nodeCount() ? nodes_[i - 1].refs : objects_[i - 1 - nodeCount()].refs) {
        // Entry 0, the root, is no record of the file.
        if (r < 1 || r >= size || reached[r]) continue;
        reached[r] = true;
        todo.push_back(r);
      }
    }
    for (int i = nodeCount() + 1; i < size; ++i) {
      if (!reached[i]) damaged(objectName(i) + " is used by no node");
    }
  }

  std::string nodeName(int index) const { return nodeLabel(index, nodes_[index - 1].name); }
  std::string objectName(int index) const {
    std::string name;
    if (table_[index]) table_[index]->GetClassName(name);
    return "object " + std::to_string(index) + (name.empty() ? "" : " (" + name + ")");
  }
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  // False for -1, the root, nodes and indices past the table, so raw indices from the file may be
  // passed in. The table must have its full size by then.
  bool isObject(int32_t index) const { return index > nodeCount() && index < static_cast<int>(table_.size()); }

  // The node each object belongs to, for messages about its numbers: a node's
  // own object and its space warps first, then what those refer to, in file
  // order. Bone references lead to other nodes, never through them.
  void findHolders() {
    holders_.assign(table_.size(), 0);
    std::vector<int> todo;
    // The first node to claim an object keeps it. A holder of 0 also marks an object as not yet
    // visited, which ends the search when references form a ring.
    const auto hold = [&](int32_t object, int node) {
      if (!isObject(object) || holders_[object]) return;
      holders_[object] = node;
      todo.push_back(object);
    };
    // Own objects are claimed before any space warp: if object 3 is a warp of node 1 and the own
    // object of node 2, it counts as node 2's.
    for (int i = 1; i <= nodeCount(); ++i) {
      if (!nodes_[i - 1].refs.empty()) hold(nodes_[i - 1].refs[0], i);
    }
    for (int i = 1; i <= nodeCount(); ++i) {
      for (size_t slot = 1; slot < nodes_[i - 1].refs.size(); ++slot) hold(nodes_[i - 1].refs[slot], i);
    }
    for (size_t next = 0; next < todo.size(); ++next) {
      const int object = todo[next];
      for (int32_t r : objects_[object - 1 - nodeCount()].refs) hold(r, holders_[object]);
    }
  }
  // "node 2 ('Arm')" for an object that node holds, else the object itself.
  std::string holderName(int index) const {
    return holders_[index] ? nodeName(holders_[index]) : "object " + std::to_string(index);
  }

  // A parameter block stores bare values; the objects that refer to it name
  // them, so its numbers are checked once the references are made.
  void checkParameters() const {
    for (int index = nodeCount() + 1; index < static_cast<int>(table_.size()); ++index) {
      auto* pb = dynamic_cast<IParamBlock*>(table_[index]);
      if (!pb) continue;
      if (const std::string p = paramNumberProblem(*pb); !p.empty()) damaged(holderName(index) + ": " + p);
    }
  }

  void makeNodes() {
    scene_->reserveNodes(nodes_.size());
    for (int i = 1; i <= nodeCount(); ++i) {
      const NodeRecord& r = nodes_[i - 1];
      Node* n = scene_->createUnplacedNode(r.name);
      if (!n) damaged(nodeName(i) + " has the name of another node");
      n->setController(r.controller);
      n->setObjectOffset(r.offset);
      // The bits are independent: flags of 5 make the node hidden and selected, but not frozen.
      n->Hide((r.flags & file::NODE_HIDDEN) != 0);
      n->setFrozen((r.flags & file::NODE_FROZEN) != 0);
      n->setSelected((r.flags & file::NODE_SELECTED) != 0);
      table_[i] = n;
    }
  }

  void keep(ReferenceTarget* t) { keepers_.push_back(std::make_unique<Keeper>(t)); }

  void makeObjects(const ChunkTree& tree) {
    for (size_t o = 0; o < objects_.size(); ++o) {
      const ObjectRecord& r = objects_[o];
      const int index = 1 + nodeCount() + static_cast<int>(o);
      const std::string classText =
          "class (" + hex(r.classID.PartA()) + ", " + hex(r.classID.PartB()) + ") of super class " + hex(r.superClass);
      // Null here means no host class, and the plug-ins are asked. The stored references are made
      // only later, so an object's Load cannot count on finding their targets in place.
      if (ReferenceTarget* host = loadHostObject(r.superClass, r.classID, tree, r.data, holderName(index))) {
        table_[index] = host;
        keep(host);
      } else {
        ClassDesc* desc = classes_.findClass(r.superClass, r.classID);
        if (!desc) throw SceneFileFault("needs the " + classText + ", which no loaded plug-in offers");
        auto* made = static_cast<Animatable*>(desc->Create(true));
        auto* t = dynamic_cast<ReferenceTarget*>(made);
        if (!t) {
          // No keeper holds this one yet, so it is destroyed here.
          if (made) made->DeleteThis();
          throw SceneFileFault("needs an object of the " + classText + ", which its plug-in failed to make");
        }
        table_[index] = t;
        // Kept before the checks that follow, so that a throw from any of them lets the destructor
        // delete it.
        keep(t);
        if (t->SuperClassID() != r.superClass || !(t->ClassID() == r.classID))
          throw SceneFileFault("needs an object of the " + classText + ", but its plug-in made one of another class");
        ChunkLoad in(tree, r.data);
        const IOResult loaded = t->Load(&in);
        // A refusal counts even when Load returned IO_OK, so it is looked at before the result.
        if (!in.refusal().empty()) damaged(holderName(index) + ": " + in.refusal());
        if (loaded != IO_OK)
          damaged(objectName(index) + " could not read its data: " +
                  (in.fault().empty() ? std::string("it reported a failure") : in.fault()));
      }
      if (r.hasModifierBase) {
        if (auto* mod = dynamic_cast<Modifier*>(table_[index])) {
          // Flags set while the modifier was made are cleared first, so that only the stored ones
          // remain.
          mod->ClearFlag(0xFFFFFFFFu);
          mod->SetFlag(r.modifierFlags);
          mod->SetName(r.modifierName);
        }
      }
    }
  }

  // Parents are set in depth-first order, children by their stored place, so
  // every parent lists its children as they were saved. The nodes were made
  // outside the hierarchy, so each joins the end of its parent's list once.
  void arrangeHierarchy() {
    const int n = nodeCount();
    // children[0] holds what hangs directly under the root, so a parent of 0 is valid and -1 is
    // not.
    std::vector<std::vector<int>> children(n + 1);
    for (int i = 1; i <= n; ++i) {
      const int32_t p = nodes_[i - 1].parent;
      if (p < 0 || p > n || p == i)
        damaged(nodeName(i) + " names entry " + std::to_string(p) + " as its parent, which is no other node");
      children[p].push_back(i);
    }
    for (auto& list : children) {
      // Stable, so children with equal places keep their file order.
      std::stable_sort(list.begin(), list.end(),
                       [&](int a, int b) { return nodes_[a - 1].place < nodes_[b - 1].place; });
    }
    std::vector<int> order;
    order.reserve(n);
    // A depth-first walk with its own stack of (node, next child), so a long chain of nodes does
    // not deepen the call stack. With 1 and 3 under the root and 2 under 1, the order is 1, 2, 3.
    std::vector<std::pair<int, size_t>> stack{{0, 0}};
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      if (next == children[node].size()) {
        stack.pop_back();
        continue;
      }
      // The child is copied and next advanced before push_back, which may move the stack's storage
      // and leave both references dangling.
      const int child = children[node][next++];
      order.push_back(child);
      stack.push_back({child, 0});
    }
    // Each node has exactly one parent, so one that the walk from the root misses lies on a cycle
    // or below one. If nodes 1 and 2 name each other, order stays empty and node 1 is reported.
    if (static_cast<int>(order.size()) != n) {
      std::vector<bool> reached(n + 1, false);
      for (int i : order) reached[i] = true;
      for (int i = 1; i <= n; ++i) {
        if (!reached[i]) damaged("the parents of " + nodeName(i) + " form a cycle");
      }
    }
    // Parents come before their children in order, so a parent is already in place when a child
    // joins it.
    for (int i : order) {
      Node* node = static_cast<Node*>(table_[i]);
      if (!scene_->reparent(node, static_cast<Node*>(table_[nodes_[i - 1].parent])))
        damaged(nodeName(i) + " cannot be placed under its parent");
    }
  }

  ReferenceTarget* target(int maker, size_t slot, int32_t idx, const std::string& makerName) const {
    const int size = static_cast<int>(table_.size());
    // A table of 6 takes -1 to 5. An entry of -1 gives null, and the caller decides whether an
    // empty slot is allowed.
    if (idx < -1 || idx >= size)
      damaged("reference " + std::to_string(slot) + " of " + makerName + " names entry " + std::to_string(idx) +
              " of a table of " + std::to_string(size));
    if (idx == maker) damaged("reference " + std::to_string(slot) + " of " + makerName + " names the maker itself");
    return idx < 0 ? nullptr : table_[idx];
  }

  void makeNodeReferences(int i) {
    Node* node = static_cast<Node*>(table_[i]);
    const std::vector<int32_t>& refs = nodes_[i - 1].refs;
    const std::string name = nodeName(i);
    for (size_t slot = 0; slot < refs.size(); ++slot) {
      ReferenceTarget* t = target(i, slot, refs[slot], name);
      // Slot 0 is the node's object and may be empty; the later slots are its space warps and may
      // not.
      if (slot == 0) {
        if (!t) continue;
        auto* obj = dynamic_cast<Object*>(t);
        if (!obj || dynamic_cast<INode*>(t))
          damaged(name + " holds entry " + std::to_string(refs[slot]) + ", which is no object, as its object");
        node->setObjectRef(obj);
        continue;
      }
      if (!t) damaged(name + " has an empty space-warp slot");
      auto* mod = dynamic_cast<Modifier*>(t);
      if (!mod)
        damaged(name + " holds entry " + std::to_string(refs[slot]) + ", which is no modifier, as a space warp");
      if (!node->addWarp(mod)) damaged(name + " holds the modifier " + std::to_string(refs[slot]) + " twice");
    }
  }

  void makeObjectReferences(int index) {
    ReferenceTarget* maker = table_[index];
    const std::vector<int32_t>& refs = objects_[index - 1 - nodeCount()].refs;
    const std::string name = objectName(index);
    for (size_t slot = 0; slot < refs.size(); ++slot) {
      ReferenceTarget* t = target(index, slot, refs[slot], name);
      // An empty entry is skipped before the count is checked, and nothing is done to that slot of
      // the object.
      if (!t) continue;
      const int i = static_cast<int>(slot);
      if (i >= maker->NumRefs())
        damaged(name + " stores " + std::to_string(refs.size()) + " references but takes only " +
                std::to_string(maker->NumRefs()));
      // Success alone is not enough: the slot is read back, so an object that holds something else
      // there is caught.
      if (maker->MakeRefByID(FOREVER, i, t) != REF_SUCCEED || maker->GetReference(i) != t)
        damaged(name + " does not take entry " + std::to_string(refs[slot]) + " as its reference " + std::to_string(i));
    }
  }

  void makeReferences() {
    for (int i = 1; i < static_cast<int>(table_.size()); ++i) {
      if (i <= nodeCount())
        makeNodeReferences(i);
      else
        makeObjectReferences(i);
    }
  }

  std::span<const uint8_t> bytes_;
  const ClassDirectory& classes_;
  std::vector<NodeRecord> nodes_;
  std::vector<ObjectRecord> objects_;
  std::optional<ImportRecord> importRecord_;
  std::unique_ptr<Scene> scene_;
  // Plain pointers that own nothing: scene_ has the nodes, and keepers_ holds the objects until
  // references from the scene take over.
  std::vector<ReferenceTarget*> table_;
  std::vector<int> holders_;  // per entry: the node an object belongs to, 0 none
  std::vector<std::unique_ptr<Keeper>> keepers_;
};

}  // namespace

SceneLoad decodeScene(std::span<const uint8_t> bytes, const std::string& name, const ClassDirectory& classes) {
  const std::string prefix = "scene file " + quote(name) + " ";
  // The decoder is destroyed as an exception leaves this block, so a failed scene is gone before
  // the message is built. bad_alloc is caught ahead of std::exception, its base, which would
  // otherwise take it.
  try {
    SceneDecoder decoder(bytes, classes);
    return decoder.decode();
  } catch (const SceneFileFault& f) {
    return Failure{prefix + oneLine(f.what())};
  } catch (const std::bad_alloc&) {
    return Failure{prefix + "needs more memory than there is to load"};
  } catch (const std::exception& e) {
    return Failure{prefix + "could not be loaded: " + oneLine(e.what())};
  }
}

SceneLoad loadScene(const std::string& path, const ClassDirectory& classes) {
  const Result<std::string> bytes = readRegularFile(path, file::MAX_FILE_SIZE, "a scene file");
  if (!bytes) return Failure{"scene file " + quote(path) + " " + bytes.error()};
  // The bytes stay owned by this function; the decoder only looks at them through the span, until
  // decodeScene returns.
  return decodeScene(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path, classes);
}

}  // namespace scene
