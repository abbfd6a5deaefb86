/*
 * Turns the keys, close requests and arrow clicks of dialog widgets into calls on the
 * QtWindowSystem, which looks up the target by the handle each widget was built with. The dialog
 * classes share one key handler and do not close themselves: they send a command and leave the
 * decision to its receiver. The edit remembers whether the user has typed since the last report,
 * so that leaving it unchanged stays silent. The spinner keeps no value and only reports steps and
 * releases.
 */
#include "platform/qt/qt_dialog_widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QToolButton>

#include "platform/qt/qt_windowsystem.h"

namespace platform {
namespace {

// Enter and Escape of a dialog; false for every other key.
bool dialogKey(QtWindowSystem& ws, Window dialog, QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ws.dialogEnter(dialog);
      return true;
    case Qt::Key_Escape:
      ws.sendCommand(dialog, COMMAND_CANCEL, NOTIFY_CLICKED, nullptr);
      return true;
    default:
      return false;
  }
}

}  // namespace

PopupDialog::PopupDialog(QtWindowSystem& ws, Window handle) : ws_(ws), handle_(handle) {}

// QDialog's own version would hide the dialog at once, without asking.
void PopupDialog::reject() { ws_.sendCommand(handle_, COMMAND_CANCEL, NOTIFY_CLICKED, nullptr); }

void PopupDialog::keyPressEvent(QKeyEvent* e) {
  // Goes past QDialog to QWidget, so that QDialog's own key handling does not run as well.
  if (!dialogKey(ws_, handle_, e)) QWidget::keyPressEvent(e);
}

void PopupDialog::closeEvent(QCloseEvent* e) {
  e->ignore();
  ws_.sendCommand(handle_, COMMAND_CANCEL, NOTIFY_CLICKED, nullptr);
}

ChildDialog::ChildDialog(QtWindowSystem& ws, Window handle, QWidget* parent)
    : QWidget(parent), ws_(ws), handle_(handle) {}

void ChildDialog::keyPressEvent(QKeyEvent* e) {
  if (!dialogKey(ws_, handle_, e)) QWidget::keyPressEvent(e);
}

CustomEdit::CustomEdit(QtWindowSystem& ws, Window handle, QWidget* parent)
    : QLineEdit(parent), ws_(ws), handle_(handle) {
  // textEdited fires for typing but not for setText, so text put in by code does not count as a
  // change.
  connect(this, &QLineEdit::textEdited, this, [this] { changed_ = true; });
}

void CustomEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Cleared before the report, so that losing focus while it is handled does not report the same
    // text twice.
    changed_ = false;
    ws_.editEntered(handle_);
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void CustomEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!changed_) return;
  changed_ = false;
  ws_.editEntered(handle_);
}

SpinnerWidget::SpinnerWidget(QtWindowSystem& ws, Window handle, QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    // Clicking an arrow leaves the focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(5, 3));
    connect(b, &QToolButton::released, this, [&ws, handle] { ws.spinnerReleased(handle); });
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [&ws, handle] { ws.spinnerStepped(handle, 1); });
  connect(down_, &QToolButton::clicked, this, [&ws, handle] { ws.spinnerStepped(handle, -1); });
}

void SpinnerWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
  down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace platform
