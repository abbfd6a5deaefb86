/*
 * Converts the skeleton object between its JSON description and a live plug-in object. Reading
 * turns the fields into checked plain values first, then creates the object, hands it to the node,
 * feeds it a record built in memory, and sets its parameters and last its bone references. Writing
 * lets the object save itself into memory and parses that record for the bound node and the
 * influence table, while parameters and bones are asked of the object directly. Both directions
 * share the chunk ids, the field widths and the order of the parameter enum, so a change to one of
 * these affects both.
 */
#include "scene/files/scene_json_skeleton.h"

#include <cstring>
#include <optional>
#include <vector>

#include "host/paramblock.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json_fields.h"
#include "scene/files/scenefile_format.h"
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_writer.h"

namespace scene::json_form {
namespace {

// The record the skeleton object reads and writes of itself: its reference
// count, the bound node's name and its influence table, each in a chunk of
// its own.
constexpr uint16_t CHUNK_REFERENCE_COUNT = 10056;
constexpr uint16_t CHUNK_BOUND_NODE = 10050;
constexpr uint16_t CHUNK_INFLUENCE = 10054;
// The width of the field with its terminator, so the longest name that storedName lets through is
// 511 bytes.
constexpr size_t BOUND_NODE_BYTES = 512;
// An influence entry: the name in 256 bytes, f32 falloff, f32 strength, i32
// selected, u32 vertex count, then one exclusion bit per vertex.
constexpr size_t ENTRY_NAME_BYTES = 256;
// Counted with the name and the bits when a table is measured: an entry of 100 vertices takes 256
// + 16 + 13 = 285 bytes.
constexpr size_t ENTRY_HEADER_BYTES = 16;
// The object's bone table has this many slots.
constexpr size_t MAX_BONES = 4096;

// Its parameter block: the seven parameters in this order. The master frame
// is a time in ticks, the falloff in percent.
enum Param { OFF, MASTER_FRAME, MIN_WIDTH, FALLOFF_FLAG, FALLOFF, STRENGTH_FLAG, STRENGTH, PARAM_COUNT };

// One table row between parsing and writing. The bits must be exactly exclusionBytes(vertexCount)
// long, because the record stores no length for them and a reader works it out from vertexCount.
struct Entry {
  std::string name;
  float falloff = 1.0f;
  float strength = 1.0f;
  int32_t selected = 0;
  uint32_t vertexCount = 0;
  // Vertex v is bit v & 7 of byte v >> 3, lowest bit first; a set bit excludes the vertex.
  std::vector<uint8_t> bits;
};

// An empty optional means that the description did not give the field; setParams then leaves the
// object's own value alone instead of overwriting it.
struct Params {
  std::optional<int32_t> off, falloffFlag, strengthFlag;
  std::optional<TimeValue> masterFrame;
  std::optional<float> minWidth, falloff, strength;
};

// Rounds up to whole bytes: 0 vertices need 0 bytes, 8 need 1 and 9 need 2. Widening before the
// addition keeps a count near the top of uint32_t from wrapping where size_t is 64 bits.
size_t exclusionBytes(uint32_t n) { return (size_t(n) + 7) / 8; }

// A name the object stores in a fixed field: shorter than the field, so its
// terminator fits, and free of zero bytes, which would end it early.
std::string storedName(const json& v, const std::string& path, size_t field) {
  std::string name = text(v, path);
  if (name.size() >= field)
    fault(quote(path) + " is " + std::to_string(name.size()) + " bytes long; the skeleton object holds at most " +
          std::to_string(field - 1));
  if (name.find('\0') != std::string::npos) fault(quote(path) + " holds a zero character");
  return name;
}

Params readParams(const json& v, const std::string& path) {
  const Fields f(v, path, {"off", "masterFrame", "minWidth", "falloffFlag", "falloff", "strengthFlag", "strength"});
  Params p;
  if (const json* x = f.find("off")) p.off = flagInteger(*x, f.path("off"));
  // The description counts in frames and the object in ticks; frameValue makes the opposite step
  // in skeletonValue.
  if (const json* x = f.find("masterFrame")) p.masterFrame = frameTicks(*x, f.path("masterFrame"));
  if (const json* x = f.find("minWidth")) p.minWidth = real(*x, f.path("minWidth"));
  if (const json* x = f.find("falloffFlag")) p.falloffFlag = flagInteger(*x, f.path("falloffFlag"));
  if (const json* x = f.find("falloff")) p.falloff = real(*x, f.path("falloff"));
  if (const json* x = f.find("strengthFlag")) p.strengthFlag = flagInteger(*x, f.path("strengthFlag"));
  if (const json* x = f.find("strength")) p.strength = real(*x, f.path("strength"));
  return p;
}

// The result has one slot per list element in the same order, because the position decides the
// reference number: element i becomes reference i + 1 of the object.
std::vector<Node*> readBones(const json& v, const std::string& path, Scene& scene) {
  const json& list = arrayOf(v, path);
  if (list.size() > MAX_BONES)
    fault(quote(path) + " names " + std::to_string(list.size()) + " bones; the skeleton object holds at most " +
          std::to_string(MAX_BONES));
  std::vector<Node*> bones;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = element(path, i);
    // A null keeps its slot, so later bones keep their numbers: in a list of A, null, B the bone B
    // stays at index 2 and becomes reference 3.
    if (list[i].is_null()) {
      bones.push_back(nullptr);
      continue;
    }
    const std::string name = text(list[i], at);
    Node* bone = scene.findNode(name);
    if (!bone) fault(quote(at) + " names the bone " + quote(name) + ", which is no node of the scene");
    // skeletonValue refuses the root as a bone too, so both directions accept the same bones.
    if (bone == scene.root()) fault(quote(at) + " names the scene root, which cannot be a bone");
    bones.push_back(bone);
  }
  return bones;
}

std::vector<Entry> readInfluence(const json& v, const std::string& path) {
  const json& list = arrayOf(v, path);
  // The record stores the number of entries as an i32.
  if (list.size() > size_t(INT32_MAX)) fault(quote(path) + " holds more entries than an influence table can");
  std::vector<Entry> entries;
  uint64_t bytes = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = element(path, i);
    const Fields f(list[i], at, {"bone", "falloff", "strength", "selected", "vertexCount", "excluded"});
    Entry e;
    e.name = storedName(f.get("bone"), f.path("bone"), ENTRY_NAME_BYTES);
    if (const json* x = f.find("falloff")) e.falloff = real(*x, f.path("falloff"));
    if (const json* x = f.find("strength")) e.strength = real(*x, f.path("strength"));
    if (const json* x = f.find("selected")) e.selected = flagInteger(*x, f.path("selected"));
    if (const json* x = f.find("vertexCount"))
      e.vertexCount = static_cast<uint32_t>(whole(*x, f.path("vertexCount"), 0, MAX_INFLUENCE_VERTICES));
    // The running total is checked before the bits are allocated, since a few characters of text
    // can ask for a lot of memory: a vertexCount of 100000000 alone means 12500000 bytes.
    bytes += ENTRY_NAME_BYTES + ENTRY_HEADER_BYTES + exclusionBytes(e.vertexCount);
    if (bytes > file::MAX_FILE_SIZE)
      fault(quote(path) + " needs more than " + std::to_string(file::MAX_FILE_SIZE) +
            " bytes, more than a skeleton object may hold");
    e.bits.assign(exclusionBytes(e.vertexCount), 0);
    if (const json* x = f.find("excluded")) {
      const std::string excluded = f.path("excluded");
      arrayOf(*x, excluded);
      for (size_t k = 0; k < x->size(); ++k) {
        // The upper bound is left wide here so that an index too high for this entry gets the
        // message below, which names its vertexCount. When vertexCount was left out it is 0, and
        // every index faults.
        const int64_t vertex = whole((*x)[k], element(excluded, k), 0, INT64_MAX);
        if (vertex >= int64_t(e.vertexCount))
          fault(quote(element(excluded, k)) + " is " + std::to_string(vertex) + ", not below the entry's vertexCount " +
                std::to_string(e.vertexCount));
        // Vertex 10 sets bit 2 of byte 1. A vertex listed twice sets the same bit again, so
        // duplicates collapse into one.
        e.bits[vertex >> 3] |= uint8_t(1u << (vertex & 7));
      }
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

// The record as the object writes it into a scene file, inside a data chunk.
std::vector<uint8_t> record(size_t bones, const std::string& boundNode, const std::vector<Entry>& entries) {
  ChunkWriter out;
  out.BeginChunk(file::CHUNK_OBJECT_DATA);
  out.BeginChunk(CHUNK_REFERENCE_COUNT);
  // Bones are references 1 to N and reference 0 is not one of them, so two bones give a count of
  // 3. readSkeleton compares NumRefs with the same sum after loading.
  out.i32(static_cast<int32_t>(bones + 1));
  out.EndChunk();
  std::string name = boundNode;
  // Fills the field with zeros to its full width. storedName has kept the name shorter than the
  // field, so this never cuts it and at least one zero follows it.
  name.resize(BOUND_NODE_BYTES, '\0');
  out.BeginChunk(CHUNK_BOUND_NODE);
  out.bytes(name);
  out.EndChunk();
  out.BeginChunk(CHUNK_INFLUENCE);
  out.i32(static_cast<int32_t>(entries.size()));
  for (const Entry& e : entries) {
    std::string entryName = e.name;
    entryName.resize(ENTRY_NAME_BYTES, '\0');
    out.bytes(entryName);
    out.f32(e.falloff);
    out.f32(e.strength);
    out.i32(e.selected);
    out.u32(e.vertexCount);
    // The next entry begins right after the last of these bytes, without padding; influenceValue
    // steps through the table on the same assumption.
    out.Write(e.bits.data(), static_cast<ULONG>(e.bits.size()), nullptr);
  }
  out.EndChunk();
  out.EndChunk();
  return out.data();
}

// The block is expected as sub-animation 0. The count is checked here so that callers can use each
// Param index; a block with more parameters passes, and the extra ones are left alone.
IParamBlock* paramBlockOf(Object* obj, const std::string& path) {
  auto* pb = dynamic_cast<IParamBlock*>(obj->SubAnim(0));
  if (!pb || pb->NumParams() < PARAM_COUNT)
    fault(quote(path) + ": the skeleton object made by its plug-in has no parameter block of " +
          std::to_string(PARAM_COUNT) + " parameters");
  return pb;
}

void setParams(IParamBlock* pb, const Params& p) {
  if (p.off) pb->SetValue(OFF, 0, *p.off);
  if (p.masterFrame) pb->SetValue(MASTER_FRAME, 0, *p.masterFrame);
  if (p.minWidth) pb->SetValue(MIN_WIDTH, 0, *p.minWidth);
  if (p.falloffFlag) pb->SetValue(FALLOFF_FLAG, 0, *p.falloffFlag);
  if (p.falloff) pb->SetValue(FALLOFF, 0, *p.falloff);
  if (p.strengthFlag) pb->SetValue(STRENGTH_FLAG, 0, *p.strengthFlag);
  if (p.strength) pb->SetValue(STRENGTH, 0, *p.strength);
}

// Reads a chunk payload front to back; running short means the object wrote
// a record that is not the one described above.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Copies the bytes instead of casting the pointer, because a value may start at an address not
  // aligned for T. T must be a plain type whose size and byte order match the record.
  template <class T>
  T take() {
    T v;
    std::memcpy(&v, need(sizeof v), sizeof v);
    return v;
  }
  // The result points into the payload and copies nothing, so it must not outlive it.
  std::span<const uint8_t> span(size_t n) { return {need(n), n}; }

 private:
  const uint8_t* need(size_t n) {
    // Compares n with what is left rather than adding it to pos_, so a huge n cannot wrap around.
    // pos_ never passes the end, which keeps the subtraction from going below zero.
    if (bytes_.size() - pos_ < n) fault("the skeleton object wrote an influence table that ends too soon");
    pos_ += n;
    return bytes_.data() + pos_ - n;
  }
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// The search for the terminator stops at the end of the field, so a name that fills it completely
// is returned whole.
std::string nameIn(std::span<const uint8_t> bytes) {
  const auto* p = reinterpret_cast<const char*>(bytes.data());
  return std::string(p, strnlen(p, bytes.size()));
}

json influenceValue(std::span<const uint8_t> payload, const std::string& path) {
  Cursor in(payload);
  const int32_t count = in.take<int32_t>();
  json entries = json::array();
  // A count of zero or less gives an empty list; one larger than the payload holds ends in the
  // Cursor's fault.
  for (int32_t i = 0; i < count; ++i) {
    const std::string name = nameIn(in.span(ENTRY_NAME_BYTES));
    const float falloff = in.take<float>();
    const float strength = in.take<float>();
    const int32_t selected = in.take<int32_t>();
    const uint32_t vertexCount = in.take<uint32_t>();
    const auto bits = in.span(exclusionBytes(vertexCount));
    json excluded = json::array();
    for (size_t b = 0; b < bits.size(); ++b) {
      // The test of the whole byte in the loop condition skips the eight bit tests when no vertex
      // in it is excluded.
      for (unsigned k = 0; bits[b] != 0 && k < 8; ++k) {
        const uint64_t v = b * 8 + k;
        // The last byte can have spare bits. With a vertexCount of 10, bits 2 to 7 of byte 1 stand
        // for no vertex and are dropped even if set; listed, they would make readInfluence fault.
        if (v < vertexCount && ((bits[b] >> k) & 1)) excluded.push_back(v);
      }
    }
    const std::string at = element(path, entries.size());
    entries.push_back({{"bone", textValue(name, member(at, "bone"))},
                       {"falloff", realValue(falloff, member(at, "falloff"))},
                       {"strength", realValue(strength, member(at, "strength"))},
                       {"selected", selected},
                       {"vertexCount", vertexCount},
                       {"excluded", std::move(excluded)}});
  }
  return entries;
}

}  // namespace

// Null gives false, and callers rely on it: they pass in the result of a dynamic_cast without
// testing it first.
bool isSkeleton(Object* obj) {
  return obj && obj->SuperClassID() == SKELETON_SUPER_CLASS_ID && obj->ClassID() == SKELETON_CLASS_ID;
}

void readSkeleton(const json& v, const std::string& path, Node& node, Scene& scene, const ClassDirectory& classes) {
  // Everything the description supplies is read before the object is created, so a fault in these
  // fields leaves the node unchanged and nothing to release.
  const Fields f(v, path, {"type", "params", "bones", "boundNode", "influence"});
  const Params params = f.find("params") ? readParams(f.get("params"), f.path("params")) : Params{};
  const std::vector<Node*> bones =
      f.find("bones") ? readBones(f.get("bones"), f.path("bones"), scene) : std::vector<Node*>{};
  const std::string boundNode =
      f.find("boundNode") ? storedName(f.get("boundNode"), f.path("boundNode"), BOUND_NODE_BYTES) : "";
  const std::vector<Entry> entries =
      f.find("influence") ? readInfluence(f.get("influence"), f.path("influence")) : std::vector<Entry>{};

  const std::string type = quote(f.path("type"));
  ClassDesc* desc = classes.findClass(SKELETON_SUPER_CLASS_ID, SKELETON_CLASS_ID);
  if (!desc) fault(type + " is 'skelvane', but no loaded plug-in offers the skeleton object");
  // Kept as an Animatable as well as an Object, so that something which turns out to be no Object
  // can still be deleted.
  auto* made = static_cast<Animatable*>(desc->Create(true));
  auto* obj = dynamic_cast<Object*>(made);
  if (!isSkeleton(obj)) {
    // Deletes through made because obj is null when the cast failed. The node does not own the
    // object yet, so it has to be released here before the fault.
    if (made) made->DeleteThis();
    fault(type + " is 'skelvane', but its plug-in did not make a skeleton object");
  }
  // From here the node owns the object, so a fault leaves nothing behind.
  node.setObjectRef(obj);

  const std::vector<uint8_t> bytes = record(bones.size(), boundNode, entries);
  const ChunkTree tree(bytes, 0);
  ChunkLoad load(tree, 0);
  if (obj->Load(&load) != IO_OK)
    fault(quote(path) + ": the skeleton object did not take its data" +
          (load.fault().empty() ? std::string() : ": " + load.fault()));
  // Parameters are set after Load, so that a value from the description replaces whatever loading
  // left there.
  setParams(paramBlockOf(obj, path), params);
  // Bones are set by number below, so the object must have exactly one reference for each slot,
  // empty ones included, besides reference 0.
  if (obj->NumRefs() != static_cast<int>(bones.size()) + 1)
    fault(quote(f.path("bones")) + ": the skeleton object did not take its " + std::to_string(bones.size()) + " bones");
  for (size_t i = 0; i < bones.size(); ++i) {
    if (!bones[i]) continue;
    const int ref = static_cast<int>(i) + 1;
    // The reference is read back as well as the result code tested, so an object that reports
    // success but keeps another target is noticed.
    if (obj->MakeRefByID(FOREVER, ref, bones[i]) != REF_SUCCEED || obj->GetReference(ref) != bones[i])
      fault(quote(element(f.path("bones"), i)) + ": the skeleton object did not take the bone " +
            quote(bones[i]->GetName()));
  }
}

json skeletonValue(Object* obj, Scene& scene, const std::string& path) {
  ChunkWriter out;
  out.BeginChunk(file::CHUNK_OBJECT_DATA);
  // The object saves inside the chunk opened above, at depth 1. If the depth is 1 again after
  // Save, the object has ended as many chunks as it began.
  out.setFloor(1);
  const IOResult saved = obj->Save(&out);
  const bool closed = out.depth() == 1;
  out.setFloor(0);
  // At any other depth this call would not end the outer chunk, so it is skipped and the fault
  // below is raised instead.
  if (closed) out.EndChunk();
  if (saved != IO_OK || !closed || !out.fault().empty())
    fault("the skeleton object could not write its data" + (out.fault().empty() ? std::string() : ": " + out.fault()));

  // Optional so that it can be built inside the try block and still be used after it.
  std::optional<ChunkTree> tree;
  try {
    tree.emplace(out.data(), 0);
  } catch (const SceneFileFault& f) {
    fault(std::string("the skeleton object wrote a record that ") + f.what());
  }
  // A negative index means that the record has no such chunk; the description then gets an empty
  // name or an empty list, not a fault.
  const int bound = tree->child(0, CHUNK_BOUND_NODE);
  const int influence = tree->child(0, CHUNK_INFLUENCE);

  IParamBlock* pb = paramBlockOf(obj, path);
  const std::string at = member(path, "params");
  // All seven are written whatever their values, so reading the description back does not depend
  // on the defaults of a new object.
  json params = {{"off", flagValue(pb->GetInt(OFF))},
                 {"masterFrame", frameValue(pb->GetInt(MASTER_FRAME))},
                 {"minWidth", realValue(pb->GetFloat(MIN_WIDTH), member(at, "minWidth"))},
                 {"falloffFlag", flagValue(pb->GetInt(FALLOFF_FLAG))},
                 {"falloff", realValue(pb->GetFloat(FALLOFF), member(at, "falloff"))},
                 {"strengthFlag", flagValue(pb->GetInt(STRENGTH_FLAG))},
                 {"strength", realValue(pb->GetFloat(STRENGTH), member(at, "strength"))}};

  json bones = json::array();
  // Starts at 1 because reference 0 is not a bone; reference i is described as element i - 1.
  for (int i = 1; i < obj->NumRefs(); ++i) {
    ReferenceTarget* t = obj->GetReference(i);
    auto* bone = dynamic_cast<Node*>(t);
    // An empty reference passes and is written as null, which readBones turns back into an empty
    // slot. Any other target must be a node that readBones would accept by name.
    if (t && (!bone || !scene.contains(bone) || bone == scene.root()))
      fault(quote(element(member(path, "bones"), i - 1)) + ": the bone is no node of the scene");
    bones.push_back(bone ? textValue(bone->GetName(), element(member(path, "bones"), i - 1)) : json(nullptr));
  }
  return {
      {"type", "skelvane"},
      {"params", std::move(params)},
      {"bones", std::move(bones)},
      {"boundNode", textValue(bound >= 0 ? nameIn(tree->payload(bound)) : std::string(), member(path, "boundNode"))},
      {"influence", influence >= 0 && !(*tree)[influence].container
                        ? influenceValue(tree->payload(influence), member(path, "influence"))
                        : json::array()}};
}

}  // namespace scene::json_form
