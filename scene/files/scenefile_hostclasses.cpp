/*
 * Turns objects of the host's own classes into chunks and back. The class id picks the branch on
 * both sides: saving also confirms by dynamic_cast that the object really has that type, and
 * loading checks a record before an object is handed out. The number checks for boxes, cylinders
 * and meshes are shared by hostNumberProblem, which looks at live objects, and by loadHostObject,
 * which looks at what it has read. loadHostObject does not check the numbers of a parameter block;
 * its caller has to do that.
 */
#include "scene/files/scenefile_hostclasses.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "host/paramblock.h"
#include "scene/files/mesh_attributes.h"
#include "scene/files/scenefile_format.h"
#include "scene/files/scenefile_mesh.h"
#include "scene/files/scenefile_numbers.h"
#include "scene/files/skin_check.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"

namespace scene {
namespace {

constexpr Class_ID PARAM_BLOCK_CLASS_ID(0x2000, 0);
// A u32 type and a 4-byte value, so three parameters take 24 bytes.
constexpr uint64_t PARAM_SIZE = 8;

// A segment count beyond this builds a mesh out of all proportion; a record
// that holds one is damaged.
void checkSegments(const ChunkTree& tree, int chunk, std::initializer_list<int32_t> counts) {
  // The limit itself passes: 1000 segments load, 1001 do not. The message names the chunk, while
  // checkNumbers names the holder.
  for (int32_t n : counts) {
    if (n > MAX_PRIMITIVE_SEGMENTS)
      damaged(tree.where(chunk) + " asks for " + std::to_string(n) + " segments, more than " +
              std::to_string(MAX_PRIMITIVE_SEGMENTS));
  }
}

// The chunk of that id inside the record, or damage.
int recordChunk(const ChunkTree& tree, int data, uint16_t id, const char* what) {
  const int c = tree.child(data, id);
  // A missing chunk shows as a negative index; callers may use the returned index without testing
  // it.
  if (c < 0) damaged("the record in " + tree.where(data) + " has no " + what);
  return c;
}

std::string boxNumberProblem(float length, float width, float height) {
  return fieldsNumberProblem({{"length", length}, {"width", width}, {"height", height}}, "its box");
}

std::string cylinderNumberProblem(float radius, float height) {
  return fieldsNumberProblem({{"radius", radius}, {"height", height}}, "its cylinder");
}

void checkNumbers(const std::string& holder, const std::string& problem) {
  // An empty problem means that the numbers passed; otherwise damaged throws, so code after the
  // call may count on usable numbers.
  if (!problem.empty()) damaged(holder + ": " + problem);
}

Mesh loadMeshRecord(const ChunkTree& tree, int data, const std::string& holder) {
  Mesh mesh = loadMesh(tree, data, recordChunk(tree, data, file::CHUNK_MESH, "mesh"));
  checkNumbers(holder, meshNumberProblem(mesh));
  return mesh;
}

// Parameters go out in index order without an index of their own; loadParams gives each one its
// position back as its id.
void saveParams(IParamBlock& pb, ChunkWriter& out) {
  out.BeginChunk(file::CHUNK_PARAM_BLOCK);
  out.u32(pb.Version());
  out.u32(static_cast<uint32_t>(pb.NumParams()));
  for (int i = 0; i < pb.NumParams(); ++i) {
    const ParamType type = pb.GetParameterType(i);
    out.u32(static_cast<uint32_t>(type));
    if (type == TYPE_FLOAT)
      out.f32(pb.GetFloat(i));
    else
      out.i32(pb.GetInt(i));
  }
  out.EndChunk();
}

IParamBlock* loadParams(const ChunkTree& tree, int data) {
  const int c = recordChunk(tree, data, file::CHUNK_PARAM_BLOCK, "parameter block");
  Payload in(tree, c);
  const uint32_t version = in.u32(), n = in.u32();
  // PARAM_SIZE widens the product to 64 bits, so it cannot wrap: 0x20000000 parameters ask for
  // 4294967296 bytes, where 32-bit arithmetic would give 0. The check has to stay ahead of the
  // vectors sized by n.
  in.expectRemaining(n * PARAM_SIZE, std::to_string(n) + " parameters");
  // Types and values are collected first, because the block is created from the full list of
  // types. An unknown type throws before there is a block to clean up.
  std::vector<ParamBlockDescID> desc(n);
  std::vector<int32_t> ints(n);
  std::vector<float> floats(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t type = in.u32();
    if (type != TYPE_INT && type != TYPE_FLOAT && type != TYPE_TIMEVALUE)
      damaged("parameter " + std::to_string(i) + " in " + tree.where(c) + " has the unknown type " +
              std::to_string(type));
    desc[i] = {static_cast<ParamType>(type), nullptr, false, i};
    if (type == TYPE_FLOAT)
      floats[i] = in.f32();
    else
      ints[i] = in.i32();
  }
  IParamBlock* pb = CreateParameterBlock(desc.data(), static_cast<int>(n), version);
  for (uint32_t i = 0; i < n; ++i) {
    if (desc[i].type == TYPE_FLOAT)
      pb->SetValue(static_cast<int>(i), 0, floats[i]);
    else
      pb->SetValue(static_cast<int>(i), 0, static_cast<int>(ints[i]));
  }
  return pb;
}

}  // namespace

// Both ids must fit together: the box class id under SUPERCLASS_HELPER is not a host class.
bool isHostClass(SClass_ID sc, Class_ID id) {
  if (sc == SUPERCLASS_GEOMOBJECT)
    return id == triObjectClassID || id == editableMeshClassID || id == boxObjectClassID || id == cylinderObjectClassID;
  if (sc == SUPERCLASS_HELPER) return id == boneObjectClassID || id == dummyObjectClassID;
  return sc == SUPERCLASS_PARAMBLOCK && id == PARAM_BLOCK_CLASS_ID;
}

std::string saveHostObject(ReferenceTarget* obj, ChunkWriter& out) {
  const std::string foreign = "is not of the host class its class id names";
  const std::string tooFine = "has more than " + std::to_string(MAX_PRIMITIVE_SEGMENTS) + " segments";
  const Class_ID id = obj->ClassID();
  if (id == triObjectClassID || id == editableMeshClassID) {
    auto* editable = dynamic_cast<EditableMesh*>(obj);
    // An object with the editable id must be an EditableMesh, since its skin is needed below; a
    // plain TriObject with that id leaves tri null and is refused.
    auto* tri = id == editableMeshClassID ? editable : dynamic_cast<TriObject*>(obj);
    if (!tri) return foreign;
    if (std::string problem = meshAttributeProblem(tri->mesh); !problem.empty()) return "holds a mesh that " + problem;
    saveMesh(tri->mesh, out);
    if (id == editableMeshClassID) {
      // The mesh is already in out when the skin is refused, so a caller must drop what was
      // written after a non-empty return.
      if (std::string problem = skinProblem(*editable); !problem.empty()) return "holds a mesh that " + problem;
      saveSkinJoints(editable->skinJoints, out);
      saveSkinWeights(editable->skinWeights, out);
    }
  } else if (id == boxObjectClassID) {
    auto* box = dynamic_cast<BoxObject*>(obj);
    if (!box) return foreign;
    if (std::max({box->lengthSegs(), box->widthSegs(), box->heightSegs()}) > MAX_PRIMITIVE_SEGMENTS) return tooFine;
    out.BeginChunk(file::CHUNK_BOX);
    out.f32(box->length());
    out.f32(box->width());
    out.f32(box->height());
    out.i32(box->lengthSegs());
    out.i32(box->widthSegs());
    out.i32(box->heightSegs());
    out.EndChunk();
  } else if (id == cylinderObjectClassID) {
    auto* cyl = dynamic_cast<CylinderObject*>(obj);
    if (!cyl) return foreign;
    if (std::max(cyl->heightSegs(), cyl->sides()) > MAX_PRIMITIVE_SEGMENTS) return tooFine;
    out.BeginChunk(file::CHUNK_CYLINDER);
    out.f32(cyl->radius());
    out.f32(cyl->height());
    out.i32(cyl->heightSegs());
    out.i32(cyl->sides());
    out.EndChunk();
  } else if (id == boneObjectClassID) {
    // Bones and dummies write no chunks of their own; their ids alone are enough to make them
    // again.
    if (!dynamic_cast<BoneObject*>(obj)) return foreign;
  } else if (id == dummyObjectClassID) {
    if (!dynamic_cast<DummyObject*>(obj)) return foreign;
  } else if (id == PARAM_BLOCK_CLASS_ID) {
    auto* pb = dynamic_cast<IParamBlock*>(obj);
    if (!pb) return foreign;
    saveParams(*pb, out);
  } else {
    return foreign;
  }
  return {};
}

std::string hostNumberProblem(ReferenceTarget* obj) {
  if (auto* box = dynamic_cast<BoxObject*>(obj)) return boxNumberProblem(box->length(), box->width(), box->height());
  if (auto* cyl = dynamic_cast<CylinderObject*>(obj)) return cylinderNumberProblem(cyl->radius(), cyl->height());
  // Covers editable meshes too, as EditableMesh is a kind of TriObject.
  if (auto* tri = dynamic_cast<TriObject*>(obj)) return meshNumberProblem(tri->mesh);
  if (auto* pb = dynamic_cast<IParamBlock*>(obj)) return paramNumberProblem(*pb);
  return {};
}

ReferenceTarget* loadHostObject(SClass_ID sc, Class_ID id, const ChunkTree& tree, int data, const std::string& holder) {
  // Null means only that the ids name no host class, and the caller then looks for a plug-in; a
  // bad record throws instead.
  if (!isHostClass(sc, id)) return nullptr;
  if (id == triObjectClassID) {
    Mesh mesh = loadMeshRecord(tree, data, holder);
    TriObject* tri = NewTriObject();
    tri->mesh = std::move(mesh);
    return tri;
  }
  if (id == editableMeshClassID) {
    Mesh mesh = loadMeshRecord(tree, data, holder);
    std::vector<std::string> joints = loadSkinJoints(tree, data);
    // Reading the weights and checking the skin can both throw, so the object stays in a
    // unique_ptr until it is complete.
    auto editable = std::make_unique<EditableMesh>(std::move(mesh));
    editable->skinJoints = std::move(joints);
    editable->skinWeights = loadSkinWeights(tree, data);
    if (const std::string problem = skinProblem(*editable); !problem.empty())
      damaged("the mesh in " + tree.where(data) + " " + problem);
    return editable.release();
  }
  if (id == boxObjectClassID) {
    const int c = recordChunk(tree, data, file::CHUNK_BOX, "box parameters");
    Payload in(tree, c);
    // Separate initializers run from left to right, so the reads follow the order saveHostObject
    // wrote; as constructor arguments their order would be unspecified.
    const float length = in.f32(), width = in.f32(), height = in.f32();
    const int32_t ls = in.i32(), ws = in.i32(), hs = in.i32();
    in.expectEnd();
    checkSegments(tree, c, {ls, ws, hs});
    checkNumbers(holder, boxNumberProblem(length, width, height));
    return new BoxObject(length, width, height, ls, ws, hs);
  }
  if (id == cylinderObjectClassID) {
    const int c = recordChunk(tree, data, file::CHUNK_CYLINDER, "cylinder parameters");
    Payload in(tree, c);
    const float radius = in.f32(), height = in.f32();
    const int32_t hs = in.i32(), sides = in.i32();
    in.expectEnd();
    checkSegments(tree, c, {hs, sides});
    checkNumbers(holder, cylinderNumberProblem(radius, height));
    return new CylinderObject(radius, height, hs, sides);
  }
  if (id == boneObjectClassID) return new BoneObject;
  if (id == dummyObjectClassID) return new DummyObject;
  // Only the parameter block is left: isHostClass let no other pair through.
  return loadParams(tree, data);
}

}  // namespace scene
