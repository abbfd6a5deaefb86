#include "cli/demo_scene.h"

#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "cli/skeleton_access.h"
#include "scene/cylinder_object.h"
#include "scene/helper_objects.h"

namespace cli {
namespace {

constexpr float TUBE_RADIUS = 1.5f;
constexpr float TUBE_LENGTH = 30.0f;
constexpr int TUBE_SEGMENTS = 60;
constexpr int TUBE_SIDES = 48;
constexpr float LINK_LENGTH = TUBE_LENGTH / 3;
constexpr float STRETCHED_HAND = 14.0f;

constexpr TimeValue frame(int f) { return f * TICKS_PER_FRAME; }

float degrees(float d) { return d * std::numbers::pi_v<float> / 180.0f; }

Quat bend(float deg) { return QFromAngAxis(degrees(deg), Point3(0, 1, 0)); }

// A joint LINK_LENGTH along its parent's z axis (at the origin without a
// parent), turning through the given angles at the given frames.
scene::Controller joint(bool atOrigin, const std::vector<std::pair<int, float>>& turns) {
  scene::Controller c;
  c.setPositionKey(0, Point3(0, 0, atOrigin ? 0.0f : LINK_LENGTH));
  for (auto [f, deg] : turns) c.setRotationKey(frame(f), bend(deg));
  return c;
}

}  // namespace

bool buildDemoScene(Context& ctx, std::string& error) {
  auto s = std::make_unique<scene::Scene>();
  scene::Node* arm =
      s->createNode(DEMO_MESH_NODE, nullptr, new scene::CylinderObject(TUBE_RADIUS, TUBE_LENGTH, TUBE_SEGMENTS, TUBE_SIDES));
  scene::Node* shoulder = s->createNode("Shoulder", nullptr, new scene::BoneObject);
  scene::Node* elbow = s->createNode("Elbow", shoulder, new scene::BoneObject);
  scene::Node* wrist = s->createNode("Wrist", elbow, new scene::BoneObject);
  scene::Node* hand = s->createNode("Hand", wrist, new scene::BoneObject);
  shoulder->setController(joint(true, {{0, 0}, {DEMO_LAST_FRAME, 30}}));
  elbow->setController(joint(false, {{0, 0}, {30, 45}, {DEMO_LAST_FRAME, 60}}));
  wrist->setController(joint(false, {{0, 0}, {DEMO_LAST_FRAME, 30}}));
  scene::Controller stretch;
  stretch.setPositionKey(0, Point3(0, 0, LINK_LENGTH));
  stretch.setPositionKey(frame(DEMO_LAST_FRAME), Point3(0, 0, STRETCHED_HAND));
  hand->setController(stretch);

  Object* skeleton = createSkeleton(ctx.plugins(), error);
  if (!skeleton) return false;
  scene::Node* holder = s->createNode(DEMO_SKELETON_NODE, nullptr, skeleton);
  Matrix3 aside(true);
  aside.SetTrans(Point3(-8, 0, 0));
  holder->setLocalTM(aside);
  ctx.adoptScene(std::move(s));

  const SkelvaneAutomation* automation = skeletonAutomation(ctx.plugins(), error);
  if (!automation) return false;
  INode* const bones[] = {elbow, wrist, hand};
  if (!automation->setBones(skeleton, bones, 3)) {
    error = "the skeleton object refused the arm's bones";
    return false;
  }
  if (!automation->acceptBoundNode(skeleton, DEMO_MESH_NODE)) {
    error = "the skeleton object refused the arm as its bound node";
    return false;
  }
  if (!ctx.scene().bindToWarp(arm, holder)) {
    error = "the arm cannot be bound to the skeleton object";
    return false;
  }
  return true;
}

}  // namespace cli
