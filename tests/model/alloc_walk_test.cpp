// The skeleton object's work with each of its allocations failing in turn:
// setting bones, loading its chunks, deforming a bound mesh and showing a
// message. Each run builds its scene inside the watch and destroys it there,
// so every block it leaves behind is a leak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "deform/parallel_pieces.h"
#include "model/editstate.h"
#include "host/quat.h"
#include "memory_io.h"
#include "platform/headless/headless.h"
#include "scene/graph/box_object.h"
#include "ui/messages.h"
#include "panel/choosers.h"
#include "support/allocation_walk.h"
#include "support/allocation_watch.h"
#include "support/warp_fixture.h"

using namespace skelvane;

namespace {

constexpr TimeValue kLater = 10 * TICKS_PER_FRAME;

// A scene for one run: a skeleton object with the bones C and D, where C's
// record has its own values and exclusions, and the nodes A and B besides.
class SkeletonWorld : public WarpTest {
 public:
  SkeletonWorld() {
    previousWindowSystem_ = platform::installWindowSystem(&ws);
    mainWindow = ws.createPlainWindow({0, 0, 800, 600});
    ip.setMainWindow(mainWindow);
    a = bone("A", {0, 0, 0});
    b = bone("B", {10, 0, 0}, a);
    c = bone("C", {0, 10, 0});
    d = bone("D", {0, 0, 10});
    setBones({c, d}, 12);
    BoneInfluence* r = record(c);
    r->falloff = 0.5f;
    r->strength = 2.0f;
    r->selected = 1;
    setExcluded(r, 0, true);
    setExcluded(r, 11, true);
    record(d)->strength = 3.0f;
    std::strcpy(warp->boundNodeName, "Body");
  }
  ~SkeletonWorld() override { platform::installWindowSystem(previousWindowSystem_); }
  void TestBody() override {}

  // The object as its chunks hold it, and its bones by name.
  struct Image {
    std::vector<std::string> bones;
    int refCount;
    std::string boundNode;
    std::vector<std::string> names;
    std::vector<Bytes> records;
    bool operator==(const Image&) const = default;
  };
  static Image image(SkelvaneWarp* w) {
    Image im{{}, w->refCount, w->boundNodeName, {}, {}};
    for (int i = 0; i < w->boneCount(); ++i) im.bones.push_back(w->boneAt(i) ? w->boneAt(i)->GetName() : "");
    for (int i = 0; w->influence && i < w->influence->count; ++i) {
      const InfluenceEntry& e = w->influence->entries[i];
      const auto* bytes = reinterpret_cast<const unsigned char*>(e.record.get());
      im.names.push_back(e.boneName);
      im.records.emplace_back(bytes, bytes + influenceSize(e.record->vertexCount));
    }
    return im;
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> all;
    for (const platform::RecordedMessage& m : ws.messages()) all.push_back(m.caption + "|" + m.text);
    return all;
  }

  using WarpTest::bones;
  using WarpTest::record;
  using WarpTest::setBones;
  using WarpTest::warp;
  using WarpTest::warpNode;
  platform::HeadlessWindowSystem ws;
  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
  platform::Window mainWindow = nullptr;
  scene::Node *a, *b, *c, *d;
};

using Walk = AllocationWalk<SkeletonWorld>;

class SkeletonAllocationWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  }
};

