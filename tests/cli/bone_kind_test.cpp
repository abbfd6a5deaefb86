// The host's rule for what a node is as a bone.
#include <gtest/gtest.h>

#include "cli/bone_kind.h"
#include "scene/graph/box_object.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"

namespace {

using cli::BoneKind;

TEST(BoneKind, GeometryAndBonesLinkedToBonesServe) {
  scene::Scene s;
  scene::Node* top = s.createNode("Top", nullptr, new scene::BoneObject);
  scene::Node* link = s.createNode("Link", top, new scene::BoneObject);
  scene::Node* box = s.createNode("Box", link, new scene::BoxObject);
  // Box itself serves as a bone, yet it does not hold a bone object, so a bone linked to it does
  // not qualify.
  scene::Node* underBox = s.createNode("UnderBox", box, new scene::BoneObject);
  scene::Node* dummy = s.createNode("Dummy", nullptr, new scene::DummyObject);
  scene::Node* underDummy = s.createNode("UnderDummy", dummy, new scene::BoneObject);
  scene::Node* empty = s.createNode("Empty", top);
  // Empty hangs below the bone Top but holds no object. Only the direct parent counts, so
  // UnderEmpty is refused although a bone object stands higher in its chain.
  scene::Node* underEmpty = s.createNode("UnderEmpty", empty, new scene::BoneObject);
  const std::pair<scene::Node*, BoneKind> cases[] = {
      {top, BoneKind::None},           // a bone linked to the scene root
      {link, BoneKind::LinkedBone},    //
      {box, BoneKind::Geometry},       // whatever its parent
      {underBox, BoneKind::None},      // its parent is no bone object
      {dummy, BoneKind::None},         //
      {underDummy, BoneKind::None},    //
      {empty, BoneKind::None},         // no object
      {underEmpty, BoneKind::None},    //
      {nullptr, BoneKind::None},
  };
  // The last case passes a null node, so the failure message must not call GetName on it.
  for (auto [node, kind] : cases) EXPECT_EQ(cli::boneKind(node), kind) << (node ? node->GetName() : "none");
}

TEST(BoneKind, Names) {
  // The bind tests expect the words "geometry" and "linked bone" under boneKinds in the info JSON,
  // so both places must agree.
  EXPECT_STREQ(cli::boneKindName(BoneKind::Geometry), "geometry");
  EXPECT_STREQ(cli::boneKindName(BoneKind::LinkedBone), "linked bone");
  EXPECT_STREQ(cli::boneKindName(BoneKind::None), "none");
}

}  // namespace
