// `skelvane import-prx`: a PRX bone setup onto a skeleton object of a scene,
// with the plug-in's messages on standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/program.h"
#include "prx/prx_image.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;

const std::string RIG = data("cli_rig.json");

// The string is built from the byte range, so zero bytes inside the image are kept instead of
// ending it.
void writePrx(const Workspace& ws, const std::string& name, const std::vector<uint8_t>& bytes) {
  writeText(ws.file(name), std::string(bytes.begin(), bytes.end()));
}

// Tip then Link; Tip's falloff 4 over a zone 2 wide is stored as 2, its selection byte 7 as 7.
PrxImage tipAndLink() {
  // The {1, 1, 1} is a half extent, which makes each zone 2 wide. Link's falloff 2 therefore
  // arrives as 2 / 2 = 1, just as Tip's 4 arrives as 2.
  PrxImage img;
  img.bones.push_back({"Tip", 4.0f, 0.5f, {1, 1, 1}, 7});
  img.bones.push_back({"Link", 2.0f, 1.5f, {1, 1, 1}, 0});
  return img;
}

// Reads the scene back through info, so the tests judge what was saved and not what the import
// reported. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
// Without a Rig node the result is null, and a caller's at() on it throws.
json skeletonOf(const Workspace& ws, const std::string& scene) {
  const Outcome r = ws.run("info --json " + q(scene));
  EXPECT_EQ(r.code, 0) << r.err;
  const json info = json::parse(r.out, nullptr, false);
  for (const json& n : info.at("nodes"))
    if (n.at("name") == "Rig") return n.at("object");
  ADD_FAILURE() << "no node Rig";
  return {};
}

TEST(ImportPrx, BonesFalloffStrengthAndSelectionArriveInFileOrder) {
  Workspace ws;
  // Binding first gives Rig a bound node, which keeps the exclusion data warning of the next test
  // out of this one.
  ASSERT_EQ(ws.run("bind " + q(RIG) + " --warp Rig --mesh Body --bones Link --yes -o bound.json").code, 0);
  writePrx(ws, "rig.prx", tipAndLink().bytes());
  const Outcome r = ws.run("import-prx bound.json rig.prx --warp Rig -o imported.json");
  ASSERT_EQ(r.code, 0) << r.err;
  const json skel = skeletonOf(ws, "imported.json");
  // The bind step named Link alone, so Tip in first place shows that the file's list replaces the
  // old one and is not appended to it.
  EXPECT_EQ(skel.at("bones"), json({"Tip", "Link"}));
  EXPECT_EQ(skel.at("params").at("masterFrame"), 0);
  const json& tip = skel.at("influence").at(0);
  EXPECT_EQ(tip.at("bone"), "Tip");
  EXPECT_EQ(tip.at("falloff"), 2.0);
  EXPECT_EQ(tip.at("strength"), 0.5);
  EXPECT_EQ(tip.at("selected"), 7);
  EXPECT_EQ(skel.at("influence").at(1).at("falloff"), 1.0);
}

TEST(ImportPrx, WithoutABoundNodeTheBonesArriveWithAWarning) {
  Workspace ws;
  writePrx(ws, "rig.prx", tipAndLink().bytes());
  // The rig is used as it stands, with no node bound to Rig. The command still exits with 0,
  // because the missing binding costs only the exclusion data.
  const Outcome r = ws.run("import-prx " + q(RIG) + " rig.prx --warp Rig -o imported.json");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("Bone exclusion data can't be imported now: "));
  EXPECT_EQ(skeletonOf(ws, "imported.json").at("bones"), json({"Tip", "Link"}));
}

// A setup whose bones are Tip and Link of cli_rig.json and, between them,
// the given names, which are no node of it.
PrxImage withStrangers(const std::vector<std::string>& strangers) {
  PrxImage img;
  img.bones.push_back({"Tip"});
  // Only the name is given; the other fields keep their defaults, as this test looks at names
  // alone.
  for (const std::string& name : strangers) img.bones.push_back({name});
  img.bones.push_back({"Link"});
  return img;
}

struct Strangers {
  std::vector<std::string> names;
  std::string note;  // all of standard error, after the file's name; empty: nothing
};

