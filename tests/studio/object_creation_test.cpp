// Placing an object with the mouse: which messages and click indices the
// creation callback gets, what the node's matrix becomes, and when the node
// stays or goes.
#include <gtest/gtest.h>

#include <vector>

#include "host/object.h"
#include "scene/view/viewport.h"
#include "studio/object_creation.h"

namespace studio_test {
namespace {

using studio::ObjectCreation;

// One callback call. The defaulted comparison lets whole call lists be compared in a single
// expectation.
struct Call {
  int msg, point;
  bool operator==(const Call&) const = default;
};

// Answers from a script and moves the matrix to x = the mouse's x.
class ScriptedCallback : public CreateMouseCallBack {
 public:
  std::vector<Call> calls;
  // With the default of 1, the press is click 0 and the release is click 1, so one drag completes
  // the object.
  int stopAt = 1;        // the click index whose click ends the creation
  bool abortOnMove = false;
  // The matrix is written before the answer is chosen, so the call that stops the creation still
  // places the node.
  int proc(ViewExp*, int msg, int point, int, IPoint2 m, Matrix3& mat) override {
    calls.push_back({msg, point});
    mat.SetTrans(Point3(static_cast<float>(m.x), 0, 0));
    // An abort wins over everything else. Of the other messages only the click at stopAt ends the
    // creation; moves and earlier clicks go on.
    if (msg == MOUSE_ABORT || (abortOnMove && msg == MOUSE_MOVE)) return CREATE_ABORT;
    return msg == MOUSE_POINT && point == stopAt ? CREATE_STOP : CREATE_CONTINUE;
  }
};

// Shared because each placed object hands out its address. Tests reset it by assignment, which
// keeps that address valid.
ScriptedCallback script;

class PlacedObject : public Object {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_HELPER; }
  CreateMouseCallBack* GetCreateMouseCallBack() override { return &script; }
};

class PlacedDesc : public ClassDesc {
 public:
  int IsPublic() override { return 1; }
  // A pointer that passes through void* must come back as the type it left as, so it is converted
  // to the base class first.
  void* Create(bool) override { return static_cast<Animatable*>(new PlacedObject); }
  const char* ClassName() override { return "Placed"; }
  SClass_ID SuperClassID() override { return SUPERCLASS_HELPER; }
  Class_ID ClassID() override { return Class_ID(0x51ace, 0xd); }
  const char* Category() override { return ""; }
};

class ObjectCreationTest : public ::testing::Test {
 protected:
  // The script outlives a single test, so its calls and settings are cleared here.
  void SetUp() override { script = ScriptedCallback(); }
  scene::Scene scene;
  scene::Viewport view{100, 100};
  PlacedDesc desc;
};

// The press is click 0, both moves carry the index of the click to come, 1, and the release is
// click 1, which stops.
TEST_F(ObjectCreationTest, PressDragReleaseIsTwoClicksWithMovesAtTheSecondIndex) {
  ObjectCreation c(scene, desc);
  c.move(view, {5, 5});
  EXPECT_TRUE(script.calls.empty()) << "nothing is made before the first press";
  c.press(view, {10, 10});
  ASSERT_NE(c.node(), nullptr);
  c.move(view, {20, 10});
  c.move(view, {30, 10});
  c.release(view, {40, 10});
  EXPECT_EQ(script.calls,
            (std::vector<Call>{{MOUSE_POINT, 0}, {MOUSE_MOVE, 1}, {MOUSE_MOVE, 1}, {MOUSE_POINT, 1}}));
  EXPECT_EQ(c.state(), ObjectCreation::State::Done);
  // The release was at x = 40, and the script puts the mouse's x into the translation.
  EXPECT_EQ(c.node()->GetNodeTM(0).GetTrans().x, 40.0f) << "the node takes the matrix of the last call";
  EXPECT_EQ(scene.nodes().size(), 1u);
}

// Only the first release counts as a click. The calls run press 0, release 1, move 2, press 2; the
// second release sends nothing, and the last press is click 3, which stops.
TEST_F(ObjectCreationTest, LaterClicksArePressesOnlyWithMovesBetween) {
  script.stopAt = 3;
  ObjectCreation c(scene, desc);
  c.press(view, {1, 1});
  c.release(view, {2, 1});
  c.move(view, {3, 1});
  c.press(view, {4, 1});
  c.release(view, {5, 1});
  EXPECT_EQ(c.state(), ObjectCreation::State::Creating);
  c.press(view, {6, 1});
  EXPECT_EQ(script.calls, (std::vector<Call>{{MOUSE_POINT, 0}, {MOUSE_POINT, 1}, {MOUSE_MOVE, 2}, {MOUSE_POINT, 2},
                                             {MOUSE_POINT, 3}}));
  EXPECT_EQ(c.state(), ObjectCreation::State::Done);
}

TEST_F(ObjectCreationTest, CancellingRemovesTheNode) {
  struct Case {
    const char* what;
    bool abortOnMove;
    bool userAborts;
  };
  for (const Case& k : {Case{"the callback cancels", true, false}, Case{"the user aborts", false, true}}) {
    SCOPED_TRACE(k.what);
    // SetUp runs once for the test, not once for each case, so the script is reset here too.
    script = ScriptedCallback();
    script.abortOnMove = k.abortOnMove;
    ObjectCreation c(scene, desc);
    c.press(view, {10, 10});
    ASSERT_EQ(scene.nodes().size(), 1u);
    if (k.userAborts)
      c.abort(view);
    else
      c.move(view, {11, 10});
    EXPECT_EQ(c.state(), ObjectCreation::State::Cancelled);
    EXPECT_EQ(c.node(), nullptr);
    EXPECT_TRUE(scene.nodes().empty());
    // The last message tells the two ways apart: the user's abort reaches the callback as
    // MOUSE_ABORT, while the callback's own refusal answers a move.
    EXPECT_EQ(script.calls.back().msg, k.userAborts ? MOUSE_ABORT : MOUSE_MOVE);
  }
}

// The inner scope destroys the creation before it is done, and its node must go with it.
TEST_F(ObjectCreationTest, ACreationLeftUnfinishedGoesWithItsNode) {
  {
    ObjectCreation c(scene, desc);
    c.press(view, {10, 10});
    ASSERT_EQ(scene.nodes().size(), 1u);
  }
  EXPECT_TRUE(scene.nodes().empty());
}

// A finished creation leaves its node behind when it is destroyed, so the second pass finds the
// name taken and gets the suffix.
TEST_F(ObjectCreationTest, NewNodesTakeTheClassNameMadeUnique) {
  for (const char* expected : {"Placed", "Placed.2"}) {
    ObjectCreation c(scene, desc);
    c.press(view, {1, 1});
    c.release(view, {1, 1});
    ASSERT_EQ(c.state(), ObjectCreation::State::Done);
    EXPECT_STREQ(c.node()->GetName(), expected);
  }
}

}  // namespace
}  // namespace studio_test
