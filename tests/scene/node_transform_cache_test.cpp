// A node answers a repeated question for its world transformation from what
// it worked out before; these tests change each thing that transformation
// depends on between two questions at the same times.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/quat.h"
#include "scene/graph/node.h"
#include "scene/graph/scene.h"
#include "support/near.h"

namespace {

using scene::Controller;
using scene::Node;
using scene::Scene;

constexpr TimeValue kMid = 50;
constexpr TimeValue kLate = 200;

// The world transformation by the definition: the local matrices up the chain.
Matrix3 chainTM(Node* n, TimeValue t) {
  Matrix3 m(true);
  for (; n && !n->IsRootNode(); n = n->parent()) m = m * n->localTM(t);
  return m;
}

Controller sliding(const Point3& from, const Point3& to) {
  Controller c;
  c.setPositionKey(0, from);
  c.setPositionKey(100, to);
  return c;
}

// grand > parent > child, with the parent sliding between its keys at 0 and
// 100, and a node elsewhere to link to.
struct Chain {
  Chain() {
    grand = scene.createNode("grand");
    parent = scene.createNode("parent", grand);
    child = scene.createNode("child", parent);
    other = scene.createNode("other");
    grand->setLocalTM(TransMatrix({100, 0, 0}));
    parent->setController(sliding({0, 0, 0}, {0, 10, 0}));
    child->setLocalTM(RotateZMatrix(0.5f) * TransMatrix({0, 0, 1}));
    other->setLocalTM(TransMatrix({0, 0, -7}));
  }

  Scene scene;
  Node *grand, *parent, *child, *other;
};

TEST(NodeTransformCacheTest, EveryChangeShowsInTheNextQuestionAtTheSameTimes) {
  struct Case {
    std::string name;
    std::function<void(Chain&)> change;
  };
  const std::vector<Case> cases = {
      {"parent's key", [](Chain& f) { f.parent->setController(sliding({0, 0, 0}, {0, 40, 3})); }},
      {"ancestor's matrix", [](Chain& f) { f.grand->setLocalTM(RotateXMatrix(1.0f) * TransMatrix({0, 5, 0})); }},
      {"own key", [](Chain& f) { f.child->setController(sliding({2, 0, 0}, {2, 0, 9})); }},
      {"link", [](Chain& f) { ASSERT_TRUE(f.scene.reparent(f.child, f.other)); }},
      {"parent's link", [](Chain& f) { ASSERT_TRUE(f.scene.reparent(f.parent, f.other)); }},
      {"parent deleted", [](Chain& f) { ASSERT_TRUE(f.scene.deleteNode(f.parent)); }},
      {"offset", [](Chain& f) { f.child->setObjectOffset(TransMatrix({0, 3, 0}) * RotateYMatrix(0.3f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chain f;
    Matrix3 before[2];
    int i = 0;
    // Both times asked for, twice, so that whatever is kept for them is in use.
    for (int round = 0; round < 2; ++round)
      for (TimeValue t : {kMid, kLate}) {
        f.child->GetNodeTM(t);
        f.child->GetObjectTM(t);
      }
    for (TimeValue t : {kMid, kLate}) before[i++] = f.child->GetObjectTM(t);

    c.change(f);

    i = 0;
    for (TimeValue t : {kMid, kLate}) {
      const Matrix3 world = chainTM(f.child, t);
      expectMatrixNear(f.child->GetNodeTM(t), world);
      const Matrix3 object = f.child->objectOffset() * world;
      expectMatrixNear(f.child->GetObjectTM(t), object);
      // The change must move the node, or the test shows nothing.
      EXPECT_GT(Length(object.GetTrans() - before[i].GetTrans()) + Length(object.GetRow(0) - before[i].GetRow(0)),
                1e-2f);
      ++i;
    }
  }
}

TEST(NodeTransformCacheTest, AnswersAgainWithTheSameMatrixAndValidity) {
  Chain f;
  struct Expected {
    TimeValue t;
    Interval valid;
  };
  // Between the parent's keys the transformation holds for the instant only;
  // after the last key, for ever after it.
  const Expected expected[] = {{kMid, Interval(kMid, kMid)}, {kLate, Interval(100, TIME_POSINFINITY)}};
  Matrix3 first[2];
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k < 2; ++k) {
      Interval valid = FOREVER;
      const Matrix3 m = f.child->GetNodeTM(expected[k].t, &valid);
      EXPECT_EQ(valid, expected[k].valid) << "round " << round << ", time " << expected[k].t;
      if (round == 0) first[k] = m;
      EXPECT_TRUE(m == first[k]) << "round " << round << ", time " << expected[k].t;
      expectMatrixNear(m, chainTM(f.child, expected[k].t));
      // The caller's interval is narrowed, not replaced.
      Interval narrow(kMid, kMid + 5);
      f.child->GetNodeTM(kMid, &narrow);
      EXPECT_EQ(narrow, Interval(kMid, kMid));
    }
}

TEST(NodeTransformCacheTest, ThreeTimesInTurnEachGetTheirOwnAnswer) {
  Chain f;
  const TimeValue times[] = {0, kMid, 100, kMid, 0, 100};
  for (TimeValue t : times) {
    SCOPED_TRACE(t);
    expectMatrixNear(f.child->GetNodeTM(t), chainTM(f.child, t));
    expectMatrixNear(f.parent->GetNodeTM(t), chainTM(f.parent, t));
  }
}

// The answers are trusted for as long as the scene's change counter stands
// still, so a chain never runs through a node of another scene.
TEST(NodeTransformCacheTest, NoParentFromAnotherScene) {
  Chain f;
  Scene elsewhere;
  Node* stranger = elsewhere.createNode("stranger");
  EXPECT_FALSE(f.child->setParent(stranger));
  EXPECT_EQ(f.child->parent(), f.parent);
  EXPECT_EQ(stranger->NumberOfChildren(), 0);
}

}  // namespace
