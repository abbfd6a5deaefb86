// `skelvane render`: the Influence Editor's back buffer as a PNG picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "cli/program.h"

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// A decoded picture, three bytes per pixel with no padding between rows. A width of 0 means that
// the file could not be read, which is why the tests check the width before they trust any pixel
// count.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  // Counts exact matches of all three channels, so a pixel blended with its neighbours or shaded
  // even slightly is not counted. The bound i + 2 keeps the reads inside rgb and makes an empty
  // picture count 0.
  int count(uint8_t r, uint8_t g, uint8_t b) const {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
    return n;
  }
};

// Uses libpng's simplified API in two steps: the header first, then the pixels into a buffer sized
// from it. Either step failing gives an empty Image instead of a test failure here.
Image readPng(const std::string& path) {
  Image im;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return im;
  // Must be set before the size is taken, as PNG_IMAGE_SIZE depends on it: 385 x 425 pixels in
  // this format need 490875 bytes. It also makes libpng convert whatever the file stores to 8-bit
  // RGB.
  png.format = PNG_FORMAT_RGB;
  im.rgb.resize(PNG_IMAGE_SIZE(png));
  // The row stride of 0 means tightly packed rows, as count expects. On failure a fresh Image is
  // returned, not im with its buffer partly filled.
  if (!png_image_finish_read(&png, nullptr, im.rgb.data(), 0, nullptr)) return {};
  im.width = int(png.width);
  im.height = int(png.height);
  return im;
}

struct SizeCase {
  const char* screen;
  int height;  // five sixths of the screen height, at most 425
};

TEST(Render, WritesTheBackBufferAtTheEditorsSize) {
  // 480 * 5 / 6 = 400 and 300 * 5 / 6 = 250 stay under the limit; 1200 * 5 / 6 = 1000 is cut to
  // 425.
  const SizeCase cases[] = {{"", 425}, {"--screen 640x480", 400}, {"--screen 1600x1200", 425}, {"--screen 300x300", 250}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.screen);
    Workspace ws;
    const Outcome r = ws.run("render " + q(data("cli_swing.json")) + " --warp Skeleton " + c.screen + " -o view.png");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.err, IsEmpty());
    const Image im = readPng(ws.file("view.png"));
    // The width does not follow the screen, even one only 300 pixels wide.
    EXPECT_EQ(im.width, 385);
    EXPECT_EQ(im.height, c.height);
  }
}

TEST(Render, ShowsTheBonesAndTheMeshInTheEditorsColours) {
  Workspace ws;
  // The two runs differ only in --mesh, so what one picture has and the other lacks comes from the
  // mesh.
  ASSERT_EQ(ws.run("render " + q(data("cli_swing.json")) + " --warp Skeleton --view front --mesh off -o bones.png").code,
            0);
  ASSERT_EQ(ws.run("render " + q(data("cli_swing.json")) + " --warp Skeleton --view front --mesh on -o mesh.png").code,
            0);
  const Image bones = readPng(ws.file("bones.png")), mesh = readPng(ws.file("mesh.png"));
  ASSERT_EQ(bones.width, 385);
  ASSERT_EQ(mesh.width, 385);
  EXPECT_GT(bones.count(192, 192, 192), bones.width * bones.height / 2) << "background";
  EXPECT_GT(bones.count(0, 128, 0), 0) << "an unselected bone's box";
  // This zero gives the next check its meaning: black pixels in the other picture can then only be
  // the mesh's.
  EXPECT_EQ(bones.count(0, 0, 0), 0) << "no vertices without the mesh";
  EXPECT_GT(mesh.count(0, 0, 0), 0) << "the mesh's vertices";
}

struct ErrorCase {
  const char* args;
  int code;
  const char* message;
};

TEST(Render, RefusesWithOneSentence) {
  // The scene decides the cases with code 1: Nobody is missing from it, while Body exists but is
  // not a node the editor opens on. A malformed option value gives code 2.
  const ErrorCase cases[] = {
      {"--warp Nobody", 1, "has no node 'Nobody'"},
      {"--warp Body", 1, "cannot open on node 'Body'"},
      {"--warp Skeleton --view side", 2, "--view 'side' is none of"},
      {"--warp Skeleton --screen 640by480", 2, "--screen '640by480' is no size"},
      {"--warp Skeleton --screen 0x480", 2, "--screen '0x480' is no size"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.args);
    Workspace ws;
    const Outcome r = ws.run("render " + q(data("cli_swing.json")) + " " + c.args + " -o view.png");
    EXPECT_EQ(r.code, c.code);
    EXPECT_THAT(r.err, HasSubstr(c.message));
    EXPECT_FALSE(ws.has("view.png"));
  }
}

// The output's name is checked before the scene is read: the scene named
// here does not exist.
TEST(Render, AnOutputNotEndingInPngIsAUsageError) {
  // "png" and "view_png" show that the dot is required, "view.png.bak" that the ending must come
  // last.
  for (const char* name : {"view.jpg", "view", "view.png.bak", "png", "view_png"}) {
    SCOPED_TRACE(name);
    Workspace ws;
    const Outcome r = ws.run(std::string("render missing.json --warp Skeleton -o ") + name);
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr(std::string("--output: '") + name + "' does not end in .png"));
    // entries lists names starting with a dot too, so a leftover hidden file would also fail this.
    EXPECT_THAT(ws.entries(), IsEmpty());
  }
  // The ending is matched without regard to case, and the file keeps the spelling given.
  for (const char* name : {"VIEW.PNG", "view.Png"}) {
    Workspace ws;
    const Outcome r = ws.run("render " + q(data("cli_swing.json")) + " --warp Skeleton -o " + name);
    EXPECT_EQ(r.code, 0) << name << ": " << r.err;
    EXPECT_EQ(readPng(ws.file(name)).height, 425) << name;
  }
}

