/*
 * Turns the "object" of a node into a host object and back. readHostObject picks a reader by type
 * name, and hostObjectValue picks a writer by the object's class. A mesh comes either from lists
 * in the description or from a model file whose meshes are merged into one; in both cases it
 * becomes an EditableMesh and is written back as inline lists, without the file's name. Box and
 * cylinder take omitted values from a default-made object. Faults leave as exceptions, so new
 * objects are handed out only once they are complete.
 */
#include "scene/files/scene_json_objects.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <new>

#include "scene/files/one_line.h"
#include "scene/files/scene_json_fields.h"
#include "scene/files/scene_json_mesh_attributes.h"
#include "scene/files/scenefile_hostclasses.h"
#include "scene/files/scenefile_numbers.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/import/asset_import.h"

namespace scene::json_form {
namespace {

constexpr int64_t WORD_MAX = std::numeric_limits<uint32_t>::max();

// Per-face words given beside "faces": one for each face, each within 0 … max.
template <class Store>
void perFace(const Fields& f, const char* name, size_t faces, int64_t max, Store store) {
  // Without the field store is not called, and the faces keep the values they had before.
  const json* list = f.find(name);
  if (!list) return;
  const std::string path = f.path(name);
  arrayOf(*list, path);
  if (list->size() != faces)
    fault(quote(path) + " gives " + std::to_string(list->size()) + " values for " + std::to_string(faces) + " faces");
  for (size_t i = 0; i < faces; ++i) store(i, static_cast<DWORD>(whole((*list)[i], element(path, i), 0, max)));
}

Mesh inlineMesh(const Fields& f) {
  Mesh mesh;
  const json& vertices = arrayOf(f.get("vertices"), f.path("vertices"));
  // setNumVerts takes an int, so the count must fit one before the cast.
  if (vertices.size() > size_t(std::numeric_limits<int>::max()))
    fault(quote(f.path("vertices")) + " holds more vertices than a mesh can");
  // sceneFromJson catches bad_alloc and reports that memory ran out, apart from the faults in the
  // description itself.
  if (!mesh.setNumVerts(static_cast<int>(vertices.size()))) throw std::bad_alloc();
  for (size_t i = 0; i < vertices.size(); ++i) mesh.verts[i] = point(vertices[i], element(f.path("vertices"), i));

  // A static value, because faces below is a reference and needs something that outlives the
  // expression when the field is absent. A mesh of vertices alone is accepted.
  static const json none = json::array();
  const json* facesField = f.find("faces");
  const json& faces = facesField ? arrayOf(*facesField, f.path("faces")) : none;
  if (faces.size() > size_t(std::numeric_limits<int>::max()))
    fault(quote(f.path("faces")) + " holds more faces than a mesh can");
  if (!mesh.setNumFaces(static_cast<int>(faces.size()))) throw std::bad_alloc();
  for (size_t i = 0; i < faces.size(); ++i) {
    const std::string at = element(f.path("faces"), i);
    const json& face = arrayOf(faces[i], at);
    if (face.size() != 3) fault(quote(at) + " must give three vertex indices, not " + std::to_string(face.size()));
    for (int k = 0; k < 3; ++k) {
      const int64_t v = whole(face[k], element(at, k), 0, WORD_MAX);
      // Checked apart from the range above so that the message can give the vertex count. With 4
      // vertices, index 3 passes and 4 faults; without vertices no face can pass.
      if (v >= int64_t(vertices.size()))
        fault(quote(element(at, k)) + " is " + std::to_string(v) + ", but the mesh has " +
              std::to_string(vertices.size()) + " vertices");
      mesh.faces[i].v[k] = static_cast<DWORD>(v);
    }
    // The value for a mesh without "edges". It has to be set before perFace runs below, or it
    // would overwrite the flags given there.
    mesh.faces[i].flags = EDGE_ALL;
  }
  perFace(f, "edges", faces.size(), EDGE_ALL, [&](size_t i, DWORD w) { mesh.faces[i].flags = w; });
  perFace(f, "smoothing", faces.size(), WORD_MAX, [&](size_t i, DWORD w) { mesh.faces[i].smGroup = w; });
  return mesh;
}

// Every mesh of the model file in one, each placed by its object
// transformation at frame 0 within the file.
Mesh fileMesh(const Fields& f, const std::string& folder) {
  const std::string name = text(f.get("file"), f.path("file"));
  if (name.empty()) fault(quote(f.path("file")) + " is empty");
  std::filesystem::path where(name);
  // An absolute name is used as given, and so is a relative one when folder is empty, which leaves
  // it to the process's current directory.
  if (where.is_relative() && !folder.empty()) where = std::filesystem::path(folder) / where;
  Scene imported;
  std::string error;
  // The file's own axes and one vertex per position, as descriptions have
  // always taken it, so that their vertex indices keep their meaning.
  ImportOptions options;
  options.up = 'z';
  options.vertices = VertexReading::WeldedByPosition;
  if (!importAsset(where.string(), imported, error, nullptr, options)) fault(quote(f.path("file")) + " cannot be read: " + error);
  Mesh merged;
  for (Node* n : imported.nodes()) {
    auto* tri = dynamic_cast<TriObject*>(n->GetObjectRef());
    // Nodes that hold no triangle mesh, or no object, add nothing to the result.
    if (!tri) continue;
    const Matrix3 tm = n->GetObjectTM(0);
    // The count before this mesh's vertices are added, and so the shift for its face indices. If
    // the first mesh has 8 vertices, face 0, 1, 2 of the second becomes 8, 9, 10.
    const size_t base = merged.verts.size();
    if (base + tri->mesh.verts.size() > size_t(std::numeric_limits<int>::max()))
      fault(quote(f.path("file")) + " holds more vertices than a mesh can");
    for (const Point3& p : tri->mesh.verts) merged.verts.push_back(p * tm);
    // Taken by value, since the indices are changed here; the imported mesh keeps its own. Edge
    // flags and smoothing groups come along with the copy.
    for (Face face : tri->mesh.faces) {
      for (DWORD& v : face.v) v += static_cast<DWORD>(base);
      merged.faces.push_back(face);
    }
  }
  // Reached both when the file has no mesh nodes and when its meshes have no vertices.
  if (merged.verts.empty()) fault(quote(f.path("file")) + " names " + quote(where.string()) + ", which holds no mesh");
  // The model's numbers enter the scene here, as a description's own would.
  if (const std::string p = meshNumberProblem(merged); !p.empty()) fault(quote(f.path("file")) + ": " + p);
  return merged;
}

Object* readMesh(const json& v, const std::string& path, const std::string& folder) {
  const Fields f(v, path,
                 {"type", "vertices", "faces", "edges", "smoothing", "normals", "uvs", "skin", "skinWeights", "file"});
  if (f.find("file")) {
    // With "file" the mesh comes wholly from the model, so inline data beside it is a fault and is
    // not dropped silently. A new inline field has to be added here as well as to the list above.
    for (const char* other : {"vertices", "faces", "edges", "smoothing", "normals", "uvs", "skin", "skinWeights"}) {
      if (f.find(other)) fault(quote(f.path(other)) + " cannot stand beside " + quote(f.path("file")));
    }
    return new EditableMesh(fileMesh(f, folder));
  }
  Mesh mesh = inlineMesh(f);
  readMeshAttributes(f, mesh);
  // readSkin can still throw, and the unique_ptr then frees the mesh. It runs after the move
  // because the joints and weights belong to EditableMesh, and it counts the vertices there. On
  // success release passes ownership to the caller.
  auto editable = std::make_unique<EditableMesh>(std::move(mesh));
  readSkin(f, *editable);
  return editable.release();
}

int segments(const Fields& f, const char* name, int min, int fallback) {
  const json* v = f.find(name);
  // The lower bound depends on the shape: callers pass 1 for segments along an edge and 3 for the
  // sides of a cylinder. The fallback is returned without a range check.
  return v ? static_cast<int>(whole(*v, f.path(name), min, MAX_PRIMITIVE_SEGMENTS)) : fallback;
}

float size(const Fields& f, const char* name, float fallback) {
  const json* v = f.find(name);
  return v ? real(*v, f.path(name)) : fallback;
}

Object* readBox(const json& v, const std::string& path) {
  const Fields f(v, path, {"type", "length", "width", "height", "lengthSegs", "widthSegs", "heightSegs"});
  // Made just to be asked for its defaults, so that they are stated once, in the class. A box that
  // gives only "height" takes its other five values from d.
  const BoxObject d;
  return new BoxObject(size(f, "length", d.length()), size(f, "width", d.width()), size(f, "height", d.height()),
                       segments(f, "lengthSegs", 1, d.lengthSegs()), segments(f, "widthSegs", 1, d.widthSegs()),
                       segments(f, "heightSegs", 1, d.heightSegs()));
}

Object* readCylinder(const json& v, const std::string& path) {
  const Fields f(v, path, {"type", "radius", "height", "heightSegs", "sides"});
  const CylinderObject d;
  return new CylinderObject(size(f, "radius", d.radius()), size(f, "height", d.height()),
                            segments(f, "heightSegs", 1, d.heightSegs()), segments(f, "sides", 3, d.sides()));
}

json meshValue(const Mesh& mesh, const EditableMesh* skinned, const std::string& path) {
  json vertices = json::array();
  for (size_t i = 0; i < mesh.verts.size(); ++i)
    vertices.push_back(pointValue(mesh.verts[i], element(member(path, "vertices"), i)));
  json faces = json::array(), edges = json::array(), smoothing = json::array();
  // Both start true and turn false at the first face that differs, so a mesh without faces writes
  // neither list.
  bool allEdges = true, noSmoothing = true;
  for (const Face& face : mesh.faces) {
    faces.push_back({face.v[0], face.v[1], face.v[2]});
    // Masked to the edge bits, because perFace refuses values above EDGE_ALL on reading. Other
    // flag bits of the face are not written.
    edges.push_back(face.flags & EDGE_ALL);
    smoothing.push_back(face.smGroup);
    allEdges = allEdges && (face.flags & EDGE_ALL) == EDGE_ALL;
    noSmoothing = noSmoothing && face.smGroup == 0;
  }
  json out = {{"type", "mesh"}, {"vertices", std::move(vertices)}, {"faces", std::move(faces)}};
  // The list is left out when it would say what inlineMesh assumes without it. Once one face
  // differs, values for the whole mesh are written, since the reader wants one per face.
  if (!allEdges) out["edges"] = std::move(edges);
  if (!noSmoothing) out["smoothing"] = std::move(smoothing);
  addMeshAttributes(out, mesh, skinned, path);
  return out;
}

// The segment counts are written even when they equal the defaults, so the text describes the same
// box should the defaults change.
json boxValue(BoxObject& b, const std::string& path) {
  return {{"type", "box"},
          {"length", realValue(b.length(), member(path, "length"))},
          {"width", realValue(b.width(), member(path, "width"))},
          {"height", realValue(b.height(), member(path, "height"))},
          {"lengthSegs", b.lengthSegs()},
          {"widthSegs", b.widthSegs()},
          {"heightSegs", b.heightSegs()}};
}

json cylinderValue(CylinderObject& c, const std::string& path) {
  return {{"type", "cylinder"},
          {"radius", realValue(c.radius(), member(path, "radius"))},
          {"height", realValue(c.height(), member(path, "height"))},
          {"heightSegs", c.heightSegs()},
          {"sides", c.sides()}};
}

}  // namespace

// These names must stay in step with readHostObject, whose last line makes a dummy of whatever it
// did not match.
bool isHostObjectType(const std::string& type) {
  return type == "mesh" || type == "box" || type == "cylinder" || type == "bone" || type == "dummy";
}

Object* readHostObject(const json& v, const std::string& path, const std::string& type, const std::string& folder) {
  if (type == "mesh") return readMesh(v, path, folder);
  if (type == "box") return readBox(v, path);
  if (type == "cylinder") return readCylinder(v, path);
  const Fields f(v, path, {"type"});
  // Relies on the caller having asked isHostObjectType: a type other than "bone" ends as a dummy
  // here without a fault.
  if (type == "bone") return new BoneObject;
  return new DummyObject;
}

bool isHostObject(Object* obj) {
  // dynamic_cast gives null for a null pointer, so a node without an object answers false.
  return dynamic_cast<TriObject*>(obj) || dynamic_cast<BoxObject*>(obj) || dynamic_cast<CylinderObject*>(obj) ||
         dynamic_cast<BoneObject*>(obj) || dynamic_cast<DummyObject*>(obj);
}

json hostObjectValue(Object* obj, const std::string& path) {
  // EditableMesh is tried before TriObject, so that an object which is both is written with its
  // skin. The plain TriObject branch passes null and writes no joints or weights.
  if (auto* editable = dynamic_cast<EditableMesh*>(obj)) return meshValue(editable->mesh, editable, path);
  if (auto* tri = dynamic_cast<TriObject*>(obj)) return meshValue(tri->mesh, nullptr, path);
  if (auto* box = dynamic_cast<BoxObject*>(obj)) return boxValue(*box, path);
  if (auto* cyl = dynamic_cast<CylinderObject*>(obj)) return cylinderValue(*cyl, path);
  if (dynamic_cast<BoneObject*>(obj)) return {{"type", "bone"}};
  // Whatever matched nothing above is written as a dummy, a null pointer included, so isHostObject
  // has to be asked first.
  return {{"type", "dummy"}};
}

}  // namespace scene::json_form
