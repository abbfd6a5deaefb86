/*
 * Turns a mesh into OBJ or PLY text and puts it on disk. The public writers end in write(), which
 * checks the mesh, builds the whole text in memory with the formatter it is given and hands the
 * bytes to the atomic writer. The formatters check nothing themselves: they rely on meshProblem
 * having refused attributes whose count differs from the vertex count. A bad mesh is thus refused
 * before the file at path is touched.
 */
#include "scene/files/mesh_export.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>

#include "scene/files/atomic_file.h"
#include "scene/files/mesh_attributes.h"

namespace scene {
namespace {

// As printf's "%.9g" in the C locale, whatever locale the program runs in.
void appendNumber(std::string& out, float v) {
  // Nine digits with sign, point and exponent take at most 15 characters, as in -1.17549435e-38,
  // so the conversion cannot run out of room.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  out.append(buf, r.ptr);
}

void appendIndex(std::string& out, uint64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void appendPoint(std::string& out, const Point3& p) {
  appendNumber(out, p.x);
  out += ' ';
  appendNumber(out, p.y);
  out += ' ';
  appendNumber(out, p.z);
}

// PLY counts vertices from 0, so indices go out as stored. The leading space parts them from the
// count the caller has written: "3 0 1 2".
void appendPlyFace(std::string& out, const Face& f) {
  for (DWORD v : f.v) {
    out += ' ';
    appendIndex(out, v);
  }
  out += '\n';
}

void appendUV(std::string& out, const UVVert& t) {
  appendNumber(out, t.u);
  out += ' ';
  appendNumber(out, t.v);
}

// Each corner as "v", "v/vt/vn", "v//vn" or "v/vt", counting from 1: the
// attributes have one entry per vertex and share its index.
void appendObjFace(std::string& out, const Face& f, bool uvs, bool normals) {
  for (int c = 0; c < 3; ++c) {
    // Widened before the 1 is added, so that the largest 32-bit index cannot wrap to 0. Vertex 0
    // comes out as 1/1/1 with both attributes and as 1//1 with normals alone.
    const uint64_t i = uint64_t(f.v[c]) + 1;
    out += ' ';
    appendIndex(out, i);
    if (uvs || normals) out += '/';
    if (uvs) appendIndex(out, i);
    if (normals) {
      out += '/';
      appendIndex(out, i);
    }
  }
  out += '\n';
}

std::string writeError(const std::string& path, const std::string& problem) {
  return "Cannot write \"" + path + "\": " + problem + ".";
}

// Empty when the mesh can be written as it is, else the problem.
std::string meshProblem(const Mesh& mesh) {
  for (const Point3& p : mesh.verts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return "the mesh has a vertex whose position is not a finite number";
    }
  }
  if (!mesh.facesValid()) return "the mesh has a face with a vertex index out of range";
  if (const std::string problem = meshAttributeProblem(mesh); !problem.empty()) return "the mesh " + problem;
  return {};
}

std::string meshObjText(const Mesh& mesh) {
  const bool uvs = !mesh.uvs.empty(), normals = !mesh.normals.empty();
  std::string out;
  // An estimate to save reallocations, not a limit: with both attributes it allows 40 + 30 + 40 =
  // 110 bytes for each vertex, and a longer text still grows the string.
  out.reserve(mesh.verts.size() * (40 + (uvs ? 30 : 0) + (normals ? 40 : 0)) +
              mesh.faces.size() * (uvs || normals ? 60 : 24));
  for (const Point3& p : mesh.verts) {
    out += "v ";
    appendPoint(out, p);
    out += '\n';
  }
  for (const UVVert& t : mesh.uvs) {
    out += "vt ";
    appendUV(out, t);
    out += '\n';
  }
  for (const Point3& n : mesh.normals) {
    out += "vn ";
    appendPoint(out, n);
    out += '\n';
  }
  for (const Face& f : mesh.faces) {
    out += 'f';
    appendObjFace(out, f, uvs, normals);
  }
  return out;
}

std::string meshPlyText(const Mesh& mesh) {
  const bool uvs = !mesh.uvs.empty(), normals = !mesh.normals.empty();
  std::string out;
  out.reserve(250 + mesh.verts.size() * (40 + (uvs ? 30 : 0) + (normals ? 40 : 0)) + mesh.faces.size() * 24);
  out += "ply\nformat ascii 1.0\nelement vertex ";
  appendIndex(out, mesh.verts.size());
  out += "\nproperty float x\nproperty float y\nproperty float z\n";
  // The header must declare the properties in the order the vertex lines below write them,
  // position, normal, texture coordinate, because a PLY reader matches values to properties by
  // position.
  if (normals) out += "property float nx\nproperty float ny\nproperty float nz\n";
  if (uvs) out += "property float s\nproperty float t\n";
  out += "element face ";
  appendIndex(out, mesh.faces.size());
  out += "\nproperty list uchar int vertex_index\nend_header\n";
  for (size_t i = 0; i < mesh.verts.size(); ++i) {
    appendPoint(out, mesh.verts[i]);
    if (normals) {
      out += ' ';
      appendPoint(out, mesh.normals[i]);
    }
    if (uvs) {
      out += ' ';
      appendUV(out, mesh.uvs[i]);
    }
    out += '\n';
  }
  for (const Face& f : mesh.faces) {
    out += '3';
    appendPlyFace(out, f);
  }
  return out;
}

// Both the check and the file writer answer with an empty string for success; any other text
// becomes the problem in the sentence that names the file.
Status write(const std::string& path, const Mesh& mesh, std::string (*format)(const Mesh&)) {
  if (const std::string problem = meshProblem(mesh); !problem.empty()) return Failure{writeError(path, problem)};
  const std::string text = format(mesh);
  const std::string failure =
      writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!failure.empty()) return Failure{writeError(path, failure)};
  return {};
}

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // Only A to Z are changed, whatever the locale: "Box.OBJ" gives ".obj". A file named just ".obj"
  // has no extension for std::filesystem, so writeMeshFile refuses it.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}

}  // namespace

Status writeMeshObj(const std::string& path, const Mesh& mesh) { return write(path, mesh, meshObjText); }

Status writeMeshPly(const std::string& path, const Mesh& mesh) { return write(path, mesh, meshPlyText); }

Status writeMeshFile(const std::string& path, const Mesh& mesh) {
  const std::string ext = lowerExtension(path);
  if (ext == ".obj") return writeMeshObj(path, mesh);
  if (ext == ".ply") return writeMeshPly(path, mesh);
  return Failure{writeError(path, "the file name must end in .obj or .ply")};
}

}  // namespace scene
