// A model file reaches only files inside its own folder: a reference that
// leads out of it is refused in one sentence naming it, whatever the format
// allows, and references that stay inside (or carry their bytes in a data:
// URI) import as before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "import_refusal.h"
#include "scene/import/asset_import.h"
#include "scene/import/assimp_reading.h"
#include "scene/import/confined_io_system.h"
#include "scene_probe.h"
#include "support/temp_folder.h"
#include "support/triangle_gltf.h"

namespace {

namespace fs = std::filesystem;
using gltftest::FORBIDDEN;
using gltftest::REACHABLE;

// A model folder inside a folder that holds a file no model may reach; in
// the model folder a buffer of its own, a symlink to the forbidden file and
// one to a buffer in a subfolder.
struct Layout {
  TempFolder root;
  std::string secret = root.file("secret.bin");
  std::string models = root.file("models");

  Layout() {
    writeText(secret, gltftest::bytes(FORBIDDEN));
    fs::create_directories(models + "/sub");
    writeText(model("own.bin"), gltftest::bytes(REACHABLE));
    writeText(model("sub/inner.bin"), gltftest::bytes(REACHABLE));
    fs::create_symlink(secret, model("leads-out.bin"));
    fs::create_symlink("sub/inner.bin", model("stays-in.bin"));
  }
  std::string model(const std::string& name) const { return models + "/" + name; }
};

struct ReferenceCase {
  const char* file;
  std::function<std::string(const Layout&)> content;
  // The reference the refusal names and what it says of it; none: the model imports.
  std::function<std::string(const Layout&)> named;
  const char* why;
};

using gltftest::triangleGltf;
const std::string OUTSIDE = ", which lies outside the model's folder";

const ReferenceCase CASES[] = {
    {"absolute.gltf", [](const Layout& l) { return triangleGltf(l.secret); }, [](const Layout& l) { return l.secret; },
     " by an absolute path"},
    {"absolute.glb", [](const Layout& l) { return gltftest::asGlb(triangleGltf(l.secret)); },
     [](const Layout& l) { return l.secret; }, " by an absolute path"},
    {"file-uri.gltf", [](const Layout& l) { return triangleGltf("file://" + l.secret); },
     [](const Layout& l) { return "file://" + l.secret; }, ", a URI that is not a data: URI"},
    {"parent.gltf", [](const Layout&) { return triangleGltf("../secret.bin"); },
     [](const Layout&) { return "../secret.bin"; }, OUTSIDE.c_str()},
    {"escaped.gltf", [](const Layout&) { return triangleGltf("%2E%2E/secret.bin"); },
     [](const Layout&) { return "%2E%2E/secret.bin"; }, OUTSIDE.c_str()},
    {"symlink.gltf", [](const Layout&) { return triangleGltf("leads-out.bin"); },
     [](const Layout&) { return "leads-out.bin"; }, OUTSIDE.c_str()},
    // The reader does not open images, but the model may not name one outside either.
    {"image.gltf", [](const Layout&) { return triangleGltf("own.bin", "../secret.bin"); },
     [](const Layout&) { return "../secret.bin"; }, OUTSIDE.c_str()},
    // A material library is opened by assimp's OBJ reader, past the glTF check.
    {"material.obj", [](const Layout&) { return "mtllib ../secret.bin\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"; },
     [](const Layout&) { return "../secret.bin"; }, OUTSIDE.c_str()},
    {"own.gltf", [](const Layout&) { return triangleGltf("own.bin"); }, nullptr, nullptr},
    {"climbs-back.gltf", [](const Layout&) { return triangleGltf("sub/../own.bin"); }, nullptr, nullptr},
    {"inner-symlink.gltf", [](const Layout&) { return triangleGltf("stays-in.bin"); }, nullptr, nullptr},
    {"data.gltf", [](const Layout&) { return triangleGltf(gltftest::dataUri(REACHABLE)); }, nullptr, nullptr},
};

std::vector<Point3> importedPositions(scene::Scene& s) {
  for (scene::Node* n : s.nodes()) {
    if (const Mesh* m = assettest::meshOf(n)) return std::vector<Point3>(m->verts);
  }
  return {};
}

TEST(ModelFolderImport, ReferencesThatLeaveTheFolderAreRefusedNamingThem) {
  const Layout l;
  for (const ReferenceCase& c : CASES) {
    const std::string path = l.model(c.file);
    writeText(path, c.content(l));
    assettest::SceneWithOneNode target;
    std::string error;
    const bool imported = scene::importAsset(path, target.scene, error);
    if (!c.named) {
      ASSERT_TRUE(imported) << c.file << ": " << error;
      const std::vector<Point3> p = importedPositions(target.scene);
      ASSERT_EQ(p.size(), 3u) << c.file;
      for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(p[i], Point3(REACHABLE[3 * i], REACHABLE[3 * i + 1], REACHABLE[3 * i + 2])) << c.file;
      continue;
    }
    EXPECT_FALSE(imported) << c.file;
    assettest::expectRefusal(path, error, "it refers to \"" + c.named(l) + "\"" + c.why);
    target.expectUnchanged();
  }
}

// The trial read and the import read through the same file access, which
// refuses on its own what the glTF check would have caught first.
TEST(ModelFolderImport, TheReadersFileAccessStopsAtTheFolder) {
  const Layout l;
  for (const char* reference : {"../secret.bin", "leads-out.bin"}) {
    const std::string path = l.model("model.gltf");
    writeText(path, triangleGltf(reference));
    Assimp::Importer importer;
    std::string problem;
    EXPECT_EQ(scene::readWithAssimp(importer, path, problem), nullptr) << reference;
    EXPECT_EQ(problem, "it refers to \"" + std::string(reference) + "\"" + OUTSIDE) << reference;
  }
}

TEST(ModelFolderImport, OnlyFilesThereToBeReadOutsideTheFolderAreRefused) {
  const Layout l;
  ASSERT_EQ(mkfifo(l.model("pipe.bin").c_str(), 0600), 0);
  // The model itself may be a link to a file elsewhere.
  writeText(l.root.file("elsewhere.gltf"), triangleGltf("own.bin"));
  fs::create_symlink(l.root.file("elsewhere.gltf"), l.model("linked-model.gltf"));
  scene::ConfinedIOSystem files(l.model("linked-model.gltf"));

  EXPECT_TRUE(files.Exists(l.model("linked-model.gltf").c_str()));
  EXPECT_TRUE(files.Exists(l.model("own.bin").c_str()));
  // A name that is not there reads nothing, wherever it points.
  EXPECT_FALSE(files.Exists(l.root.file("missing.bin").c_str()));
  EXPECT_EQ(files.refusal(), "");

  EXPECT_EQ(files.Open(l.model("../secret.bin").c_str()), nullptr);
  EXPECT_EQ(files.refusal(), "it refers to \"../secret.bin\"" + OUTSIDE);
  // The first refusal is the one kept.
  EXPECT_FALSE(files.Exists(l.model("pipe.bin").c_str()));
  EXPECT_EQ(files.refusal(), "it refers to \"../secret.bin\"" + OUTSIDE);

  scene::ConfinedIOSystem fresh(l.model("model.gltf"));
  EXPECT_EQ(fresh.Open(l.model("pipe.bin").c_str()), nullptr);
  EXPECT_EQ(fresh.refusal(), "it refers to \"pipe.bin\", which is not a regular file");
}

}  // namespace
