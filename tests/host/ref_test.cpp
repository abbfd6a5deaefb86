/*
 * Checks the reference system: makers hold targets in numbered slots, and each target keeps a list
 * of its dependents. The tests follow a link from its making to its release, see when a target is
 * deleted with its last dependent, and trace how change and deletion messages travel. Every
 * destroyed Target writes its id to a list owned by the fixture, so a test can tell deletion from
 * mere release without touching freed memory.
 */
#include "host/ref.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Null outside a RefTest, in which case destroyed targets are not recorded.
std::vector<int>* deletions = nullptr;

// With autoDelete the target goes when its last dependent does; without it the test owns the
// target and must delete it.
class Target : public ReferenceTarget {
 public:
  explicit Target(int id, bool autoDelete = true) : id(id), autoDelete(autoDelete) {}
  ~Target() override { if (deletions) deletions->push_back(id); }
  SClass_ID SuperClassID() override { return 0x1234; }
  bool DeleteWhenUnreferenced() override { return autoDelete; }
  int id;
  bool autoDelete;
};

// A maker with a few slots that records the messages it receives.
class Maker : public ReferenceTarget {
 public:
  explicit Maker(int n, bool selfDeleteOnTargetDeleted = false)
      : refs(n, nullptr), selfDelete(selfDeleteOnTargetDeleted) {}
  // The references must go here: once the base destructor runs, virtual calls no longer reach
  // Maker's slots.
  ~Maker() override { DeleteAllRefsFromMe(); }
  SClass_ID SuperClassID() override { return 0x4321; }
  // Makers live on the test's stack even when something refers to them.
  bool DeleteWhenUnreferenced() override { return false; }
  int NumRefs() override { return static_cast<int>(refs.size()); }
  RefTargetHandle GetReference(int i) override { return i < NumRefs() ? refs[i] : nullptr; }
  void SetReference(int i, RefTargetHandle t) override { if (i < NumRefs()) refs[i] = t; }
  RefResult NotifyRefChanged(Interval, RefTargetHandle h, PartID&, RefMessage m) override {
    messages.push_back(m);
    if (m == kRefMsgTargetDeleted && selfDelete) {
      // The object may be gone after DeleteMe, so the method returns at once without reading a
      // member.
      DeleteMe();
      return REF_STOP;
    }
    return stop ? REF_STOP : REF_SUCCEED;
  }
  std::vector<RefTargetHandle> refs;
  std::vector<RefMessage> messages;
  bool selfDelete;
  bool stop = false;
};

class RefTest : public ::testing::Test {
 protected:
  void SetUp() override { deletions = &deleted; }
  // The list belongs to the fixture, which is destroyed next.
  void TearDown() override { deletions = nullptr; }
  std::vector<int> deleted;
};

TEST_F(RefTest, MakeRefRegistersTheMakerAsDependent) {
  // Not deleted by hand: m drops the last reference when it leaves scope, and the target goes with
  // it.
  Target* t = new Target(1);
  Maker m(2);
  EXPECT_EQ(m.MakeRefByID(FOREVER, 0, t), REF_SUCCEED);
  EXPECT_EQ(m.GetReference(0), t);
  ASSERT_EQ(t->Dependents().size(), 1u);
  EXPECT_EQ(t->Dependents()[0], &m);
  t->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  EXPECT_EQ(m.messages, std::vector<RefMessage>{kRefMsgChange});
}

TEST_F(RefTest, OutOfRangeReferenceFails) {
  Target* t = new Target(1, false);
  Maker m(1);
  EXPECT_EQ(m.MakeRefByID(FOREVER, 1, t), REF_FAIL);
  EXPECT_FALSE(t->HasDependents());
  delete t;
}

TEST_F(RefTest, DeleteReferenceDeletesAnUnreferencedTargetButNotAnOwnedOne) {
  Target* owned = new Target(1);
  Target* sceneOwned = new Target(2, false);
  Maker m(2);
  m.MakeRefByID(FOREVER, 0, owned);
  m.MakeRefByID(FOREVER, 1, sceneOwned);
  m.DeleteReference(0);
  EXPECT_EQ(deleted, std::vector<int>{1});
  EXPECT_EQ(m.GetReference(0), nullptr);
  m.DeleteReference(1);
  // Still just the first id: the second target was released but lives on.
  EXPECT_EQ(deleted, std::vector<int>{1});
  EXPECT_FALSE(sceneOwned->HasDependents());
  delete sceneOwned;
}

