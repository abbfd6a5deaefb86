// The scene layer's pick-by-name dialog, answered from its script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/interface.h"
#include "scene/graph/scene.h"
#include "scene/view/core_interface.h"

namespace {

// A callback whose options are plain fields; it lists nodes whose names do
// not start with "x" and highlights those that start with "h".
class ScriptedCallback : public PickByNameCallback {
 public:
  const char* Title() override { return "Title"; }
  const char* ButtonText() override { return "Go"; }
  bool SingleSelection() override { return single; }
  bool UseFilter() override { return filtered; }
  bool Filter(INode* node) override { return node->GetName()[0] != 'x'; }
  bool UseResultProc() override { return useProc; }
  void ResultProc(const INodeTab& nodes) override {
    // Counting calls separates a confirmed but empty choice from no call at all, which the
    // received names alone could not do.
    ++calls;
    chosen = nodes;
    received.clear();
    for (INode* n : nodes) received.push_back(n->GetName());
  }
  bool CustomHighlight() override { return custom; }
  bool Highlight(INode* node) override { return node->GetName()[0] == 'h'; }

  // By default the filter, the result procedure and custom highlighting are on, with multiple
  // selection; tests switch off what they don't need.
  bool single = false, filtered = true, useProc = true, custom = true;
  int calls = 0;
  INodeTab chosen;
  std::vector<std::string> received;
};

class PickDialogTest : public ::testing::Test {
 protected:
  PickDialogTest() : ip(scene) {
    for (const char* name : {"b", "xa", "h1", "c", "h2"}) scene.createNode(name);
  }

  // Declared before ip, because members are constructed in this order and ip is built from the
  // scene.
  scene::Scene scene;
  scene::CoreInterface ip;
  ScriptedCallback cb;
};

TEST_F(PickDialogTest, ListsFilteredNodesInSceneOrderAndRecordsTheDialog) {
  // No answer is queued, so the dialog cancels and returns false, yet it is still recorded.
  EXPECT_FALSE(ip.DoPickByNameDialog(&cb));
  cb.filtered = false;
  cb.single = true;
  EXPECT_FALSE(ip.DoPickByNameDialog(&cb));

  ASSERT_EQ(ip.pickDialogs().size(), 2u);
  const auto& first = ip.pickDialogs()[0];
  EXPECT_EQ(first.title, "Title");
  EXPECT_EQ(first.buttonText, "Go");
  EXPECT_FALSE(first.singleSelection);
  // The order is that of creation, not of the alphabet: h1 stays ahead of c, and only xa is
  // dropped.
  EXPECT_EQ(first.listed, (std::vector<std::string>{"b", "h1", "c", "h2"}));
  EXPECT_EQ(first.highlighted, (std::vector<std::string>{"h1", "h2"}));
  const auto& second = ip.pickDialogs()[1];
  EXPECT_TRUE(second.singleSelection);
  EXPECT_EQ(second.listed, (std::vector<std::string>{"b", "xa", "h1", "c", "h2"}));
  EXPECT_EQ(cb.calls, 0);
}

TEST_F(PickDialogTest, WithoutCustomHighlightingTheSceneSelectionStartsSelected) {
  cb.custom = false;
  scene.findNode("c")->setSelected(true);
  // The filter hides xa, so although it is selected it must not appear among the highlighted
  // names.
  scene.findNode("xa")->setSelected(true);
  ip.DoPickByNameDialog(&cb);
  EXPECT_EQ(ip.pickDialogs().back().highlighted, std::vector<std::string>{"c"});
}

TEST_F(PickDialogTest, ConfirmHandsOverTheListedNodesInTheScriptsOrder) {
  struct Case {
    std::vector<std::string> script;
    bool single;
    std::vector<std::string> received;
  };
  // Filtered or unknown names are skipped, a repeated name counts once, an empty script still
  // confirms, and single selection keeps the first name only.
  const Case cases[] = {
      {{"c", "b"}, false, {"c", "b"}},
      {{"xa", "nowhere", "h2"}, false, {"h2"}},
      {{"h1", "h1", "c"}, false, {"h1", "c"}},
      {{}, false, {}},
      {{"c", "b"}, true, {"c"}},
  };
  for (const Case& k : cases) {
    cb.single = k.single;
    ip.queuePick(k.script);
    // The callback is shared by all cases, so each one compares with the count before its own
    // dialog.
    const int calls = cb.calls;
    EXPECT_TRUE(ip.DoPickByNameDialog(&cb));
    EXPECT_EQ(cb.calls, calls + 1);
    EXPECT_EQ(cb.received, k.received);
  }
}

TEST_F(PickDialogTest, NodesSharingANameAreChosenInListOrder) {
  scene::Node* first = scene.findNode("c");
  scene::Node* second = scene.createNode("c2");
  second->SetName("c");
  // Each "c" takes the next unchosen node of that name. The third finds none left and adds
  // nothing, so two nodes arrive.
  ip.queuePick({"c", "c", "c"});
  EXPECT_TRUE(ip.DoPickByNameDialog(&cb));
  EXPECT_EQ(cb.chosen, (INodeTab{first, second}));
}

TEST_F(PickDialogTest, CancelOrNoResultProcedureCallsNothing) {
  ip.queuePickCancel();
  EXPECT_FALSE(ip.DoPickByNameDialog(&cb));
  // Confirming still returns true without a result procedure; only the hand-over is left out.
  cb.useProc = false;
  ip.queuePick({"b"});
  EXPECT_TRUE(ip.DoPickByNameDialog(&cb));
  EXPECT_EQ(cb.calls, 0);
  // Each scripted answer serves one dialog; then the dialog cancels.
  cb.useProc = true;
  EXPECT_FALSE(ip.DoPickByNameDialog(&cb));
  EXPECT_EQ(cb.calls, 0);
  EXPECT_FALSE(ip.DoPickByNameDialog(nullptr));
}

}  // namespace
