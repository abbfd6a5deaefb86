// The names `deform` gives its files.
#include <gtest/gtest.h>

#include "common/output_names.h"

namespace {

// An empty node or an absent frame leaves its part out of the name. The frame is optional because
// 0 is a real frame and gives _0000.
struct Case {
  const char* out;
  const char* node;
  std::optional<int> frame;
  const char* expected;
};

const Case CASES[] = {
    {"bent.obj", "", std::nullopt, "bent.obj"},
    {"bent.obj", "", 10, "bent_0010.obj"},
    {"bent.obj", "", 12345, "bent_12345.obj"},
    {"out/bent.PLY", "", 7, "out/bent_0007.PLY"},
    {"bent.obj", "Arm", std::nullopt, "bent_Arm.obj"},
    {"bent.obj", "Arm", 3, "bent_Arm_0003.obj"},
    {"a.b/bent.v2.obj", "Left Arm/1", 0, "a.b/bent.v2_Left_Arm_1_0000.obj"},
    {"bent.obj", "Bone.013-end", std::nullopt, "bent_Bone.013-end.obj"},
};

TEST(OutputNames, FramesAndNodesGoBeforeTheExtension) {
  for (const Case& c : CASES)
    EXPECT_EQ(common::meshOutputPath(c.out, c.node, c.frame), c.expected) << c.out << " " << c.node;
}

// The extension is matched without regard to case and must end the path: "a.obj/" ends in a slash,
// "obj" has no dot and "a.objx" goes on after it.
TEST(OutputNames, MeshPathsEndInObjOrPly) {
  for (const char* yes : {"a.obj", "a.OBJ", "dir.x/a.ply", "a.Ply"}) EXPECT_TRUE(common::isMeshPath(yes)) << yes;
  for (const char* no : {"a.stl", "obj", "a.obj/", "a.objx", "a.json", ""}) EXPECT_FALSE(common::isMeshPath(no)) << no;
}

}  // namespace