TEST_F(SkeletonAllocationWalk, SettingBonesChangesAllOrNothing) {
  SkeletonWorld::Image before, after;
  bool set = false;
  Walk walk;
  walk.scenario = [&](SkeletonWorld& w) {
    {
      AllocationWatch::Aside aside;
      before = SkeletonWorld::image(w.warp);
    }
    INode* chosen[] = {w.a, w.b, w.c};
    set = setBones(w.warp, &w.ip, chosen, 3);
  };
  SkeletonWorld::Image full;
  int whole = 0, refused = 0;
  walk.look = [&](SkeletonWorld& w, size_t) {
    after = SkeletonWorld::image(w.warp);
    if (full.bones.empty()) full = after;
    EXPECT_TRUE(w.shown().empty());
    if (set) {
      EXPECT_EQ(after, full);
      ++whole;
    } else {
      EXPECT_EQ(after, before);
      ++refused;
    }
  };
  walk.everyRequest(5);
  // C keeps its record in the new list; A and B start with the defaults.
  ASSERT_EQ(full.bones, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(full.records[2], before.records[0]);
  EXPECT_GT(refused, 0);
}

TEST_F(SkeletonAllocationWalk, LoadingKeepsWhatWasReadBeforeAFailure) {
  std::vector<Chunk> chunks;
  SkeletonWorld::Image saved;
  SkelvaneWarp* loaded = nullptr;
  IOResult result = IO_OK;
  Walk walk;
  walk.prepare = [&](SkeletonWorld& w) {
    MemorySave out;
    ASSERT_EQ(w.warp->Save(&out), IO_OK);
    {
      AllocationWatch::Aside aside;
      chunks = out.chunks;
      saved = SkeletonWorld::image(w.warp);
    }
    loaded = new SkelvaneWarp;
  };
  walk.scenario = [&](SkeletonWorld&) {
    MemoryLoad in(chunks);
    result = loaded->Load(&in);
  };
  int failures = 0;
  walk.look = [&](SkeletonWorld&, size_t) {
    SkeletonWorld::Image got = SkeletonWorld::image(loaded);
    // Bones are references, which the host restores itself.
    got.bones = saved.bones;
    if (result == IO_OK) {
      EXPECT_EQ(got, saved);
      return;
    }
    ++failures;
    EXPECT_EQ(result, IO_ERROR);
    // The reference count and the bound node come before the table.
    EXPECT_EQ(got.refCount, saved.refCount);
    EXPECT_EQ(got.boundNode, saved.boundNode);
    // Entries read whole stay; after the failing one every entry is empty.
    ASSERT_LE(got.names.size(), saved.names.size());
    size_t i = 0;
    while (i < got.names.size() && got.names[i] == saved.names[i] && got.records[i] == saved.records[i]) ++i;
    for (size_t k = i + 1; k < got.names.size(); ++k) {
      EXPECT_EQ(got.names[k], "") << k;
      EXPECT_EQ(got.records[k].size(), influenceSize(0)) << k;
    }
  };
  walk.afterwards = [&](SkeletonWorld&) {
    // The object stays usable: it saves what it holds.
    MemorySave out;
    EXPECT_EQ(loaded->Save(&out), IO_OK);
    loaded->DeleteMe();
  };
  walk.everyRequest(4);
  EXPECT_GT(failures, 0);
}

// The bound mesh: a box beside the bones, bound to the skeleton, while the
// bone A turns from frame 0 to kLater.
void bindTurningBox(SkeletonWorld& w) {
  scene::Node* body = w.scene.createNode("Body", nullptr, new scene::BoxObject(2, 2, 2));
  body->setLocalTM(TransMatrix(Point3(12, 0, 0)));
  scene::Controller turn;
  turn.setRotationKey(0, Quat());
  turn.setRotationKey(kLater, QFromAngAxis(0.7f, Point3(0, 0, 1)));
  w.a->setController(turn);
  w.setBones({w.a, w.b});
  ASSERT_NE(w.scene.bindToWarp(body, w.warpNode), nullptr);
}

std::vector<Point3> evaluate(SkeletonWorld& w, TimeValue t) {
  const ObjectState& os = w.scene.findNode("Body")->EvalWorldState(t);
  std::vector<Point3> points;
  for (int i = 0; i < os.obj->NumPoints(); ++i) points.push_back(os.obj->GetPoint(i));
  return points;
}

std::vector<Point3> restInWorld(SkeletonWorld& w, TimeValue t) {
  scene::Node* n = w.scene.findNode("Body");
  const Matrix3 tm = n->GetObjectTM(t);
  std::vector<Point3> points;
  for (int i = 0; i < n->GetObjectRef()->NumPoints(); ++i) points.push_back(n->GetObjectRef()->GetPoint(i) * tm);
  return points;
}

// A failing evaluation either deforms as usual or, without the room it needs,
// leaves the mesh where it is in world space; the editor's copy is then either
// the result or absent; and the next evaluation deforms again.
void walkDeformation(bool steady) {
  std::vector<Point3> points, rest, deformed, laterFull;
  std::vector<Point3> copy;
  bool copied = false;
  Walk walk;
  walk.prepare = [&](SkeletonWorld& w) {
    bindTurningBox(w);
    editState().editorOpen = true;
    // The editor's copy and the kept weights exist once the mesh was evaluated.
    if (steady) evaluate(w, kLater / 2);
  };
  // The pass without kept weights asks the thread pool for its size, which
  // the pool finds out once for good the first time it is asked.
  walk.settle = [](SkeletonWorld&) { parallelSlots(); };
  walk.scenario = [&](SkeletonWorld& w) {
    const std::vector<Point3> got = evaluate(w, kLater);
    AllocationWatch::Aside aside;
    points = got;
  };
  int full = 0, unmoved = 0;
  walk.look = [&](SkeletonWorld& w, size_t) {
    rest = restInWorld(w, kLater);
    copied = !editState().editorVertexCache.empty();
    if (copied) copy.assign(editState().editorVertexCache.begin(), editState().editorVertexCache.end());
    if (deformed.empty()) deformed = points;
    if (points == deformed) {
      ++full;
      if (copied) EXPECT_EQ(copy, points);
    } else {
      EXPECT_EQ(points, rest);
      ++unmoved;
    }
    EXPECT_NE(deformed, rest);
  };
  walk.afterwards = [&](SkeletonWorld& w) {
    const std::vector<Point3> later = evaluate(w, kLater / 3);
    {
      AllocationWatch::Aside aside;
      if (laterFull.empty()) laterFull = later;
      EXPECT_EQ(later, laterFull);
    }
    editState().editorOpen = false;
    releaseEditorVertexCache();
  };
  if (!steady) {
    walk.everyRequest(3);
    EXPECT_GT(full, 0);
    EXPECT_GT(unmoved, 0);
    return;
  }
  // Once the weights and the scratch are kept there is nothing to refuse.
  size_t leaked = 0, counted = 1;
  walk.run(0, nullptr, leaked);
  walk.run(0, &counted, leaked);
  EXPECT_EQ(counted, 0u);
  EXPECT_EQ(leaked, 0u);
  EXPECT_GT(full, 0);
}

TEST_F(SkeletonAllocationWalk, FirstDeformationDeformsOrLeavesTheMeshInWorldSpace) { walkDeformation(false); }
TEST_F(SkeletonAllocationWalk, SteadyDeformationAsksForNothing) { walkDeformation(true); }

TEST_F(SkeletonAllocationWalk, AMessageWithoutItsBufferIsNoButton) {
  int answer = -1;
  std::vector<std::string> shown;
  Walk walk;
  walk.prepare = [](SkeletonWorld& w) { w.ws.queueAnswer(platform::ANSWER_YES); };
  walk.scenario = [&](SkeletonWorld& w) {
    answer = showMessage(w.mainWindow, platform::MSGBOX_YESNO, "Question|%s %d", "Really", 7);
  };
  walk.look = [&](SkeletonWorld& w, size_t failedSize) {
    shown = w.shown();
    if (failedSize == 0) {
      EXPECT_EQ(answer, platform::ANSWER_YES);
      EXPECT_EQ(shown, std::vector<std::string>{"Question|Really 7"});
    } else {
      EXPECT_EQ(answer, 0);
      EXPECT_TRUE(shown.empty());
    }
  };
  walk.everyRequest(1);
}

}  // namespace

