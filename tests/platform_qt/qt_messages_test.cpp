// Qt-only: how message boxes and the open-file dialog look to the user —
// line breaks, plain text, icons and buttons; the filters, title and path of
// the file dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_windowsystem.h"

namespace {

// Runs act on the first visible top-level widget of type T once one shows.
template <class T>
void whenShown(std::function<void(T*)> act) {
  // The call under test returns only once its dialog is closed, so act has to be queued before it;
  // the timer then fires inside the dialog's own event loop.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // Polling covers the time before the dialog exists, and the visibility check passes over a
    // widget of the same type that is hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
        // Stopping first keeps act from running twice should it spin an event loop itself. The
        // deletion is deferred because this lambda belongs to the timer that is still emitting;
        // deleting it directly would destroy act before it is called.
        timer->stop();
        timer->deleteLater();
        act(t);
        return;
      }
  });
  timer->start();
}

TEST(QtMessageBox, ShowsEachTypeWithItsIconAndButtons) {
  // Each row ties the flags to the icon and buttons they must show, and the button pressed to the
  // value returned: the second row presses No and expects ANSWER_NO.
  const struct {
    unsigned type;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    int answer;
  } cases[] = {
      {platform::MSGBOX_OK | platform::MSGBOX_ICONERROR, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
       platform::ANSWER_OK},
      {platform::MSGBOX_YESNO | platform::MSGBOX_ICONQUESTION, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, platform::ANSWER_NO},
      {platform::MSGBOX_YESNO | platform::MSGBOX_ICONWARNING, QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, platform::ANSWER_YES},
      {platform::MSGBOX_OKCANCEL | platform::MSGBOX_ICONINFORMATION, QMessageBox::Information,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, platform::ANSWER_CANCEL},
  };
  platform::QtWindowSystem ws;
  for (auto c : cases) {
    // No row expects NoIcon or an empty button set, so a hook that never ran cannot pass for a
    // match.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Capturing by reference works because messageBox returns only after the click, while c, icon
    // and buttons are still alive.
    whenShown<QMessageBox>([&](QMessageBox* box) {
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(c.press)->click();
    });
    EXPECT_EQ(ws.messageBox(nullptr, "Skelvane", "Question", c.type), c.answer) << c.type;
    EXPECT_EQ(icon, c.icon) << c.type;
    EXPECT_EQ(buttons, c.buttons) << c.type;
  }
}

TEST(QtMessageBox, TextShowsAsPlainTextWithOneBreakPerLineEnd) {
  platform::QtWindowSystem ws;
  QString shown;
  // Starts at a value other than the expected one. Under AutoText, Qt may take text with tags for
  // rich text, which matters for a name such as <Box01>.
  Qt::TextFormat format = Qt::AutoText;
  whenShown<QMessageBox>([&](QMessageBox* box) {
    shown = box->text();
    format = box->textFormat();
    box->button(QMessageBox::Ok)->click();
  });
  // Mixes both orders of the pair: "\n\r" must give one break, and "\r\n\r\n" two, leaving one
  // empty line before "Reset?".
  ws.messageBox(nullptr, "Number of vertices has changed",
                "Vertices list for one or more bones\n\rhas vertices count different from <Box01>\r\n\r\nReset?",
                platform::MSGBOX_OK);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, QStringLiteral("Vertices list for one or more bones\nhas vertices count different from "
                                  "<Box01>\n\nReset?"));
}

class QtOpenFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no dialog opens without its
    // file.
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("bones.prx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PRX");
  }

  // Label and pattern alternate, each ended by a NUL; the literal's own terminator follows the
  // last one, so an empty string closes the list. Semicolons separate patterns, which is why
  // "*.*;*" is expected as "(*.* *)".
  static constexpr char FILTER[] = "PRX files\0*.prx\0Every file\0*.*;*\0";
  QTemporaryDir dir;
  platform::QtWindowSystem ws;
};

TEST_F(QtOpenFile, OffersTheFiltersAndTitleAndGivesTheChosenPath) {
  QStringList filters;
  QString title, selectedFilter;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  // Everything is read before accept, while the dialog is still open and unchanged by the
  // selection.
  whenShown<QFileDialog>([&](QFileDialog* d) {
    filters = d->nameFilters();
    title = d->windowTitle();
    selectedFilter = d->selectedNameFilter();
    mode = d->fileMode();
    d->selectFile(dir.filePath("bones.prx"));
    // QFileDialog declares accept as protected while QDialog has it public; the call is virtual,
    // so the file dialog's own version still runs.
    static_cast<QDialog*>(d)->accept();
  });
  char path[1024] = "";
  ASSERT_TRUE(ws.chooseOpenFile(nullptr, path, sizeof path, FILTER, "Select PRX file to import data from",
                                platform::OPENFILE_MUST_EXIST | platform::OPENFILE_KEEP_DIRECTORY));
  EXPECT_EQ(QString::fromUtf8(path), QDir(dir.path()).absoluteFilePath("bones.prx"));
  EXPECT_EQ(filters, (QStringList{"PRX files (*.prx)", "Every file (*.* *)"}));
  EXPECT_EQ(selectedFilter, "PRX files (*.prx)");
  EXPECT_EQ(title, "Select PRX file to import data from");
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

TEST_F(QtOpenFile, ANameLongerThanTheBufferOrACancelGivesNothing) {
  const std::string chosen = QDir(dir.path()).absoluteFilePath("bones.prx").toStdString();
  struct Case {
    bool accept;
    size_t size;
    bool chosen;
  };
  // The buffer must hold the name and its terminating NUL: a name of 40 bytes is refused with size
  // 40 and accepted with 41. The last case has ample room, so only the cancel can make it fail.
  for (Case c : {Case{true, chosen.size(), false}, Case{true, chosen.size() + 1, true}, Case{false, 1024, false}}) {
    whenShown<QFileDialog>([&](QFileDialog* d) {
      d->selectFile(dir.filePath("bones.prx"));
      c.accept ? static_cast<QDialog*>(d)->accept() : d->reject();
    });
    std::vector<char> path(c.size, '\0');
    EXPECT_EQ(ws.chooseOpenFile(nullptr, path.data(), path.size(), FILTER, "Open", platform::OPENFILE_MUST_EXIST),
              c.chosen)
        << c.size;
    // The buffer's content is checked on success alone; after a refusal just the return value
    // counts.
    if (c.chosen) {
      EXPECT_EQ(std::string(path.data()), chosen);
    }
  }
}

}  // namespace
