// Mesh export: OBJ and PLY text read back by small parsers here, coordinates
// back bit for bit; normals and texture coordinates read back by assimp,
// corner for corner; and files replaced whole or not at all.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include "asset_files.h"
#include "scene/files/mesh_export.h"
#include "scene/graph/primitive_mesh.h"
#include "scene/import/asset_import.h"
#include "scene_probe.h"

namespace {

using assettest::expectNear;
using assettest::readText;
using assettest::TempFolder;

// Coordinates that nine digits must carry exactly: tiny, huge, negative, awkward.
Mesh sampleMesh() {
  // The fixed seed makes every call return the same mesh, so a test may write one copy and compare
  // the result with another.
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> u(-1, 1);
  Mesh m;
  m.setNumVerts(40);
  for (int i = 0; i < 40; ++i) {
    // i % 9 - 4 runs from -4 to 4, so x is scaled by 0.0001 up to 10000.
    const float scale = std::pow(10.0f, float(i % 9) - 4);
    m.setVert(i, u(gen) * scale, u(gen) * 1e6f, u(gen) / 3);
  }
  // Negative zero is here for its sign, which a plain == would not miss if it were lost; 0.1 and
  // 1/3 have no exact binary form.
  m.setVert(0, 0.1f, -0.0f, 1.0f / 3.0f);
  // The smallest normal float, the largest one, and 2^24 + 1, which a float cannot hold: the
  // literal itself rounds to 16777216.
  m.setVert(1, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), 16777217.0f);
  m.setNumFaces(30);
  // The indices stay within the 40 vertices: the second is at most 29 + 1 + 4 = 34. No face uses a
  // vertex twice; f and 39 - f, for one, cannot be equal because their sum is odd.
  for (int f = 0; f < 30; ++f) m.faces[f].setVerts(f, f + 1 + f % 5, 39 - f);
  return m;
}

float parseFloat(const std::string& s) {
  float v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must take up the whole word, so trailing characters fail the test. from_chars
  // ignores the locale and gives the nearest float, which is what makes an exact comparison
  // possible.
  EXPECT_EQ(r.ptr, s.data() + s.size()) << s;
  return v;
}

// == takes 0 and -0 for equal, so the sign is compared as well. NaN equals nothing and never
// passes.
bool sameBits(float a, float b) { return std::signbit(a) == std::signbit(b) && (a == b); }

void expectSameMesh(const Mesh& got, const Mesh& want) {
  // The counts are asserted first because the loops index both meshes by the size of want. A
  // failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(got.getNumVerts(), want.getNumVerts());
  ASSERT_EQ(got.getNumFaces(), want.getNumFaces());
  for (int i = 0; i < want.getNumVerts(); ++i)
    for (int a = 0; a < 3; ++a)
      EXPECT_TRUE(sameBits(got.verts[i][a], want.verts[i][a]))
          << "vertex " << i << " axis " << a << ": " << got.verts[i][a] << " vs " << want.verts[i][a];
  for (int f = 0; f < want.getNumFaces(); ++f)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(got.faces[f].v[c], want.faces[f].v[c]) << "face " << f;
}

// Every line a "v" of three numbers or an "f" of three 1-based indices.
Mesh parseObj(const std::string& text) {
  Mesh m;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::string tag, a, b, c, extra;
    w >> tag >> a >> b >> c;
    // A fourth word on the line is a failure, so this parser accepts only meshes without normals
    // and texture coordinates.
    EXPECT_FALSE(w >> extra) << line;
    if (tag == "v") {
      m.verts.emplace_back(parseFloat(a), parseFloat(b), parseFloat(c));
    } else {
      EXPECT_EQ(tag, "f") << line;
      Face f;
      // OBJ counts from 1 and the mesh from 0: the first sample face (0, 1, 39) stands in the file
      // as "f 1 2 40".
      f.setVerts(std::stoul(a) - 1, std::stoul(b) - 1, std::stoul(c) - 1);
      m.faces.push_back(f);
    }
  }
  return m;
}

