// The Influence Editor's work with each of its allocations failing in turn:
// opening, rebuilding the scene, the exclusion commands, the visualisation,
// the influence dialog and the status line. Every run builds its scene inside
// the watch and destroys it there, so every block it leaves is a leak; after
// each failure the editor is open and the next command works.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/editorwindow.h"
#include "editor/influence_dialog.h"
#include "editor/selection.h"
#include "editor/visualise.h"
#include "editor_fixture.h"
#include "support/allocation_walk.h"
#include "support/allocation_watch.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

constexpr const char* MESH_ALLOCATION = "Allocation error|Can't allocate mesh";
constexpr const char* NO_BOUND_MESH = "No bound mesh|Choose bound node first";
constexpr const char* RESET_QUESTION =
    "Are you sure to erase all vertex exclusion sets?|All vertex-from-bone exclusion information\n\rwill be cleared !";
constexpr size_t MESSAGE_BUFFER = 2048;

// Three bones along x, the middle one with changed values, and a square of
// four vertices bound to the skeleton beside the first.
class EditorWorld : public EditorTest {
 public:
  EditorWorld() {
    makeBones(3);
    bindSquare();
    record(warp->boneAt(1))->falloff = 0.5f;
    record(warp->boneAt(1))->strength = 2.0f;
  }
  void TestBody() override {}

  BoneInfluence* recordOf(int i) { return record(warp->boneAt(i)); }
  struct Values {
    float falloff, strength;
    int32_t selected;
    std::vector<bool> excluded;
    bool operator==(const Values&) const = default;
  };
  Values valuesOf(int i) {
    const BoneInfluence* r = recordOf(i);
    Values v{r->falloff, r->strength, r->selected, {}};
    for (uint32_t k = 0; k < r->vertexCount; ++k) v.excluded.push_back(isExcluded(r, k));
    return v;
  }
  std::vector<Values> allValues() {
    std::vector<Values> all;
    for (int i = 0; i < warp->boneCount(); ++i) all.push_back(valuesOf(i));
    return all;
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> all;
    for (const platform::RecordedMessage& m : ws.messages()) all.push_back(m.caption + "|" + m.text);
    return all;
  }
  // The editor is open, and a command that needs the scene does its work.
  void expectUsable() {
    EXPECT_TRUE(editState().editorOpen);
    ASSERT_NE(ed().window.handle, nullptr);
    EXPECT_TRUE(ws.isWindowVisible(ed().window.handle));
    ws.clearMessages();
    if (!ed().snapshot.mesh) {
      vertexCommand(VertexOp::SelectAll);
      EXPECT_EQ(shown(), std::vector<std::string>{NO_BOUND_MESH});
      return;
    }
    std::vector<uint8_t> before(ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.end());
    vertexCommand(VertexOp::Invert);
    for (size_t v = 0; v < before.size(); ++v) EXPECT_EQ(ed().snapshot.vertexSelected[v], 1 - before[v]) << v;
  }
  void open() {
    ed().frame.drawMesh = 1;
    ASSERT_EQ(showEditor(), 1);
    ASSERT_TRUE(ed().snapshot.mesh);
  }

  using EditorTest::ed;
  using EditorTest::statusText;
  using EditorTest::warp;
  using EditorTest::ws;
};

// The editor's walks: the editor opens before the scenario, the messages so
// far are forgotten, and it works afterwards.
struct Walk : AllocationWalk<EditorWorld> {
  Walk() {
    prepare = [](EditorWorld& w) { w.open(); };
    settle = [](EditorWorld& w) { w.ws.clearMessages(); };
    afterwards = [](EditorWorld& w) {
      w.expectUsable();
      closeEditor();
    };
  }
};

class EditorAllocationWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  }
};

