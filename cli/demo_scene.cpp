/*
 * Builds two animated test scenes in memory, a small arm and a large cylinder. Both follow the
 * same path: create the mesh node and a chain of bone nodes, give the bones keyed controllers,
 * then pass everything to bindSkeleton. That step makes the skeleton object, gives the scene to
 * the context and binds the mesh, so the builders must finish their nodes before calling it.
 */
#include "cli/demo_scene.h"

#include <cstdio>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "common/skeleton_access.h"
#include "scene/files/one_line.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/helper_objects.h"

namespace cli {
namespace {

constexpr float TUBE_RADIUS = 1.5f;
constexpr float TUBE_LENGTH = 30.0f;
// 60 segments have 61 rings of 48 vertices, which with the two cap centres makes 61 * 48 + 2 =
// 2930.
constexpr int TUBE_SEGMENTS = 60;
constexpr int TUBE_SIDES = 48;
// 30 / 3 = 10 units, so the three links span the tube exactly at frame 0.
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

// Makes the skeleton object in its own node beside the scene's other nodes,
// hands the scene to ctx and binds the mesh node to the skeleton with bones.
bool bindSkeleton(Context& ctx, std::unique_ptr<scene::Scene> s, scene::Node* mesh,
                  const std::vector<INode*>& bones, std::string& error) {
  // Made before the scene changes hands, so a failure here leaves the context's current scene in
  // place.
  Object* skeleton = common::createSkeleton(ctx.plugins(), error);
  if (!skeleton) return false;
  scene::Node* holder = s->createNode(DEMO_SKELETON_NODE, nullptr, skeleton);
  Matrix3 aside(true);
  // 8 units to the side, clear of the demo tube's radius of 1.5 and of the big cylinder's radius
  // of 5.
  aside.SetTrans(Point3(-8, 0, 0));
  holder->setLocalTM(aside);
  // From here s is empty and the scene is reached through ctx; mesh, holder and the bones stay
  // valid, since only the ownership of the scene moved.
  ctx.adoptScene(std::move(s));

  const SkelvaneAutomation* automation = common::skeletonAutomation(ctx.plugins(), error);
  if (!automation) return false;
  if (!automation->setBones(skeleton, bones.data(), static_cast<int>(bones.size()))) {
    error = "the skeleton object refused the bones of " + scene::quote(mesh->GetName());
    return false;
  }
  if (!automation->acceptBoundNode(skeleton, mesh->GetName())) {
    error = "the skeleton object refused " + scene::quote(mesh->GetName()) + " as its bound node";
    return false;
  }
  if (!ctx.scene().bindToWarp(mesh, holder)) {
    error = scene::quote(mesh->GetName()) + " cannot be bound to the skeleton object";
    return false;
  }
  return true;
}

}  // namespace

bool buildDemoScene(Context& ctx, std::string& error) {
  auto s = std::make_unique<scene::Scene>();
  // The mesh node has no parent, so it stays still while the chain beside it turns.
  scene::Node* arm =
      s->createNode(DEMO_MESH_NODE, nullptr, new scene::CylinderObject(TUBE_RADIUS, TUBE_LENGTH, TUBE_SEGMENTS, TUBE_SIDES));
  scene::Node* shoulder = s->createNode("Shoulder", nullptr, new scene::BoneObject);
  scene::Node* elbow = s->createNode("Elbow", shoulder, new scene::BoneObject);
  scene::Node* wrist = s->createNode("Wrist", elbow, new scene::BoneObject);
  scene::Node* hand = s->createNode("Hand", wrist, new scene::BoneObject);
  shoulder->setController(joint(true, {{0, 0}, {DEMO_LAST_FRAME, 30}}));
  elbow->setController(joint(false, {{0, 0}, {30, 45}, {DEMO_LAST_FRAME, 60}}));
  wrist->setController(joint(false, {{0, 0}, {DEMO_LAST_FRAME, 30}}));
  // The hand has position keys only: its link grows from 10 to 14 units and never turns.
  scene::Controller stretch;
  stretch.setPositionKey(0, Point3(0, 0, LINK_LENGTH));
  stretch.setPositionKey(frame(DEMO_LAST_FRAME), Point3(0, 0, STRETCHED_HAND));
  hand->setController(stretch);
  // The shoulder is left out of the bones: it only marks where the first link starts, and each
  // listed node stands at the far end of its link.
  return bindSkeleton(ctx, std::move(s), arm, {elbow, wrist, hand}, error);
}

bool buildBigScene(Context& ctx, std::string& error) {
  // The link length follows the bone count, here 200 / 20 = 10 units, so the chain always ends at
  // the cylinder's top.
  constexpr float radius = 5.0f, height = 200.0f, link = height / BIG_BONES;
  constexpr int sides = 500, rings = 200;
  constexpr float turn = 20.0f;  // degrees each link turns over the frames
  auto s = std::make_unique<scene::Scene>();
  // The cylinder takes segments, one fewer than its rings: 199 segments give 200 * 500 + 2 =
  // 100,002 vertices.
  scene::Node* cylinder =
      s->createNode(BIG_MESH_NODE, nullptr, new scene::CylinderObject(radius, height, rings - 1, sides));
  scene::Node* parent = s->createNode("Root", nullptr, new scene::BoneObject);
  std::vector<INode*> bones;
  for (int i = 1; i <= BIG_BONES; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Link%02d", i);
    scene::Node* n = s->createNode(name, parent, new scene::BoneObject);
    scene::Controller c;
    c.setPositionKey(0, Point3(0, 0, link));
    c.setRotationKey(0, Quat());
    // Odd links turn about x and even ones about y, so Link01 bends one way and Link02 across it.
    c.setRotationKey(frame(BIG_LAST_FRAME), QFromAngAxis(degrees(turn), i % 2 ? Point3(1, 0, 0) : Point3(0, 1, 0)));
    n->setController(c);
    bones.push_back(n);
    // Each link becomes the next one's parent, which makes a chain and not 20 children of the
    // root.
    parent = n;
  }
  return bindSkeleton(ctx, std::move(s), cylinder, bones, error);
}

}  // namespace cli