Mesh parsePly(const std::string& text, int vertices, int faces) {
  // The header is compared as a whole, so the order of the properties and the list types are fixed
  // too. It has positions only, with no normals or texture coordinates.
  const std::string header = "ply\nformat ascii 1.0\nelement vertex " + std::to_string(vertices) +
                             "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                             std::to_string(faces) + "\nproperty list uchar int vertex_index\nend_header\n";
  EXPECT_EQ(text.substr(0, header.size()), header);
  Mesh m;
  std::istringstream in(text.substr(header.size()));
  for (int i = 0; i < vertices; ++i) {
    std::string x, y, z;
    in >> x >> y >> z;
    m.verts.emplace_back(parseFloat(x), parseFloat(y), parseFloat(z));
  }
  for (int f = 0; f < faces; ++f) {
    // A face line is the corner count and then the indices, which in PLY count from 0 and are
    // taken as they stand: "3 0 1 39".
    int n = 0;
    DWORD a = 0, b = 0, c = 0;
    in >> n >> a >> b >> c;
    EXPECT_EQ(n, 3);
    Face face;
    face.setVerts(a, b, c);
    m.faces.push_back(face);
  }
  // Text after the last face would mean that the header's counts are too small.
  std::string rest;
  EXPECT_FALSE(in >> rest) << rest;
  return m;
}

TEST(MeshExport, ObjRoundTripIsExact) {
  TempFolder folder;
  const Mesh mesh = sampleMesh();
  const scene::Status written = scene::writeMeshObj(folder.file("out.obj"), mesh);
  ASSERT_TRUE(written.ok()) << written.error();
  const std::string text = readText(folder.file("out.obj"));
  // rfind from position 0 tests whether the text starts with this line. Nine significant digits
  // tell any two floats apart: 0.1f is written as 0.100000001, and -0 keeps its sign.
  EXPECT_EQ(text.rfind("v 0.100000001 -0 0.333333343\n", 0), 0u);
  expectSameMesh(parseObj(text), mesh);
}

TEST(MeshExport, PlyRoundTripIsExact) {
  TempFolder folder;
  const Mesh mesh = sampleMesh();
  const scene::Status written = scene::writeMeshPly(folder.file("out.ply"), mesh);
  ASSERT_TRUE(written.ok()) << written.error();
  expectSameMesh(parsePly(readText(folder.file("out.ply")), mesh.getNumVerts(), mesh.getNumFaces()), mesh);
}

TEST(MeshExport, WrittenFilesImportAgain) {
  TempFolder folder;
  const Mesh mesh = sampleMesh();
  // The same checks run for both formats, with the file name alone choosing the writer.
  for (const char* name : {"again.obj", "again.ply"}) {
    const scene::Status written = scene::writeMeshFile(folder.file(name), mesh);
    ASSERT_TRUE(written.ok()) << written.error();
    scene::Scene s;
    scene::ImportResult r;
    std::string error;
    ASSERT_TRUE(scene::importAsset(folder.file(name), s, error, &r)) << error;
    ASSERT_EQ(r.meshNodes, 1) << name;
    const Mesh* back = nullptr;
    for (scene::Node* n : s.nodes()) {
      if (assettest::meshOf(n)) back = assettest::meshOf(n);
    }
    ASSERT_NE(back, nullptr);
    // The reader of OBJ gives each face corner a vertex of its own; the
    // corners stand where they stood.
    ASSERT_EQ(back->getNumFaces(), mesh.getNumFaces()) << name;
    for (int f = 0; f < mesh.getNumFaces(); ++f)
      for (int c = 0; c < 3; ++c) {
        // Vertices are compared through the faces, corner by corner, because the numbering of the
        // vertices may differ after the import. The order of faces and corners may not.
        const Point3 got = back->verts[back->faces[f].v[c]], want = mesh.verts[mesh.faces[f].v[c]];
        // The tolerance is 1e-6 up to a size of 1 and relative beyond it: a coordinate of 500000
        // may be off by 0.5.
        for (int a = 0; a < 3; ++a)
          EXPECT_NEAR(got[a], want[a], 1e-6 * std::max(1.0, std::fabs(double(want[a]))))
              << name << " face " << f << " corner " << c;
      }
  }
}

// A cylinder with its radial and cap normals and a wrap of texture coordinates.
Mesh attributedMesh(bool normals, bool uvs) {
  Mesh m = scene::cylinderMesh(2, 5, 2, 7);
  // Both lists get one entry per vertex, in the order of verts, so one index serves for position,
  // normal and texture coordinate.
  for (const Point3& p : m.verts) {
    const Point3 radial(p.x, p.y, 0);
    const float r = radial.Length();
    // A point on the axis has no radial direction, and dividing by r would give NaN. It takes the
    // cap's normal instead, up above z = 0 and down otherwise.
    if (normals) m.normals.push_back(r > 0 ? radial / r : Point3(0, 0, p.z > 0 ? 1.0f : -1.0f));
    // The angle runs from -pi to pi, so u goes from 0 to 1. v is -0.25 at z = 0, so that values
    // outside 0 to 1 are covered as well.
    if (uvs) m.uvs.push_back({std::atan2(p.y, p.x) / 6.2831853f + 0.5f, p.z / 5 - 0.25f});
  }
  return m;
}

