// Which nodes of a hierarchy become bones, on small hierarchies written as
// tables: one row per node, parents first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/import/skeleton_roles.h"

namespace {

using scene::RoleInput;

// A node row: its parent, and flags M (has meshes), B (a mesh's bone), A (animated).
struct Row {
  int parent;
  const char* flags;
};

struct Hierarchy {
  const char* name;
  std::vector<Row> rows;
  std::string bones;  // one letter per node: 'b' bone, '.' not
};

std::vector<RoleInput> inputs(const std::vector<Row>& rows) {
  std::vector<RoleInput> in(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string f = rows[i].flags;
    in[i].parent = rows[i].parent;
    in[i].hasMeshes = f.find('M') != std::string::npos;
    in[i].meshBone = f.find('B') != std::string::npos;
    in[i].animated = f.find('A') != std::string::npos;
    if (rows[i].parent >= 0) ++in[rows[i].parent].children;
  }
  return in;
}

const Hierarchy CASES[] = {
    // root > hips(A) > spine(A) > head(A) > tip
    {"AnimatedChainWithTip", {{-1, ""}, {0, "A"}, {1, "A"}, {2, "A"}, {3, ""}}, ".bbbb"},
    // root > armature > hip(B) > group > knee(B): the group links the chain,
    // the armature above every joint does not.
    {"GapBetweenJointsIsFilled", {{-1, ""}, {0, ""}, {1, "B"}, {2, ""}, {3, "B"}}, "..bbb"},
    {"GapFilledAcrossTwoNodes", {{-1, ""}, {0, "B"}, {1, ""}, {2, ""}, {3, "B"}}, ".bbbb"},
    // A mesh between joints breaks the chain; it keeps its mesh.
    {"MeshBetweenJointsStaysMesh", {{-1, ""}, {0, "B"}, {1, "M"}, {2, "B"}}, ".b.b"},
    // An animated mesh node is a moving part, not a joint.
    {"AnimatedMeshIsNoJoint", {{-1, ""}, {0, "MA"}, {1, ""}}, "..."},
    // A mesh's bone is a bone even when it holds meshes.
    {"SkinBoneWithMesh", {{-1, ""}, {0, "MB"}, {1, ""}}, ".bb"},
    // Under a bone, only a childless empty node is a tip; a group with children is not.
    {"TipsOnlyWithoutChildren", {{-1, ""}, {0, "A"}, {1, ""}, {2, "M"}, {1, ""}}, ".b..b"},
    {"NoSkeleton", {{-1, ""}, {0, "M"}, {0, ""}, {2, "M"}}, "...."},
    // Two skeletons side by side stay apart: their common parent is above both.
    {"SeparateSkeletons", {{-1, ""}, {0, "A"}, {1, ""}, {0, "A"}, {3, ""}}, ".bbbb"},
};

class SkeletonRoles : public testing::TestWithParam<Hierarchy> {};

TEST_P(SkeletonRoles, BonesAsTheRuleSays) {
  const Hierarchy& h = GetParam();
  const std::vector<bool> bones = scene::boneNodes(inputs(h.rows));
  ASSERT_EQ(bones.size(), h.bones.size());
  std::string got;
  for (bool b : bones) got += b ? 'b' : '.';
  EXPECT_EQ(got, h.bones);
}

INSTANTIATE_TEST_SUITE_P(Hierarchies, SkeletonRoles, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
