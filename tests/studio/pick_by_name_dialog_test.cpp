// The pick-by-name dialog: what it asks the callback and in which order,
// what it lists and selects at the start, and what it hands back.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <string>
#include <vector>

#include "studio/pick_by_name_dialog.h"

namespace studio_test {
namespace {

using studio::PickByNameDialog;

// Records every operation; its texts share one buffer, so a dialog that
// keeps a pointer instead of copying shows the wrong text.
class RecordingCallback : public PickByNameCallback {
 public:
  // Each operation adds its entry as it is called, with the node's name for Filter and Highlight,
  // so comparing one vector checks both the questions and their order.
  std::vector<std::string> calls;
  // A test sets these before building the dialog, because the constructor already asks for all of
  // them except result, which is asked for on confirming.
  bool single = false, filtered = true, result = true, custom = true;
  std::vector<std::string> refused, highlighted;
  std::vector<std::string> got;
  // Tells a call with an empty table from no call at all; got is empty in both cases.
  bool resultCalled = false;

  const char* Title() override { return text("title", "Pick some"); }
  const char* ButtonText() override { return text("button", "Take"); }
  // The comma operator runs note first and then returns the flag.
  bool SingleSelection() override { return note("single"), single; }
  bool UseFilter() override { return note("useFilter"), filtered; }
  bool Filter(INode* n) override {
    note("filter " + std::string(n->GetName()));
    // With refused left empty, every node passes.
    return std::find(refused.begin(), refused.end(), n->GetName()) == refused.end();
  }
  bool UseResultProc() override { return note("useResult"), result; }
  void ResultProc(const INodeTab& nodes) override {
    note("result");
    resultCalled = true;
    for (INode* n : nodes) got.push_back(n->GetName());
  }
  bool CustomHighlight() override { return note("custom"), custom; }
  bool Highlight(INode* n) override {
    note("highlight " + std::string(n->GetName()));
    return std::find(highlighted.begin(), highlighted.end(), n->GetName()) != highlighted.end();
  }

 private:
  // Overwriting the shared buffer on each operation spoils any pointer that Title or ButtonText
  // returned earlier.
  void note(const std::string& s) {
    calls.push_back(s);
    std::strcpy(buffer_, "overwritten");
  }
  // The note must come before the copy, or the caller would receive "overwritten" instead of
  // value.
  const char* text(const char* op, const char* value) {
    note(op);
    std::strcpy(buffer_, value);
    return buffer_;
  }
  // strcpy checks no length, so a text may have at most 63 characters.
  char buffer_[64] = {};
};

class PickByNameDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creation order fixes both the expected row order and the indexes: nodes[3] is D.
    for (const char* name : {"A", "B", "C", "D"}) nodes.push_back(scene.createNode(name));
  }
  std::vector<std::string> rows(PickByNameDialog& d) {
    std::vector<std::string> r;
    for (int i = 0; i < d.list()->count(); ++i) r.push_back(d.list()->item(i)->text().toStdString());
    return r;
  }
  // Reads the nodes that chosen() returns, not the list's highlighting, so it checks the mapping
  // from rows back to nodes.
  std::vector<std::string> selectedRows(PickByNameDialog& d) {
    std::vector<std::string> r;
    for (INode* n : d.chosen()) r.push_back(n->GetName());
    return r;
  }
  // Runs the dialog, selecting the rows (by name, in this order) and confirming or cancelling.
  bool runWith(PickByNameDialog& d, std::vector<std::string> pick, bool confirm) {
    // run() blocks until the dialog closes, so the answer is queued beforehand and fires once the
    // dialog's event loop runs. pick is copied into the lambda, while d is held by reference and
    // also serves as the timer's context.
    QTimer::singleShot(0, &d, [&d, pick, confirm] {
      // Drops the starting selection, so that only the names in pick are chosen.
      d.list()->clearSelection();
      for (const std::string& name : pick) {
        for (int i = 0; i < d.list()->count(); ++i)
          if (d.list()->item(i)->text().toStdString() == name) d.list()->item(i)->setSelected(true);
      }
      if (confirm)
        d.confirmButton()->click();
      else
        d.reject();
    });
    return d.run();
  }
  scene::Scene scene;
  std::vector<scene::Node*> nodes;
  RecordingCallback cb;
};

