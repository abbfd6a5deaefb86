// A motion-capture skeleton: the joints of the BVH text become a linked chain
// of bones, keyed frame by frame with the rotations the text gives.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "asset_files.h"
#include "scene/import/asset_import.h"
#include "scene_probe.h"

namespace {

using assettest::isBone;
using scene::Node;

// What the BVH text says, read independently of the import.
struct BvhJoint {
  std::string name;
  // Index into BvhText::joints, where a parent stands before its children; -1 for the root.
  int parent = -1;
  // Stays false for a joint whose chain ends in an end site.
  bool hasChildJoint = false;
  Point3 offset;
  // Channel words in the order of the text, which is also the order of the joint's values in a
  // frame line.
  std::vector<std::string> channels;
  int firstChannel = 0;  // index of its first value in a frame line
};

// A frame holds the values of all joints in one row; BvhJoint::firstChannel tells where each
// joint's share begins.
struct BvhText {
  std::vector<BvhJoint> joints;
  int frames = 0;
  double frameTime = 0;
  std::vector<double> firstFrame, lastFrame;
};

// Stops at the first word that is not a number, so a blank line gives an empty list.
std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// Reads word by word and passes over words it does not know. "Frame Time:" is therefore caught by
// its second word. The stack of open braces tells which joint an OFFSET or CHANNELS line belongs
// to.
BvhText readBvh(const std::string& path) {
  BvhText bvh;
  std::istringstream in(assettest::readText(path));
  std::vector<int> open;  // joint index per open brace; -1 for an end site
  int pendingJoint = -1, channels = 0;
  std::string word;
  while (in >> word) {
    if (word == "ROOT" || word == "JOINT") {
      BvhJoint j;
      in >> j.name;
      // The innermost open brace that belongs to a joint is the parent. For the root no brace is
      // open, so its parent stays -1.
      for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (*it >= 0) {
          j.parent = *it;
          bvh.joints[*it].hasChildJoint = true;
          break;
        }
      }
      bvh.joints.push_back(j);
      pendingJoint = static_cast<int>(bvh.joints.size()) - 1;
    } else if (word == "End") {
      in >> word;  // Site
      // The brace that follows opens an end site, not a joint.
      pendingJoint = -1;
    } else if (word == "{") {
      open.push_back(pendingJoint);
    } else if (word == "}") {
      open.pop_back();
    } else if (word == "OFFSET") {
      Point3 p;
      in >> p.x >> p.y >> p.z;
      // An end site's offset is dropped; otherwise it would have to land on some joint and
      // overwrite the real one.
      if (!open.empty() && open.back() >= 0) bvh.joints[open.back()].offset = p;
    } else if (word == "CHANNELS") {
      int n = 0;
      in >> n;
      BvhJoint& j = bvh.joints[open.back()];
      // A running total gives the columns: if the root has 6 channels it takes 0 to 5, and the
      // next joint starts at 6.
      j.firstChannel = channels;
      channels += n;
      for (int i = 0; i < n; ++i) {
        in >> word;
        j.channels.push_back(word);
      }
    } else if (word == "Frames:") {
      in >> bvh.frames;
    } else if (word == "Time:") {
      in >> bvh.frameTime;
      std::string line, last;
      // Finishes the "Time:" line, so that the loop starts with the lines of values.
      std::getline(in, line);
      while (std::getline(in, line)) {
        // Blank lines are skipped, so a trailing one does not become the last frame.
        if (numbers(line).empty()) continue;
        if (bvh.firstFrame.empty()) bvh.firstFrame = numbers(line);
        last = line;
      }
      bvh.lastFrame = numbers(last);
    }
  }
  return bvh;
}

// The joint's rotation in a frame as the text defines it: Euler angles in
// degrees, the first listed channel outermost, acting on column vectors.
Point3 rotateAsBvh(const BvhJoint& j, const std::vector<double>& frame, Point3 v) {
  // The outermost rotation acts last, so the channels run from last to first. Channels listed Z,
  // Y, X turn v about X, then Y, then Z.
  for (int c = static_cast<int>(j.channels.size()) - 1; c >= 0; --c) {
    const std::string& ch = j.channels[c];
    if (ch.find("rotation") == std::string::npos) continue;
    const double a = frame[j.firstChannel + c] * std::numbers::pi / 180.0;
    const double cs = std::cos(a), sn = std::sin(a);
    const double x = v.x, y = v.y, z = v.z;
    if (ch[0] == 'X') v = Point3(float(x), float(cs * y - sn * z), float(sn * y + cs * z));
    if (ch[0] == 'Y') v = Point3(float(cs * x + sn * z), float(y), float(-sn * x + cs * z));
    // By 90 degrees, (1, 0, 0) becomes (0, 1, 0): a counterclockwise turn for positive angles.
    if (ch[0] == 'Z') v = Point3(float(cs * x - sn * y), float(sn * x + cs * y), float(z));
  }
  return v;
}

// The text is parsed once for the whole suite and only read afterwards, while each test imports
// the file into a scene of its own.
class BvhImport : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    path_ = new std::string(assettest::model("BVH/01_01.bvh"));
    bvh_ = new BvhText(readBvh(*path_));
  }
  static void TearDownTestSuite() {
    delete bvh_;
    delete path_;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can index the joints
    // freely.
    ASSERT_GT(bvh_->joints.size(), 20u);
    // The file's own axes, to compare with its text.
    scene::ImportOptions asWritten;
    asWritten.up = 'z';
    ASSERT_TRUE(scene::importAsset(*path_, scene, error, &result, asWritten)) << error;
  }

  static std::string* path_;
  static BvhText* bvh_;
  scene::Scene scene;
  scene::ImportResult result;
  std::string error;
};