TEST(ImportPrx, NamesMatchingNoNodeAreLeftOutAndCountedAfterTheOutputLine) {
  // The total counts Tip and Link too: seven strangers make 9 names. At most five are quoted and
  // the rest are counted, hence "and 2 more". The line break must come out as a backslash and an
  // n, so that the note stays on one line.
  const Strangers cases[] = {
      {{}, ""},
      {{"Ghost"}, "1 of its 3 bone names matches no node of scene 'bound.json' and was left out: 'Ghost'"},
      {{"Elbow", "Wrist"},
       "2 of its 4 bone names match no node of scene 'bound.json' and were left out: 'Elbow', 'Wrist'"},
      // A name filling all 24 bytes, a line break, an empty name, then more than are named.
      {{"G1", "Gh\nost", "", "ABCDEFGHIJKLMNOPQRSTUVWX", "G5", "G6", "G7"},
       "7 of its 9 bone names match no node of scene 'bound.json' and were left out: 'G1', 'Gh\\nost', '', "
       "'ABCDEFGHIJKLMNOPQRSTUVWX', 'G5' and 2 more"},
  };
  for (const Strangers& c : cases) {
    SCOPED_TRACE(c.names.size());
    Workspace ws;
    ASSERT_EQ(ws.run("bind " + q(RIG) + " --warp Rig --mesh Body --bones Link --yes -o bound.json").code, 0);
    writePrx(ws, "rig.prx", withStrangers(c.names).bytes());
    const Outcome r = ws.run("import-prx bound.json rig.prx --warp Rig -o imported.json");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "wrote imported.json: skeleton object 'Rig' with the bones of rig.prx\n");
    // The strangers stood between Tip and Link, so this also shows that dropping them keeps the
    // order of the others.
    EXPECT_EQ(skeletonOf(ws, "imported.json").at("bones"), json({"Tip", "Link"}));
    // Comparing the whole of standard error makes the case without strangers demand complete
    // silence.
    EXPECT_EQ(r.err, c.note.empty() ? "" : "PRX file 'rig.prx': " + c.note + "\n");
  }
}

TEST(ImportPrx, ADamagedFileWritesNothing) {
  Workspace ws;
  std::vector<uint8_t> shortBytes = tipAndLink().bytes();
  // One missing byte at the end is enough to make the file short.
  shortBytes.pop_back();
  // Numbers that are not finite within ±1e30 are damage as a short file is.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  PrxImage nanFalloff = tipAndLink(), infStrength = tipAndLink(), infExtent = tipAndLink();
  // Each variant spoils a single number and leaves the rest valid, so a failing case points to the
  // one field whose check is missing. The damage is spread over both bones and, for the extent,
  // sits on the middle axis.
  nanFalloff.bones[0].falloff = nan;
  infStrength.bones[1].strength = inf;
  infExtent.bones[0].halfExtent = {1, inf, 1};
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"short.prx", shortBytes},
      {"nan-falloff.prx", nanFalloff.bytes()},
      {"inf-strength.prx", infStrength.bytes()},
      {"inf-extent.prx", infExtent.bytes()},
  };
  for (const auto& [name, bytes] : cases) {
    writePrx(ws, name, bytes);
    const Outcome r = ws.run("import-prx " + q(RIG) + " " + name + " --warp Rig -o imported.json");
    EXPECT_EQ(r.code, 1) << name;
    // Both lines are matched exactly: the first names the file, the second states that nothing was
    // written.
    EXPECT_EQ(r.err, std::string("Error in file: ") + name + "\nPRX file '" + name +
                         "' was not imported; nothing was written\n");
    EXPECT_FALSE(ws.has("imported.json")) << name;
  }

  // A file that cannot be opened also exits with 1 but gives a message of its own, distinct from
  // that for damage.
  const Outcome missing = ws.run("import-prx " + q(RIG) + " none.prx --warp Rig -o imported.json");
  EXPECT_EQ(missing.code, 1);
  EXPECT_THAT(missing.err, HasSubstr("Can't open file to read: "));
  EXPECT_FALSE(ws.has("imported.json"));
}

TEST(ImportPrx, TheWarpMustBeASkeletonObject) {
  Workspace ws;
  writePrx(ws, "rig.prx", tipAndLink().bytes());
  // The PRX file is the valid one from the other tests, so the refusal can come only from the
  // choice of Helper.
  const Outcome r = ws.run("import-prx " + q(RIG) + " rig.prx --warp Helper -o imported.json");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("holds no skeleton object"));
  EXPECT_FALSE(ws.has("imported.json"));
}

}  // namespace
}  // namespace clitest