namespace {

// The watch itself: which requests count, that only the n-th fails, and that
// it sees every block that was not given back.
TEST(AllocationWatchCounting, OnlyTheNthNullableRequestFailsAndUnfreedBlocksAreSeen) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  // Through volatile pointers, so the calls are not folded away.
  void* (*volatile allocate)(size_t) = std::malloc;
  void* (*volatile reallocate)(void*, size_t) = std::realloc;
  void (*volatile release)(void*) = std::free;
  AllocationWatch watch;
  watch.failCounted(3);
  void* first = allocate(10);
  auto* thrown = new int[4];  // a throwing new is not counted
  void* second = reallocate(nullptr, 20);
  void* third = allocate(30);
  auto* fourth = new (std::nothrow) char[40];
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  EXPECT_TRUE(watch.failureHappened());
  EXPECT_EQ(watch.failedSize(), 30u);
  EXPECT_EQ(watch.counted(), 4u);
  EXPECT_EQ(watch.outstanding(), 4u);
  void* moved = reallocate(second, 1 << 20);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(watch.outstanding(), 4u);
  release(first);
  delete[] thrown;
  delete[] fourth;
  EXPECT_EQ(watch.outstanding(), 1u);
  {
    AllocationWatch::Aside aside;
    void* kept = allocate(50);
    EXPECT_EQ(watch.outstanding(), 1u);
    release(kept);
  }
  release(moved);
  EXPECT_EQ(watch.outstanding(), 0u);
}

}  // namespace