// A 4 x 6 quad in the x-z plane, seen from both sides (a copy of it wound
// the other way), bound to a chain of two bones: Link over its lower half, Tip
// over its upper half.
const char* const QUAD_SCENE = R"({"skelvane": 1, "framesPerSecond": 30, "nodes": [
 {"name": "Body", "object": {"type": "mesh",
   "vertices": [[-2, 0, 0], [2, 0, 0], [2, 0, 6], [-2, 0, 6], [-2, 0, 0], [2, 0, 0], [2, 0, 6], [-2, 0, 6]],
   "faces": [[0, 1, 2], [0, 2, 3], [4, 6, 5], [4, 7, 6]]}, "warps": ["Skeleton"]},
 {"name": "Root", "object": {"type": "bone"}},
 {"name": "Link", "parent": "Root", "object": {"type": "bone"}, "transform": {"position": [0, 0, 3]}},
 {"name": "Tip", "parent": "Link", "object": {"type": "bone"}, "transform": {"position": [0, 0, 3]}},
 {"name": "Skeleton", "object": {"type": "skelvane", "bones": ["Link", "Tip"], "boundNode": "Body"}},
 {"name": "Unbound", "object": {"type": "skelvane", "bones": ["Link", "Tip"], "boundNode": ""}}
]})";

// Pixels of the colour scale's warm (red to yellow) and cool (blue to cyan) halves, fully lit.
int warm(const Image& im) {
  int n = 0;
  // Green must stay below 255, so (255, 128, 0) counts but pure yellow does not. No pixel can
  // count as both warm and cool.
  for (size_t i = 0; i + 2 < im.rgb.size(); i += 3) n += im.rgb[i] == 255 && im.rgb[i + 1] < 255 && im.rgb[i + 2] == 0;
  return n;
}
int cool(const Image& im) {
  int n = 0;
  for (size_t i = 0; i + 2 < im.rgb.size(); i += 3) n += im.rgb[i] == 0 && im.rgb[i + 1] < 255 && im.rgb[i + 2] == 255;
  return n;
}

TEST(Render, VisualisePaintsTheMeshByOneBonesInfluence) {
  Workspace ws;
  writeText(ws.file("quad.json"), QUAD_SCENE);
  // Link is the first entry of the warp's bones list, hence index 0.
  for (const char* bone : {"Link", "0", "Tip"}) {
    const Outcome r = ws.run(std::string("render quad.json --warp Skeleton --view front --visualise ") + bone +
                             " -o " + bone + ".png");
    ASSERT_EQ(r.code, 0) << r.err;
  }
  EXPECT_EQ(readText(ws.file("Link.png")), readText(ws.file("0.png"))) << "a bone by name or by index";
  const Image link = readPng(ws.file("Link.png")), tip = readPng(ws.file("Tip.png"));
  ASSERT_EQ(link.width, 385);
  // The legend alone has fewer than 600 pixels of either half.
  EXPECT_GT(warm(link), 3000);
  // Link's picture must hold large areas of both halves of the scale, five times what the legend
  // could supply.
  EXPECT_GT(cool(link), 3000);
  EXPECT_NE(link.rgb, tip.rgb);
  EXPECT_EQ(link.count(128, 128, 128), 0) << "no wireframe over the painting";
  EXPECT_GT(link.count(0, 128, 0), 0) << "the bone boxes";
}

// Each command reads the file the one before it wrote, so a failed step ends the test at once.
TEST(Render, AnImportedJointStandsForItsZone) {
  Workspace ws;
  ASSERT_EQ(ws.run("import " + q(model("X/anim_test.x")) + " -o a.svs").code, 0);
  ASSERT_EQ(ws.run("bind a.svs --mesh pCylinder1 --skeleton joint1 --warp Skin -o b.svs").code, 0);
  for (const char* bone : {"joint2", "joint2_zone"}) {
    const Outcome r = ws.run(std::string("render b.svs --warp Skin --view front --visualise ") + bone + " -o " + bone +
                             ".png");
    ASSERT_EQ(r.code, 0) << bone << r.err;
  }
  EXPECT_EQ(readText(ws.file("joint2.png")), readText(ws.file("joint2_zone.png")));
  EXPECT_GT(warm(readPng(ws.file("joint2.png"))), 200) << "painted by the zone's influence";
}

TEST(Render, VisualiseRefusesAnUnknownBoneAndAMissingMesh) {
  // The warp lists two bones, so 2 is the first index past the end. Root is a node of the scene
  // but not in that list. Unbound does list Tip, so there the name is found and the painting
  // itself is refused.
  const ErrorCase cases[] = {
      {"--warp Skeleton --visualise Root", 1, "--visualise 'Root' is neither the name nor the index of a bone"},
      {"--warp Skeleton --visualise 2", 1, "--visualise '2' is neither the name nor the index of a bone"},
      {"--warp Skeleton --visualise -1", 1, "--visualise '-1' is neither the name nor the index of a bone"},
      {"--warp Unbound --visualise Tip", 1, "the influence of bone 'Tip' cannot be painted"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.args);
    Workspace ws;
    // Each case has a new folder, so the scene is written again and no picture from an earlier
    // case can be mistaken for this one's.
    writeText(ws.file("quad.json"), QUAD_SCENE);
    const Outcome r = ws.run(std::string("render quad.json ") + c.args + " -o view.png");
    EXPECT_EQ(r.code, c.code);
    EXPECT_THAT(r.err, HasSubstr(c.message));
    EXPECT_FALSE(ws.has("view.png"));
  }
}

}  // namespace
}  // namespace clitest