TEST_F(EditorAllocationWalk, OpeningOpensOrClosesAgain) {
  int result = 0;
  int opened = 0, closed = 0, withoutMesh = 0;
  Walk walk;
  walk.prepare = [](EditorWorld& w) { w.ed().frame.drawMesh = 1; };
  walk.scenario = [&](EditorWorld&) { result = showEditor(); };
  walk.look = [&](EditorWorld& w, size_t) {
    const std::vector<std::string> shown = w.shown();
    if (result == 1) {
      ++opened;
      EXPECT_TRUE(shown.empty());
      ASSERT_TRUE(w.ed().snapshot.bones);
      // Without its mesh the editor goes on with the bones alone.
      if (!w.ed().snapshot.mesh) {
        ++withoutMesh;
        EXPECT_EQ(w.ed().frame.drawMesh, 0);
      } else {
        EXPECT_EQ(w.ed().snapshot.vertexSelected.size(), 4);
      }
      return;
    }
    ++closed;
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(shown.empty() || shown == std::vector<std::string>{MESH_ALLOCATION});
  };
  walk.afterwards = [](EditorWorld& w) {
    // A failed open can be tried again.
    if (!editState().editorOpen || !w.ed().window.handle) {
      if (w.ed().window.handle) EXPECT_FALSE(w.ws.isWindowVisible(w.ed().window.handle));
      ASSERT_EQ(showEditor(), 1);
    }
    w.expectUsable();
    closeEditor();
  };
  walk.everyRequest(10);
  EXPECT_GT(opened, 0);
  EXPECT_GT(closed, 0);
  EXPECT_GT(withoutMesh, 0);
}

TEST_F(EditorAllocationWalk, RebuildingKeepsTheEditorOpen) {
  bool rebuilt = false;
  int refused = 0;
  Walk walk;
  walk.scenario = [&](EditorWorld&) { rebuilt = rebuildScene(true); };
  walk.look = [&](EditorWorld& w, size_t) {
    if (rebuilt) {
      EXPECT_TRUE(w.shown().empty());
      EXPECT_TRUE(w.ed().snapshot.bones);
      if (!w.ed().snapshot.mesh) EXPECT_EQ(w.ed().frame.drawMesh, 0);
      return;
    }
    // The bone boxes could not be had.
    ++refused;
    EXPECT_EQ(w.shown(), std::vector<std::string>{MESH_ALLOCATION});
    EXPECT_FALSE(w.ed().snapshot.bones);
  };
  walk.afterwards = [](EditorWorld& w) {
    w.expectUsable();
    EXPECT_TRUE(rebuildScene(true));
    EXPECT_TRUE(w.ed().snapshot.bones);
    EXPECT_TRUE(w.ed().snapshot.mesh);
    closeEditor();
  };
  walk.everyRequest(5);
  EXPECT_GT(refused, 0);
}

// An exclusion command's effect, bone by bone: each bone's record is either
// what the command makes of it or as it was, never anything between.
void walkExclusionCommand(std::function<void(EditorWorld&)> prepare, std::function<int()> command,
                          std::function<void(EditorWorld&, size_t, int, bool changed)> check) {
  int result = 0;
  std::vector<EditorWorld::Values> before, full;
  int keptSomewhere = 0;
  Walk walk;
  walk.prepare = [&](EditorWorld& w) {
    w.open();
    prepare(w);
    AllocationWatch::Aside aside;
    before = w.allValues();
  };
  walk.scenario = [&](EditorWorld&) { result = command(); };
  walk.look = [&](EditorWorld& w, size_t failedSize) {
    const std::vector<EditorWorld::Values> after = w.allValues();
    if (full.empty()) full = after;
    ASSERT_EQ(after.size(), before.size());
    bool changed = false, kept = false;
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_TRUE(after[i] == full[i] || after[i] == before[i]) << "bone " << i;
      changed = changed || after[i] != before[i];
      kept = kept || (after[i] == before[i] && full[i] != before[i]);
    }
    if (kept) ++keptSomewhere;
    check(w, failedSize, result, changed);
  };
  walk.everyRequest(1);
  EXPECT_NE(full, before);
  // Some failure left a bone as it was.
  EXPECT_GT(keptSomewhere, 0);
}

void selectBoneAndVertices(EditorWorld& w, int bone) {
  w.recordOf(bone)->selected = 1;
  w.ed().snapshot.vertexSelected[0] = 1;
  w.ed().snapshot.vertexSelected[2] = 1;
}

