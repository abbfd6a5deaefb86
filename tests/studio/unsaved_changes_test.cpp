// No lost work: New, Open and closing the window ask about a modified scene,
// and each answer does what it says; Save As adds the chosen filter's
// extension to a name typed without one.
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "studio/scene_list.h"
#include "studio/studio_fixture.h"

namespace studio_test {
namespace {

// Drives the studio window through its modal dialogs, then compares the scene in the session, the
// window title and the bytes on disk with what the answer should leave. One half runs a single
// test body over a table that pairs an action with an answer, on a scene the fixture has saved in
// a temporary folder. The other half opens its own scenes for the title mark, the extension, the
// replace question and the dialog's starting place. In both, answerModal takes the action that
// raises a dialog and a callback that works it; callbacks hand values out through captured locals,
// checked once the dialog is done.
enum class Act { New, Open, Close };

struct Prompt {
  const char* name;
  Act act;
  QMessageBox::StandardButton answer;
  // False in the three Open rows whatever the answer, because the file dialog that follows the
  // question is cancelled and the old scene stays.
  bool sceneGoes;  // the modified scene is replaced or the window closes
  bool saved;      // the file holds the change afterwards
};

class UnsavedChangesTest : public StudioTest, public ::testing::WithParamInterface<Prompt> {
 protected:
  // Opens a copy of the example and saves it under the temporary folder, so the Save rows write
  // there and leave the example as it is.
  void SetUp() override {
    StudioTest::SetUp();
    path = dir.filePath("arm.svs");
    ASSERT_TRUE(QFile::copy(SKELVANE_EXAMPLES "/arm.json", dir.filePath("arm.json")));
    ASSERT_TRUE(window().openScene(dir.filePath("arm.json")));
    std::string error;
    ASSERT_TRUE(session().save(path.toStdString(), error)) << error;
    // Opened again after the save, so the window itself has loaded arm.svs; the title and the
    // question's text are both checked for that name.
    ASSERT_TRUE(window().openScene(path));
    // Read after the save and before a test changes the scene, as this is what later bytes are
    // compared with.
    original = fileBytes();
  }
  // Opens the file anew on each call, so it gives what is on disk at that moment, or an empty
  // array if the file can't be opened.
  QByteArray fileBytes() {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  QString path;
  QByteArray original;
};

TEST_P(UnsavedChangesTest, TheAnswerDecides) {
  const Prompt& p = GetParam();
  session().select(session().scene().findNode("Arm"));
  window().sceneList()->button("Hide")->click();
  // The asterisk proves the scene counts as modified before the action runs; without that, a
  // question could not be expected.
  ASSERT_TRUE(window().windowTitle().startsWith("arm.svs*"));

  QString asked;
  bool closed = false;
  const bool prompted = answerModal<QMessageBox>(
      [&] {
        switch (p.act) {
          case Act::New: window().action("New")->trigger(); break;
          // The inner result goes unchecked, since in the Cancel row the action can end before a
          // file dialog comes up.
          case Act::Open:
            // The file dialog after the question is cancelled.
            answerModal<QFileDialog>([&] { window().action("Open...")->trigger(); }, [](QFileDialog* d) { d->reject(); });
            break;
          // QWidget::close returns false when the close event is ignored, which is how Cancel
          // shows here.
          case Act::Close: closed = window().close(); break;
        }
      },
      [&](QMessageBox* box) {
        asked = box->text();
        box->button(p.answer)->click();
      });
  ASSERT_TRUE(prompted);
  EXPECT_EQ(asked, "The scene 'arm.svs' has changes that are not saved.");
  // Both sides are booleans: NewSave needs the bytes to differ from the original, NewDiscard and
  // NewCancel need them equal.
  EXPECT_EQ(fileBytes() != original, p.saved);
  if (p.act == Act::Close) {
    EXPECT_EQ(closed, p.sceneGoes);
  } else if (p.act == Act::New) {
    // A scene without the Arm node stands for the new one: in NewCancel the node is still found,
    // so false is compared with false.
    EXPECT_EQ(session().scene().findNode("Arm") == nullptr, p.sceneGoes);
  } else {
    EXPECT_TRUE(session().scene().findNode("Arm")) << "the open was cancelled in its dialog";
  }
  if (!p.sceneGoes) EXPECT_TRUE(session().scene().findNode("Arm")->IsHidden()) << "the change is still there";
}

// Three actions by three answers; the last argument turns each row's name into the test's suffix,
// so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChangesTest,
                         ::testing::Values(Prompt{"NewSave", Act::New, QMessageBox::Save, true, true},
                                           Prompt{"NewDiscard", Act::New, QMessageBox::Discard, true, false},
                                           Prompt{"NewCancel", Act::New, QMessageBox::Cancel, false, false},
                                           Prompt{"OpenSave", Act::Open, QMessageBox::Save, false, true},
                                           Prompt{"OpenDiscard", Act::Open, QMessageBox::Discard, false, false},
                                           Prompt{"OpenCancel", Act::Open, QMessageBox::Cancel, false, false},
                                           Prompt{"QuitSave", Act::Close, QMessageBox::Save, true, true},
                                           Prompt{"QuitDiscard", Act::Close, QMessageBox::Discard, true, false},
                                           Prompt{"QuitCancel", Act::Close, QMessageBox::Cancel, false, false}),
                         [](const ::testing::TestParamInfo<Prompt>& info) { return std::string(info.param.name); });

class SaveAsTest : public StudioTest {};

TEST_F(SaveAsTest, AnUnmodifiedSceneGoesWithoutAQuestion) {
  ASSERT_TRUE(window().openScene(SKELVANE_EXAMPLES "/arm.json"));
  // False means no message box came up. If one did, rejecting it lets the test end with a failure.
  EXPECT_FALSE(answerModal<QMessageBox>([&] { window().action("New")->trigger(); }, [](QMessageBox* b) { b->reject(); }));
  EXPECT_EQ(session().scene().findNode("Arm"), nullptr);
}

TEST_F(SaveAsTest, UndoingBackToTheSavedStateClearsTheMark) {
  ASSERT_TRUE(window().openScene(SKELVANE_EXAMPLES "/arm.json"));
  session().select(session().scene().findNode("Arm"));
  window().sceneList()->button("Hide")->click();
  window().sceneList()->button("Unhide")->click();
  // The mark follows the state, not the number of commands: after two commands it is clear, after
  // one undo the node is hidden and it is set, after the second undo it is clear again.
  EXPECT_FALSE(window().windowTitle().contains('*')) << "hidden and shown again is the file's state";
  window().undoAction()->trigger();
  EXPECT_TRUE(window().windowTitle().contains('*'));
  window().undoAction()->trigger();
  EXPECT_FALSE(window().windowTitle().contains('*'));
}

TEST_F(SaveAsTest, ANameWithoutExtensionTakesTheChosenFiltersOne) {
  ASSERT_TRUE(window().openScene(SKELVANE_EXAMPLES "/arm.json"));
  QTemporaryDir dir;
  for (const char* filter : {"JSON descriptions (*.json)", "Scene files (*.svs)"}) {
    SCOPED_TRACE(filter);
    QString start;
    ASSERT_TRUE(answerModal<QFileDialog>([&] { window().action("Save As...")->trigger(); },
                                         [&](QFileDialog* d) {
                                           start = d->directory().absolutePath();
                                           d->selectNameFilter(filter);
                                           d->selectFile(dir.filePath("arm2"));
                                           // accept is protected in QFileDialog, so it is called
                                           // by name through the meta-object.
                                           QMetaObject::invokeMethod(d, "accept");
                                         }));
    const QString expected = dir.filePath(QStringLiteral("arm2") + (QString(filter).contains("json") ? ".json" : ".svs"));
    EXPECT_TRUE(QFile::exists(expected)) << expected.toStdString();
    EXPECT_EQ(QString::fromStdString(session().path()), expected);
    // The trailing space matters: a title beginning "arm2.json*" would fail, so this also checks
    // that saving cleared the mark.
    EXPECT_TRUE(window().windowTitle().startsWith(QFileInfo(expected).fileName() + " "));
    QFile::remove(expected);
  }
}

// The dialog asks about the name typed, "arm2"; the file the extension makes
// of it is asked about before it is replaced, and No keeps it.
TEST_F(SaveAsTest, AFileTheExtensionLandsOnIsReplacedOnlyWhenTheUserSaysSo) {
  ASSERT_TRUE(window().openScene(SKELVANE_EXAMPLES "/arm.json"));
  QTemporaryDir dir;
  const QString existing = dir.filePath("arm2.svs");
  // No has to come first: once Yes has saved there, the session's path is the existing file, and
  // the No branch's check that it is not would fail.
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "Yes" : "No");
    {
      // Each pass writes the marker afresh, and the inner scope closes the file before the dialog
      // is opened.
      QFile f(existing);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("kept");
    }
    QString question;
    // The outer call answers the replace question, the inner one the file dialog that leads to it.
    const bool asked = answerModal<QMessageBox>(
        [&] {
          answerModal<QFileDialog>([&] { window().action("Save As...")->trigger(); },
                                   [&](QFileDialog* d) {
                                     d->selectNameFilter("Scene files (*.svs)");
                                     d->selectFile(dir.filePath("arm2"));
                                     // Queued, so accept runs from the event loop after this
                                     // callback has returned, and a question it raises is not
                                     // nested inside the callback.
                                     QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                                   });
        },
        [&](QMessageBox* b) {
          question = b->text();
          b->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    ASSERT_TRUE(asked);
    EXPECT_TRUE(question.contains("arm2.svs")) << question.toStdString();
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    if (replace) {
      EXPECT_NE(bytes, QByteArray("kept"));
      EXPECT_EQ(QString::fromStdString(session().path()), existing);
    } else {
      EXPECT_EQ(bytes, QByteArray("kept"));
      EXPECT_NE(QString::fromStdString(session().path()), existing);
    }
  }
}

TEST_F(SaveAsTest, TheDialogOpensInTheScenesFolderWithItsName) {
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(SKELVANE_EXAMPLES "/arm.json", dir.filePath("arm.json")));
  ASSERT_TRUE(window().openScene(dir.filePath("arm.json")));
  QString folder, name;
  // If no dialog came up, both strings would stay empty and the checks below would fail.
  answerModal<QFileDialog>([&] { window().action("Save As...")->trigger(); },
                           [&](QFileDialog* d) {
                             folder = d->directory().absolutePath();
                             // value(0) gives an empty string for an empty list, where indexing
                             // would be out of range.
                             name = d->selectedFiles().value(0);
                             d->reject();
                           });
  EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
  EXPECT_EQ(QFileInfo(name).fileName(), "arm.json");
}

}  // namespace
}  // namespace studio_test