TEST_F(RefTest, ReplaceReferenceReleasesTheOldTarget) {
  Target* a = new Target(1);
  Target* b = new Target(2);
  Maker m(1);
  m.MakeRefByID(FOREVER, 0, a);
  m.ReplaceReference(0, b);
  EXPECT_EQ(deleted, std::vector<int>{1});
  EXPECT_EQ(m.GetReference(0), b);
}

TEST_F(RefTest, ASharedTargetSurvivesUntilItsLastDependentGoes) {
  Target* t = new Target(1);
  Maker a(1), b(1);
  a.MakeRefByID(FOREVER, 0, t);
  b.MakeRefByID(FOREVER, 0, t);
  a.DeleteAllRefsFromMe();
  EXPECT_TRUE(deleted.empty());
  b.DeleteAllRefsFromMe();
  EXPECT_EQ(deleted, std::vector<int>{1});
}

TEST_F(RefTest, DeleteMeTellsDependentsAndTheyMaySelfDelete) {
  Target* t = new Target(1);
  Maker* watcher = new Maker(1);
  // Deletes itself when told of the target's end, so the test must not delete it; the plain
  // watcher survives and is deleted below.
  Maker* selfDeleting = new Maker(1, true);
  watcher->MakeRefByID(FOREVER, 0, t);
  selfDeleting->MakeRefByID(FOREVER, 0, t);
  t->DeleteMe();
  EXPECT_EQ(watcher->messages, std::vector<RefMessage>{kRefMsgTargetDeleted});
  // The slot is cleared for the maker, which would otherwise keep a pointer to freed memory.
  EXPECT_EQ(watcher->GetReference(0), nullptr);
  EXPECT_EQ(deleted, std::vector<int>{1});
  delete watcher;
}

TEST_F(RefTest, AMakerDestroyedWithoutDroppingItsRefsLeavesNoDanglingDependent) {
  Target* t = new Target(1, false);
  {
    // A maker that never releases its references itself.
    struct Careless : Maker {
      Careless() : Maker(1) {}
      // Emptying the slots makes NumRefs 0, so the cleanup in ~Maker finds nothing to release. The
      // base class has to remove the maker from the target's dependents by itself.
      ~Careless() override { refs.clear(); }
    };
    Careless c;
    c.MakeRefByID(FOREVER, 0, t);
    EXPECT_TRUE(t->HasDependents());
  }
  EXPECT_FALSE(t->HasDependents());
  // A leftover dependent would be called here after its destruction.
  t->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  delete t;
}

TEST_F(RefTest, ChangesTravelOnToDependentsOfDependentsOnceEach) {
  // t <- a <- b, and b <- a closes a cycle; c hangs below a stopping maker.
  Target* t = new Target(1, false);
  Maker a(2), b(1), stopper(1), c(1);
  a.MakeRefByID(FOREVER, 0, t);
  b.MakeRefByID(FOREVER, 0, &a);
  a.MakeRefByID(FOREVER, 1, &b);
  stopper.stop = true;
  stopper.MakeRefByID(FOREVER, 0, t);
  c.MakeRefByID(FOREVER, 0, &stopper);
  // Because of the cycle, a message passed on each time it arrives would never end. The stopper
  // hears it too but answers REF_STOP, so it does not reach c.
  t->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  // a hears it from t and again from b, which depends on a; it passes it on once.
  EXPECT_EQ(a.messages, (std::vector<RefMessage>{kRefMsgChange, kRefMsgChange}));
  EXPECT_EQ(b.messages, std::vector<RefMessage>{kRefMsgChange});
  EXPECT_EQ(stopper.messages, std::vector<RefMessage>{kRefMsgChange});
  EXPECT_TRUE(c.messages.empty());
  // The links are cut while all makers are alive, so none is destroyed with another still
  // referring to it; t goes last, without dependents.
  a.DeleteAllRefsFromMe();
  b.DeleteAllRefsFromMe();
  stopper.DeleteAllRefsFromMe();
  c.DeleteAllRefsFromMe();
  delete t;
}

TEST_F(RefTest, DeletionIsToldToDirectDependentsOnly) {
  Target* t = new Target(1);
  Maker a(1), b(1);
  a.MakeRefByID(FOREVER, 0, t);
  b.MakeRefByID(FOREVER, 0, &a);
  // Unlike a change, a deletion is not passed on: b's own target, a, still exists.
  t->DeleteMe();
  EXPECT_EQ(a.messages, std::vector<RefMessage>{kRefMsgTargetDeleted});
  EXPECT_TRUE(b.messages.empty());
}

}  // namespace
