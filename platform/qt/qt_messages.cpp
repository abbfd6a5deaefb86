// Message boxes and the open-file dialog.
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QWindow>
#include <cstring>

#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_text_fit.h"
#include "platform/qt/qt_windowsystem.h"

namespace platform {
namespace {

// Over the owner's window, without becoming its child: a disabled owner must
// not disable the box.
void placeOver(QWidget* box, QtObject* owner) {
  if (!owner || !owner->widget) return;
  // winId() makes Qt create the native window; before that windowHandle() is null. Both windows
  // need one for the transient link.
  box->winId();
  owner->widget->window()->winId();
  box->windowHandle()->setTransientParent(owner->widget->window()->windowHandle());
}

// Bits 4 to 7 alone choose the icon, so button bits in the same word do not disturb it. An
// unlisted value shows none.
QMessageBox::Icon boxIcon(unsigned type) {
  switch (type & 0xF0) {
    case MSGBOX_ICONERROR: return QMessageBox::Critical;
    case MSGBOX_ICONQUESTION: return QMessageBox::Question;
    case MSGBOX_ICONWARNING: return QMessageBox::Warning;
    case MSGBOX_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Message texts break their lines with "\r\n" or "\n\r"; each pair is one break.
QString lines(const char* text) {
  QString t = QString::fromUtf8(text ? text : "");
  // Pairs are replaced before lone returns: "a\r\nb" becomes "a\nb" here, while turning '\r' into
  // '\n' first would leave two breaks.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// "PRX files" with "*.prx;*.PRX" becomes "PRX files (*.prx *.PRX)".
QStringList nameFilters(const char* filter) {
  QStringList out;
  // The filter is a run of null-terminated strings, description and patterns in turn, closed by an
  // empty string. A null filter gives an empty list.
  for (const char* p = filter; p && *p;) {
    const char* description = p;
    p += std::strlen(p) + 1;
    QString patterns = QString::fromUtf8(p);
    // With no patterns after a description, p stays on the terminator and the loop ends instead of
    // reading past it.
    if (*p) p += std::strlen(p) + 1;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(description), patterns);
  }
  return out;
}

}  // namespace

int QtWindowSystem::messageBox(Window owner, const char* caption, const char* text, unsigned type) {
  QMessageBox box;
  box.setWindowTitle(QString::fromUtf8(caption ? caption : ""));
  // Plain text keeps Qt from reading markup into a text that happens to contain tags.
  box.setTextFormat(Qt::PlainText);
  box.setText(lines(text));
  box.setIcon(boxIcon(type));
  // The escape button is what Esc or the close box answers: Cancel where there is one, and OK when
  // it stands alone.
  switch (type & MSGBOX_BUTTONS_MASK) {
    case MSGBOX_OKCANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case MSGBOX_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
  }
  // A message box sizes itself by its text alone: a spacer across its grid
  // keeps it wide enough for the caption in the title bar.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(widthForTitle(&box, box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  placeOver(&box, find(owner));
  box.exec();
  // With no clicked button, standardButton gives NoButton and the answer is ANSWER_NONE.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return ANSWER_OK;
    case QMessageBox::Cancel: return ANSWER_CANCEL;
    case QMessageBox::Yes: return ANSWER_YES;
    case QMessageBox::No: return ANSWER_NO;
    default: return ANSWER_NONE;
  }
}

// True only when a path was chosen and fits; on every false return the caller's buffer is left
// untouched.
bool QtWindowSystem::chooseOpenFile(Window owner, char* path, size_t size, const char* filter, const char* title,
                                    unsigned options) {
  if (!path || size == 0) return false;
  QFileDialog dialog(nullptr, QString::fromUtf8(title ? title : ""));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((options & OPENFILE_MUST_EXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = nameFilters(filter);
  // Without filters the dialog keeps its default of showing all files.
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
  }
  placeOver(&dialog, find(owner));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QByteArray chosen = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath().toUtf8();
  // The terminator needs a byte too: a path of 259 UTF-8 bytes fits a buffer of 260, one of 260 is
  // refused rather than cut short.
  if (static_cast<size_t>(chosen.size()) + 1 > size) return false;
  // QByteArray keeps a null byte after its data, so copying one byte more brings the terminator
  // along.
  std::memcpy(path, chosen.constData(), static_cast<size_t>(chosen.size()) + 1);
  return true;
}

}  // namespace platform