struct AttributeCase {
  const char* file;
  bool normals, uvs;
  const char* layout;  // the first face line (OBJ) or the vertex properties (PLY)
};

class ExportAttributes : public testing::TestWithParam<AttributeCase> {};

// The text is first searched for the expected layout, then assimp, a reader independent of the
// writer, must give back the same corners.
TEST_P(ExportAttributes, AssimpReadsEveryCornerBack) {
  const AttributeCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.file(c.file);
  const Mesh mesh = attributedMesh(c.normals, c.uvs);
  const scene::Status written = scene::writeMeshFile(path, mesh);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_NE(readText(path).find(c.layout), std::string::npos) << readText(path).substr(0, 400);

  Assimp::Importer importer;
  // With flags 0 assimp does no post-processing, so it neither generates normals nor joins
  // vertices, and what it reports comes from the file. The importer owns the scene it returns and
  // must outlive read and back.
  const aiScene* read = importer.ReadFile(path, 0);
  ASSERT_NE(read, nullptr) << importer.GetErrorString();
  ASSERT_EQ(read->mNumMeshes, 1u);
  const aiMesh* back = read->mMeshes[0];
  ASSERT_EQ(back->mNumFaces, mesh.faces.size());
  // This works both ways: an attribute that the mesh lacks must not turn up in the file either.
  ASSERT_EQ(back->HasNormals(), c.normals);
  ASSERT_EQ(back->HasTextureCoords(0), c.uvs);
  for (unsigned f = 0; f < back->mNumFaces; ++f) {
    ASSERT_EQ(back->mFaces[f].mNumIndices, 3u);
    for (int k = 0; k < 3; ++k) {
      // at is assimp's vertex and v the mesh's own; the two may differ, so they are matched only
      // through face and corner.
      const unsigned at = back->mFaces[f].mIndices[k];
      const DWORD v = mesh.faces[f].v[k];
      const std::string corner = "face " + std::to_string(f) + " corner " + std::to_string(k);
      const aiVector3D& p = back->mVertices[at];
      expectNear({p.x, p.y, p.z}, mesh.verts[v], 1e-6f, corner);
      if (c.normals) {
        const aiVector3D& n = back->mNormals[at];
        expectNear({n.x, n.y, n.z}, mesh.normals[v], 1e-6f, corner);
      }
      if (c.uvs) {
        // v is compared as it is, so a writer that flipped texture coordinates to 1 - v would fail
        // here.
        const aiVector3D& t = back->mTextureCoords[0][at];
        EXPECT_NEAR(t.x, mesh.uvs[v].u, 1e-6f) << corner;
        EXPECT_NEAR(t.y, mesh.uvs[v].v, 1e-6f) << corner;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExportAttributes,
    testing::Values(AttributeCase{"both.obj", true, true, "\nf 1/1/1 "},
                    AttributeCase{"normals.obj", true, false, "\nf 1//1 "},
                    AttributeCase{"uvs.obj", false, true, "\nf 1/1 "},
                    AttributeCase{"both.ply", true, true,
                                  "property float z\nproperty float nx\nproperty float ny\nproperty float nz\n"
                                  "property float s\nproperty float t\nelement face"},
                    AttributeCase{"normals.ply", true, false, "property float nz\nelement face"},
                    AttributeCase{"uvs.ply", false, true, "property float z\nproperty float s\nproperty float t\n"}),
    [](const testing::TestParamInfo<AttributeCase>& info) {
      std::string name = info.param.file;
      // Test names may hold only letters, digits and underscores: "both.obj" becomes "both_obj".
      name[name.find('.')] = '_';
      return name;
    });

struct NamedFile {
  const char* name;
  const char* starts;  // the text the file starts with; none when refused
};

class ExportByName : public testing::TestWithParam<NamedFile> {};

// One mesh is written under every name, so any difference between the cases comes from the name
// alone.
TEST_P(ExportByName, ExtensionPicksTheFormat) {
  TempFolder folder;
  const std::string path = folder.file(GetParam().name);
  const scene::Status written = scene::writeMeshFile(path, sampleMesh());
  const bool ok = written.ok();
  const std::string& error = written.error();
  if (GetParam().starts) {
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(readText(path).rfind(GetParam().starts, 0), 0u);
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "Cannot write \"" + path + "\": the file name must end in .obj or .ply.");
    // The refusal must come before anything is created in the folder, a temporary file included.
    EXPECT_EQ(folder.entries(), 0);
  }
}

// The names cover capital and mixed case, another extension, none at all, a known extension that
// is not the last, and one that only begins like a known one.
INSTANTIATE_TEST_SUITE_P(Names, ExportByName,
                         testing::Values(NamedFile{"a.obj", "v "}, NamedFile{"b.OBJ", "v "},
                                         NamedFile{"c.Ply", "ply\n"}, NamedFile{"d.PLY", "ply\n"},
                                         NamedFile{"e.stl", nullptr}, NamedFile{"f", nullptr},
                                         NamedFile{"g.obj.bak", nullptr}, NamedFile{"h.plyx", nullptr}));

TEST(MeshExport, MissingFolderIsRefusedAndNothingIsMade) {
  TempFolder folder;
  const std::string path = folder.file("missing/out.obj");
  const scene::Status written = scene::writeMeshFile(path, sampleMesh());
  EXPECT_FALSE(written.ok());
  const std::string& error = written.error();
  // Only the start and the closing full stop of the message are fixed; the reason between them is
  // left open.
  EXPECT_EQ(error.rfind("Cannot write \"" + path + "\": ", 0), 0u) << error;
  EXPECT_EQ(error.back(), '.');
  // The writer must not make the missing folder itself.
  EXPECT_EQ(folder.entries(), 0);
}

TEST(MeshExport, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder.file("kept.ply");
  assettest::writeText(path, "old contents");
  Mesh broken = sampleMesh();
  // The sample has 40 vertices, so 40 is the first index out of range.
  broken.faces[3].v[1] = 40;
  Mesh nan = sampleMesh();
  nan.verts[2].y = std::numeric_limits<float>::quiet_NaN();
  Mesh nanNormal = attributedMesh(true, true);
  nanNormal.normals[5].z = std::numeric_limits<float>::quiet_NaN();
  Mesh infiniteUV = attributedMesh(false, true);
  infiniteUV.uvs[0].u = -std::numeric_limits<float>::infinity();
  Mesh fewNormals = attributedMesh(true, false);
  // One normal fewer than there are vertices, so the last vertex has none.
  fewNormals.normals.pop_back();
  // The cases hold references, so the meshes above must stay alive through the loop. The last
  // message is built from the real sizes and follows any change to the cylinder.
  const struct {
    const Mesh& mesh;
    std::string problem;
  } cases[] = {{broken, "vertex index out of range"},
               {nan, "a vertex whose position is not a finite number"},
               {nanNormal, "the mesh has a normal that is not a finite number"},
               {infiniteUV, "the mesh has a texture coordinate that is not a finite number"},
               {fewNormals, "the mesh has " + std::to_string(fewNormals.normals.size()) + " normals for its " +
                                std::to_string(fewNormals.getNumVerts()) + " vertices"}};
  for (const auto& c : cases) {
    const scene::Status written = scene::writeMeshFile(path, c.mesh);
    EXPECT_FALSE(written.ok());
    const std::string& error = written.error();
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(error.rfind("Cannot write \"" + path + "\": ", 0), 0u) << error;
    // All cases share one path, so the old text must survive each failed write in turn. The single
    // entry shows that no temporary file was left beside it.
    EXPECT_EQ(readText(path), "old contents");
    EXPECT_EQ(folder.entries(), 1);
  }
}

TEST(MeshExport, ReplacesTheOldFileWhole) {
  TempFolder folder;
  const std::string path = folder.file("mesh.obj");
  // The old file is far longer than the new text. If it were overwritten in place without being
  // cut, the rest of the x's would reach parseObj as a line that is neither "v" nor "f".
  assettest::writeText(path, std::string(100000, 'x'));
  const scene::Status written = scene::writeMeshFile(path, sampleMesh());
  ASSERT_TRUE(written.ok()) << written.error();
  expectSameMesh(parseObj(readText(path)), sampleMesh());
  EXPECT_EQ(folder.entries(), 1);
}

TEST(MeshExport, FolderInTheWayLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.file("taken.obj");
  std::filesystem::create_directory(path);
  // The file inside keeps the folder from being empty, so it cannot simply be replaced by a file
  // of the same name.
  assettest::writeText(path + "/inside", "kept");
  const scene::Status written = scene::writeMeshFile(path, sampleMesh());
  EXPECT_FALSE(written.ok());
  const std::string& error = written.error();
  EXPECT_EQ(error.rfind("Cannot write \"" + path + "\": ", 0), 0u) << error;
  // The one entry is the folder itself; a temporary file left after the failure would make it two.
  EXPECT_EQ(folder.entries(), 1);
  EXPECT_EQ(readText(path + "/inside"), "kept");
}

}  // namespace