TEST_F(PickByNameDialogTest, AsksInTableOrderAndCopiesEachText) {
  // B is filtered out, so it must neither appear as a row nor be asked about: the expected calls
  // hold no "highlight B".
  cb.refused = {"B"};
  cb.highlighted = {"C"};
  PickByNameDialog d(scene, cb, nullptr);
  EXPECT_EQ(cb.calls, (std::vector<std::string>{"title", "button", "single", "useFilter", "filter A", "filter B",
                                                "filter C", "filter D", "custom", "highlight A", "highlight C",
                                                "highlight D"}));
  // By now later calls have overwritten the buffer, so this text is right only if the dialog
  // copied it.
  EXPECT_EQ(d.windowTitle(), "Pick some");
  EXPECT_EQ(d.confirmButton()->text(), "Take");
  EXPECT_EQ(rows(d), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(selectedRows(d), (std::vector<std::string>{"C"}));
}

TEST_F(PickByNameDialogTest, ConfirmingHandsOverTheChosenNodesInListOrder) {
  PickByNameDialog d(scene, cb, nullptr);
  // Forgets the questions asked during construction, leaving those that confirming causes.
  cb.calls.clear();
  // D is selected before A, yet the table must arrive as A, D.
  EXPECT_TRUE(runWith(d, {"D", "A"}, true));
  EXPECT_EQ(cb.calls, (std::vector<std::string>{"useResult", "result"}));
  EXPECT_EQ(cb.got, (std::vector<std::string>{"A", "D"}));
}

TEST_F(PickByNameDialogTest, ConfirmingWithNothingChosenHandsOverAnEmptyTable) {
  // A starts selected and runWith clears it, so the empty table comes from a selection that was
  // removed.
  cb.highlighted = {"A"};
  PickByNameDialog d(scene, cb, nullptr);
  EXPECT_TRUE(runWith(d, {}, true));
  EXPECT_TRUE(cb.resultCalled);
  EXPECT_TRUE(cb.got.empty());
}

TEST_F(PickByNameDialogTest, CancellingCallsNoResultProcedure) {
  PickByNameDialog d(scene, cb, nullptr);
  EXPECT_FALSE(runWith(d, {"A"}, false));
  EXPECT_FALSE(cb.resultCalled);
}

TEST_F(PickByNameDialogTest, WithoutTheResultProcedureConfirmingHandsNothingOver) {
  cb.result = false;
  PickByNameDialog d(scene, cb, nullptr);
  EXPECT_TRUE(runWith(d, {"A"}, true));
  EXPECT_FALSE(cb.resultCalled);
}

TEST_F(PickByNameDialogTest, SingleSelectionKeepsOneNode) {
  cb.single = true;
  cb.highlighted = {"B", "C"};
  PickByNameDialog d(scene, cb, nullptr);
  // B and C both ask to be highlighted; the earlier row must win.
  EXPECT_EQ(selectedRows(d), (std::vector<std::string>{"B"})) << "the first highlighted node only";
  EXPECT_EQ(d.list()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(PickByNameDialogTest, WithoutFilterOrCustomHighlightListsAllAndStartsFromTheSceneSelection) {
  cb.filtered = false;
  cb.custom = false;
  // A would be refused if Filter were asked, so its row shows that the list was not filtered.
  cb.refused = {"A"};
  nodes[3]->setSelected(true);
  PickByNameDialog d(scene, cb, nullptr);
  EXPECT_EQ(rows(d), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(selectedRows(d), (std::vector<std::string>{"D"}));
  for (const std::string& call : cb.calls) {
    // rfind with position 0 matches only at the start of the string, so "useFilter" is allowed
    // while "filter A" would fail.
    EXPECT_NE(call.rfind("filter", 0), 0u) << call;
    EXPECT_NE(call.rfind("highlight", 0), 0u) << call;
  }
}

}  // namespace
}  // namespace studio_test