TEST_F(EditorAllocationWalk, ExcludingChangesEachBoneWholeOrNotAtAll) {
  walkExclusionCommand([](EditorWorld& w) { selectBoneAndVertices(w, 1); },
                       [] { return applyExclusion(ExclusionOp::Exclude); },
                       [](EditorWorld& w, size_t, int result, bool) {
                         EXPECT_EQ(result, 1);
                         EXPECT_TRUE(w.shown().empty());
                       });
}

TEST_F(EditorAllocationWalk, ExcludingUnlinkedChangesWholeOrNotAtAll) {
  walkExclusionCommand([](EditorWorld& w) { w.recordOf(1)->selected = 1; }, [] { return excludeUnlinked(); },
                       [](EditorWorld& w, size_t, int result, bool changed) {
                         EXPECT_TRUE(w.shown().empty());
                         if (result == 0) EXPECT_FALSE(changed);
                       });
}

TEST_F(EditorAllocationWalk, ResettingWithoutTheQuestionIsNo) {
  walkExclusionCommand(
      [](EditorWorld& w) {
        setExcluded(w.recordOf(0), 1, true);
        setExcluded(w.recordOf(2), 3, true);
        w.ws.setDefaultQuestionAnswer(platform::ANSWER_YES);
      },
      [] { return resetExclusion(); },
      [](EditorWorld& w, size_t failedSize, int result, bool changed) {
        if (failedSize == MESSAGE_BUFFER) {
          EXPECT_EQ(result, 0);
          EXPECT_FALSE(changed);
          EXPECT_TRUE(w.shown().empty());
        } else {
          // The question's owner comes to the front and rebuilds its scene,
          // which tells when its bone boxes could not be had.
          EXPECT_EQ(result, 1);
          std::vector<std::string> shown = w.shown();
          if (shown.size() == 2 && shown.front() == MESH_ALLOCATION) shown.erase(shown.begin());
          EXPECT_EQ(shown, std::vector<std::string>{RESET_QUESTION});
        }
      });
}

TEST_F(EditorAllocationWalk, TheInfluenceDialogStoresEachBoneWholeOrNotAtAll) {
  walkExclusionCommand(
      [](EditorWorld& w) {
        w.recordOf(0)->selected = 1;
        w.recordOf(1)->selected = 1;
        w.ws.queueDialogScript({{platform::ScriptStep::SetText, IDC_INFLUENCE_FALLOFF_EDIT, "250"},
                                {platform::ScriptStep::SetText, IDC_INFLUENCE_STRENGTH_EDIT, "0.75"},
                                {platform::ScriptStep::Click, IDC_INFLUENCE_OK, ""}});
      },
      [] { return editInfluence(-1, nullptr); },
      [](EditorWorld& w, size_t, int result, bool) {
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(w.shown().empty());
      });
}

TEST_F(EditorAllocationWalk, VisualisingPaintsOrRedrawsTheNormalFrame) {
  int result = 0, painted = 0, notPainted = 0;
  Walk walk;
  walk.scenario = [&](EditorWorld&) { result = visualiseInfluence(0); };
  walk.look = [&](EditorWorld& w, size_t) {
    EXPECT_TRUE(w.shown().empty());
    (result == 1 ? painted : notPainted)++;
  };
  walk.everyRequest(2);
  EXPECT_GT(painted, 0);
  EXPECT_GT(notPainted, 0);
}

TEST_F(EditorAllocationWalk, AStatusLineWithoutItsBufferStaysAsItWas) {
  Walk walk;
  walk.prepare = [](EditorWorld& w) {
    w.open();
    showStatus("%s", "Before");
  };
  walk.scenario = [](EditorWorld&) { showStatus("Bone: %s (%d)", "Bone1", 1); };
  walk.look = [](EditorWorld& w, size_t failedSize) {
    EXPECT_EQ(w.statusText(), failedSize == 0 ? "Bone: Bone1 (1)" : "Before");
  };
  walk.everyRequest(1);
}

}  // namespace
