// Collada text handed to assimp without the spaces before numbers that its
// reader refuses or misreads, and the file that needed it.
#include <gtest/gtest.h>

#include <string>

#include "asset_files.h"
#include "scene/import/asset_import.h"
#include "scene/import/collada_text.h"

namespace {

struct Trim {
  const char* in;
  const char* out;  // none: left as it is
};

const Trim TRIMS[] = {
    {"<color>  0.0 0.0 0.0 1.0  </color>", "<color>0.0 0.0 0.0 1.0  </color>"},
    {"<v>\n\t 0 1 -2</v><vcount> 3 3</vcount>", "<v>0 1 -2</v><vcount>3 3</vcount>"},
    {"<p> .5</p><q>\r\n+1</q>", "<p>.5</p><q>+1</q>"},
    {"<name> Arm</name>", nullptr},
    {"<a>0 1</a> <b/>", nullptr},
    {"<a>\n  <b>1</b>\n</a>", nullptr},
    {"trailing >   ", nullptr},
    {"", nullptr},
};

TEST(ColladaText, SpacesBeforeANumberAfterATagGo) {
  for (const Trim& t : TRIMS) {
    const auto got = scene::trimmedColladaText(t.in);
    if (!t.out) {
      EXPECT_FALSE(got) << t.in;
    } else {
      ASSERT_TRUE(got) << t.in;
      EXPECT_EQ(*got, t.out);
    }
  }
}

TEST(ColladaText, AFileWithSpacesInItsListsImportsWithItsSkinAndAnimations) {
  scene::Scene s;
  scene::ImportResult r;
  std::string error;
  ASSERT_TRUE(scene::importAsset(assettest::model("Collada/library_animation_clips.dae"), s, error, &r)) << error;
  EXPECT_EQ(r.skinnedMeshes, 1);
  EXPECT_EQ(r.animations, 2);
  EXPECT_GT(r.zoneNodes, 2);
}

}  // namespace