std::string* BvhImport::path_ = nullptr;
BvhText* BvhImport::bvh_ = nullptr;

TEST_F(BvhImport, JointsFormALinkedChainOfBones) {
  const BvhText& bvh = *bvh_;
  for (const BvhJoint& j : bvh.joints) {
    Node* node = scene.findNode(j.name);
    ASSERT_NE(node, nullptr) << j.name;
    EXPECT_TRUE(isBone(node)) << j.name;
    if (j.parent < 0) {
      EXPECT_EQ(node, result.top);
      EXPECT_EQ(node->parent(), scene.root());
    } else {
      ASSERT_EQ(node->parent(), scene.findNode(bvh.joints[j.parent].name)) << j.name;
      EXPECT_TRUE(isBone(node->parent())) << j.name << " is a linked bone";
    }
    // Each end site becomes the bone tip of the last joint of its chain.
    if (!j.hasChildJoint) {
      // The single child is the end site's bone, which has no children itself.
      ASSERT_EQ(node->children().size(), 1u) << j.name;
      EXPECT_TRUE(isBone(node->children()[0])) << j.name;
      EXPECT_TRUE(node->children()[0]->children().empty());
    }
  }
  EXPECT_EQ(result.meshNodes, 0);
  EXPECT_EQ(result.dummyNodes, 0);
  EXPECT_EQ(result.boneNodes, result.nodes);
}

TEST_F(BvhImport, EveryFrameIsAKeyAtItsHostTime) {
  const BvhText& bvh = *bvh_;
  ASSERT_GT(bvh.frames, 1000);
  // The first frame is at time 0, so the last is at (frames - 1) steps: 3 frames of 0.01 seconds
  // end at 0.02. Rounding the whole product once keeps rounding errors from adding up over the
  // frames.
  const TimeValue last = static_cast<TimeValue>(std::llround((bvh.frames - 1) * bvh.frameTime * TICKS_PER_SECOND));
  EXPECT_EQ(result.animationRange, Interval(0, last));
  for (const BvhJoint& j : bvh.joints) {
    const scene::Controller& c = scene.findNode(j.name)->controller();
    ASSERT_FALSE(c.isStatic()) << j.name;
    ASSERT_EQ(c.rotationKeys().size(), size_t(bvh.frames)) << j.name;
    EXPECT_EQ(c.rotationKeys()[1].time, std::llround(bvh.frameTime * TICKS_PER_SECOND)) << j.name;
    EXPECT_EQ(c.rotationKeys().back().time, last) << j.name;
    // Six channels are three of position and three of rotation. Other joints are expected to hold
    // a single position key.
    const bool moves = j.channels.size() == 6;
    EXPECT_EQ(c.positionKeys().size(), moves ? size_t(bvh.frames) : 1u) << j.name;
    // A joint without position channels stays at its offset from the parent.
    if (!moves) assettest::expectNear(c.position(last / 2), j.offset, 1e-5f, j.name);
  }
}

TEST_F(BvhImport, FirstAndLastFramesMatchTheText) {
  const BvhText& bvh = *bvh_;
  const TimeValue lastTime = scene.findNode(bvh.joints[0].name)->controller().rotationKeys().back().time;
  const struct {
    const std::vector<double>& values;
    TimeValue t;
  } frames[] = {{bvh.firstFrame, 0}, {bvh.lastFrame, lastTime}};
  for (const auto& f : frames) {
    // rotateAsBvh indexes the frame without a bounds check, so the row must be exactly as long as
    // the channels add up to.
    ASSERT_EQ(f.values.size(), size_t(bvh.joints.back().firstChannel + bvh.joints.back().channels.size()));
    for (const BvhJoint& j : bvh.joints) {
      const Matrix3 local = scene.findNode(j.name)->localTM(f.t);
      // The images of the three unit axes determine a rotation completely.
      for (const Point3& v : {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)}) {
        assettest::expectNear(local.VectorTransform(v), rotateAsBvh(j, f.values, v), 1e-4f,
                              j.name + " at " + std::to_string(f.t));
      }
    }
    const BvhJoint& root = bvh.joints[0];
    // The root is the first joint, so its values open the row and columns 0 to 2 are its position.
    ASSERT_EQ(root.channels[0], "Xposition");
    const Point3 rootPosition(float(f.values[0]), float(f.values[1]), float(f.values[2]));
    assettest::expectNear(scene.findNode(root.name)->localTM(f.t).GetTrans(), rootPosition, 1e-4f);
  }
  // The text's first frame turns LeftUpLeg by -17 degrees about Z.
  const BvhJoint* leg = nullptr;
  for (const BvhJoint& j : bvh.joints) {
    if (j.name == "LeftUpLeg") leg = &j;
  }
  ASSERT_NE(leg, nullptr);
  // Guards the figure worked out by hand below against a different model file.
  ASSERT_EQ(bvh.firstFrame[leg->firstChannel], -17);
  const Quat q = scene.findNode("LeftUpLeg")->controller().rotationKeys()[0].value;
  // A quaternion holds the half angle: -8.5 degrees gives w of about 0.989 and z of about -0.148.
  // The negated quaternion would be the same rotation but fail here, so the sign is checked too.
  const float half = -17.0f * std::numbers::pi_v<float> / 360.0f;
  EXPECT_NEAR(q.w, std::cos(half), 1e-5f);
  EXPECT_NEAR(q.z, std::sin(half), 1e-5f);
}

}  // namespace
