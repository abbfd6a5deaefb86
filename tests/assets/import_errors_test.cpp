// Files the import refuses: one sentence naming the file, and a scene left as
// it was, however the file is broken.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "asset_files.h"
#include "import_refusal.h"
#include "scene/import/asset_import.h"

namespace {

using assettest::TempFolder;

std::string head(const std::string& path, size_t bytes) { return assettest::readText(path).substr(0, bytes); }

std::string noise(size_t bytes, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(bytes, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

struct BrokenFile {
  const char* name;
  // Puts the file at the path (or leaves nothing there).
  std::function<void(const std::string& path)> make;
  const char* problem;  // part of the sentence, when the cause is ours to word
};

void write(const std::string& path, const std::string& text) { assettest::writeText(path, text); }

const std::string PLY_VERTICES =
    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n";

const BrokenFile CASES[] = {
    {"missing.obj", [](const std::string&) {}, "does not exist"},
    {"folder.obj", [](const std::string& p) { std::filesystem::create_directory(p); },
     "it is a folder, not a regular file"},
    // Opening a pipe nobody writes to would wait for ever, and reading a device might.
    {"pipe.obj", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
     "it is a named pipe (FIFO), not a regular file"},
    {"device.obj", [](const std::string& p) { symlink("/dev/zero", p.c_str()); },
     "it is a character device, not a regular file"},
    {"empty.obj", [](const std::string& p) { write(p, ""); }, "empty"},
    // Cut inside the vertices: no face is left.
    {"cut.obj", [](const std::string& p) { write(p, head(assettest::model("OBJ/WusonOBJ.obj"), 60000)); }, nullptr},
    // Cut inside the header: the header never ends.
    {"cut-header.ply", [](const std::string& p) { write(p, head(assettest::model("PLY/cube.ply"), 100)); },
     "end_header"},
    // Cut after the header, inside the vertices.
    {"cut-body.ply", [](const std::string& p) { write(p, head(assettest::model("PLY/cube.ply"), 220)); }, nullptr},
    // The reader takes "end_header" with a vertical tab behind it for another word.
    {"end-header-vtab.ply", [](const std::string& p) { write(p, PLY_VERTICES + "end_header\v0 0 0\n1 0 0\n0 1 0\n"); },
     "end_header"},
    {"huge-count.ply", [](const std::string& p) { write(p, PLY_VERTICES + "element face 3000000000\nend_header\n"); },
     "more elements"},
    // A real test model of assimp's declares this many vertices.
    {"huge-count.off", [](const std::string& p) { write(p, "OFF\n353535235358 6 0\n-0.5 -0.5 0.5\n"); },
     "more vertices and faces"},
    {"garbage.obj", [](const std::string& p) { write(p, noise(5000, 1)); }, nullptr},
    {"garbage.fbx", [](const std::string& p) { write(p, noise(5000, 2)); }, nullptr},
    {"garbage.bin", [](const std::string& p) { write(p, noise(5000, 3)); }, nullptr},
    {"garbage.ply", [](const std::string& p) { write(p, "ply\n" + noise(5000, 4)); }, nullptr},
    // Text that reads as an OBJ of no faces at all.
    {"words.obj", [](const std::string& p) { write(p, "just some words\nand more words\n"); },
     "no meshes and no animation"},
    // The SMD reader would stay for ever at the end of a nodes section
    // without an end line; a zero byte ends its text as well, and the end
    // line counts only from its first column.
    {"cut-nodes.smd", [](const std::string& p) { write(p, "version 1\nnodes\n0 \"root\" -1\n"); },
     "nodes section has no end line"},
    {"zero-in-nodes.smd", [](const std::string& p) { write(p, std::string("version 1\nnodes\n0 \"a\" -1\n\0end\n", 30)); },
     "nodes section has no end line"},
    {"indented-end.vta", [](const std::string& p) { write(p, "version 1\nnodes\n0 \"a\" -1\n  end\n"); },
     "nodes section has no end line"},
    // The reader steps over the character after a nodes section's "end":
    // over the end of its text it reads beyond the file, over a zero byte
    // into what the zero hides.
    {"end-at-end.smd", [](const std::string& p) { write(p, "version 1\nnodes\n0 \"a\" -1\nEnd"); },
     "end line has no line break after it"},
    {"end-before-zero.smd",
     [](const std::string& p) { write(p, std::string("version 1\nnodes\n0 \"a\" -1\nend\0nodes\n1 \"b\" 0\n", 43)); },
     "end line has no line break after it"},
    // The reader makes room for a vertex's bone links before reading them;
    // after a number too long for 64 bits it stays on that number's digits
    // and takes them for the count.
    {"many-links.smd", [](const std::string& p) {
       write(p, "version 1\nnodes\n0 \"a\" -1\nend\ntriangles\nskin\n0 0 0 0 0 0 1 0 0 1000000000 0 1\nend\n");
     }, "more bone links than its line holds"},
    {"long-number.smd", [](const std::string& p) {
       write(p, "version 1\nnodes\n0 \"a\" -1\nend\ntriangles\nskin\n0 1 0 " + std::string(40, '3') + "0 0 0 1\nend\n");
     }, "more bone links than its line holds"},
    // The reader goes on right behind the version number.
    {"nodes-after-version.smd", [](const std::string& p) { write(p, "version 1nodes\n0 \"a\" -1\n"); },
     "nodes section has no end line"},
    // The reader skips a skeleton section's lines whole, so its "nodes" line
    // starts nothing, and the nodes section behind it has no end line.
    {"nodes-in-skeleton.smd", [](const std::string& p) { write(p, "version 1\nskeleton\nnodes \nend\nnodes \nend\n"); },
     "nodes section has no end line"},
    // In the triangles section a form feed keeps the reader adding triangles.
    {"form-feed.smd", [](const std::string& p) { write(p, "version 1\nnodes\n0 \"a\" -1\nend\ntriangles\n\f\nend\n"); },
     "form feed"},
    // The reader makes room for every node up to the largest index.
    {"huge-node-index.smd", [](const std::string& p) { write(p, "version 1\nnodes\n4000000000 \"a\" -1\nend\n"); },
     "numbers more nodes than the file can hold"},
    // A quoted name runs on to the next quote, over the end line.
    {"name-over-end.smd", [](const std::string& p) { write(p, "version 1\nnodes\n0 \"a\" -1\n1 \"b\nend\n2 \"c\" 0\n"); },
     "nodes section has no end line"},
    // The reader takes the digits a count starts with.
    {"count-with-letters.off", [](const std::string& p) { write(p, "OFF\n8 266666666A66 0\n0 0 0\n"); },
     "more vertices and faces"},
    // A comment may stand between the counts; the reader skips it.
    {"comment-between-counts.off", [](const std::string& p) { write(p, "OFF\n4000000 #faces\n1 0\n0 0 0\n"); },
     "more vertices and faces"},
    // The reader's line buffer would be written past its end.
    {"long-line.off", [](const std::string& p) { write(p, "OFF\n1 1 0\n0 0 0" + std::string(5000, ' ') + "\n1 0\n"); },
     "line longer than 4095 characters"},
    // Face lines of no vertices, more of them than the faces declared: the
    // OFF reader's face count would go below zero.
    {"unusable-faces.off", [](const std::string& p) { write(p, "OFF\n3 1 0\n0 0 0\n1 0 1\n0 1 0\n0\nx\n"); },
     "more face lines without 1 to 9 vertices"},
    // The counts right after the keyword's letters, as the reader takes them.
    {"joined-counts.off", [](const std::string& p) { write(p, "OFF2 2 0\n0 0 0\n1 0 1\nm\n0\np"); },
     "more face lines without 1 to 9 vertices"},
    {"bad-index.ply", [](const std::string& p) {
       write(p, PLY_VERTICES + "element face 1\nproperty list uchar int vertex_index\nend_header\n"
                               "0 0 0\n1 0 0\n0 1 0\n3 0 1 7\n");
     }, nullptr},
};

class ImportRefusal : public testing::TestWithParam<BrokenFile> {};

TEST_P(ImportRefusal, NamesTheFileAndLeavesTheScene) {
  const BrokenFile& c = GetParam();
  TempFolder folder;
  const std::string path = folder.file(c.name);
  c.make(path);

  assettest::SceneWithOneNode s;
  std::string error;
  scene::ImportResult result;
  EXPECT_FALSE(scene::importAsset(path, s.scene, error, &result));

  assettest::expectRefusal(path, error, c.problem ? c.problem : "");
  s.expectUnchanged();
  EXPECT_EQ(result.top, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportRefusal, testing::ValuesIn(CASES), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

}  // namespace
