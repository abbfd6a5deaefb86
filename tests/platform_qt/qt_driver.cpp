// Plays the user on the Qt backend: clicks and keys go to the real widgets
// through Qt Test, and modal boxes and dialogs are answered by a timer that
// finds them while they run.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <set>

#include "platform/qt/qt_dialog_widgets.h"
#include "platform/qt/qt_windowsystem.h"
#include "platform_behaviour/window_driver.h"

namespace platform_test {
namespace {

using platform::EventKind;

// Each key is tested by itself, so combinations add up: MOUSE_SHIFT with MOUSE_ALT gives both
// modifiers. Mouse button bits are ignored here and read by buttonsOf, so one keys value can go to
// both.
Qt::KeyboardModifiers modifiersOf(unsigned keys) {
  Qt::KeyboardModifiers m;
  if (keys & platform::MOUSE_SHIFT) m |= Qt::ShiftModifier;
  if (keys & platform::MOUSE_CONTROL) m |= Qt::ControlModifier;
  if (keys & platform::MOUSE_ALT) m |= Qt::AltModifier;
  return m;
}

Qt::MouseButtons buttonsOf(unsigned keys) {
  Qt::MouseButtons b;
  if (keys & platform::MOUSE_LEFT) b |= Qt::LeftButton;
  if (keys & platform::MOUSE_RIGHT) b |= Qt::RightButton;
  return b;
}

// Where a click on the control lands: a check box's box, any other control's middle.
QPoint clickPoint(QWidget* control) {
  // A check box can be wider than its box and caption, and Qt ignores a click beyond them, so the
  // widget's middle could miss.
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  return control->rect().center();
}

// Qt shows tooltips in a private top-level label, which can only be found by its object name. The
// result is null while no such label exists, and a label found may be hidden, so callers check
// that.
QWidget* tooltipLabel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("qtooltip_label")) return w;
  return nullptr;
}

class QtDriver : public WindowDriver {
 public:
  // A modal box or dialog blocks the test inside a nested event loop. The timer still fires in
  // that loop, which is how poll() reaches the box while the test's own call has not returned.
  QtDriver() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    poll_.start();
  }

  platform::WindowSystem& system() override { return ws_; }

  void processEvents() override {
    // Handling one event can post another, so a few rounds are run; a chain longer than that waits
    // for the next call. Deferred deletions are sent by name because processEvents does not
    // necessarily carry them out when called outside a running loop.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }

  void clickMenuItem(Window w, int command) override {
    // Qt ignores trigger() on a disabled action, so a greyed item stays without effect. A command
    // the menu lacks does nothing.
    if (QAction* action = ws_.menuAction(w, command)) action->trigger();
  }

  void clickToolbarButton(Window toolbar, int command, unsigned keys) override {
    QToolButton* button = ws_.toolbarButton(toolbar, command);
    if (!button) return;
    const QPoint middle = button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, modifiersOf(keys), middle);
    letGo(button);
  }

  std::string hoverToolbarButton(Window toolbar, int command) override {
    QToolButton* button = ws_.toolbarButton(toolbar, command);
    if (!button) return "";
    // A label left over from an earlier hover would otherwise be taken for this button's tooltip.
    if (QWidget* stale = tooltipLabel()) stale->hide();
    const QPoint middle = button->rect().center();
    // The help event is sent directly, so the test need not wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, middle, button->mapToGlobal(middle));
    QApplication::sendEvent(button, &help);
    std::string shown;
    // Only a visible label counts. It is hidden again after reading, so the next hover starts with
    // none.
    if (auto* label = qobject_cast<QLabel*>(tooltipLabel()); label && label->isVisible()) {
      shown = label->text().toStdString();
      label->hide();
    }
    return shown;
  }

  void mouse(Window w, EventKind kind, int x, int y, unsigned keys) override {
    QWidget* client = ws_.clientWidget(w);
    if (!client) return;
    // A move with no changed button is the default, and it is what any kind not listed in the
    // switch becomes.
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (kind) {
      case EventKind::LeftDown: type = QEvent::MouseButtonPress, button = Qt::LeftButton; break;
      case EventKind::LeftUp: type = QEvent::MouseButtonRelease, button = Qt::LeftButton; break;
      case EventKind::RightDown: type = QEvent::MouseButtonPress, button = Qt::RightButton; break;
      case EventKind::RightUp: type = QEvent::MouseButtonRelease, button = Qt::RightButton; break;
      default: break;
    }
    // Delivered as Qt Test delivers input, so that Qt takes the keys as held.
    const QPointF at(x, y);
    // The button argument is the one that changed, while buttonsOf(keys) gives those held during
    // the event. The caller's keys are passed on as they are, so a press reports its own button as
    // held only if keys includes it.
    QMouseEvent e(type, at, client->mapToGlobal(at), button, buttonsOf(keys), modifiersOf(keys));
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify is called directly because sendEvent would clear the spontaneous mark that was just
    // set.
    qApp->notify(client, &e);
    letGo(client);
  }

  void requestClose(Window w) override {
    QWidget* widget = ws_.widget(w);
    if (!widget) return;
    QCloseEvent e;
    // The event is sent without QWidget::close(), so Qt does not hide the widget afterwards; what
    // becomes of the window is left to the widget's own handling of the event.
    QApplication::sendEvent(widget, &e);
  }

  // Answers queue up: two calls before any box appears answer the next two boxes in that order.
  // answer() takes them from the front.
  void answerNextMessageBox(int answer) override { answers_.push_back(answer); }
  std::vector<SeenMessage> seenMessages() override { return seen_; }
  void scriptNextDialog(std::vector<DialogStep> steps) override { scripts_.push_back(std::move(steps)); }

  void clickDialogControl(Window dialog, int id) override {
    if (QWidget* control = ws_.widget(ws_.getDialogItem(dialog, id)))
      QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, clickPoint(control));
  }

  // Typing into a custom edit ends with Enter, which is how a user gives a spinner its value.
  void typeIntoDialogControl(Window dialog, int id, const std::string& text) override {
    QLineEdit* edit = setText(dialog, id, text);
    // A missing control gives a null edit, for which the cast is null too, so no key is sent.
    if (dynamic_cast<platform::CustomEdit*>(edit)) QTest::keyClick(edit, Qt::Key_Return);
  }

  platform::PixelBox controlBox(Window dialog, int id) override {
    QWidget* control = ws_.widget(ws_.getDialogItem(dialog, id));
    if (!control) return {-1, -1, -1, -1};
    const QRect g = control->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
  }

  std::string controlText(Window dialog, int id) override {
    char buf[1024];
    // Text longer than 1023 bytes is cut to fit the buffer with its terminating zero.
    ws_.getWindowText(ws_.getDialogItem(dialog, id), buf, sizeof buf);
    return buf;
  }

  bool controlEnabled(Window dialog, int id) override {
    QWidget* control = ws_.widget(ws_.getDialogItem(dialog, id));
    // A control that does not exist reads as disabled.
    return control && control->isEnabled();
  }

  uint32_t clientPixel(Window w, int x, int y) override {
    QWidget* client = ws_.clientWidget(w);
    if (!client) return 0;
    // grab() has the widget paint itself into a pixmap, so this reads what the paint code
    // produces. A point outside it, or a window without a client widget, gives 0, which is the
    // same value as black.
    const QImage shown = client->grab().toImage();
    return shown.valid(x, y) ? shown.pixel(x, y) & 0xFFFFFFu : 0;
  }

 private:
  // The edit's text replaced in one change, as pasting it does.
  QLineEdit* setText(Window dialog, int id, const std::string& text) {
    auto* edit = qobject_cast<QLineEdit*>(ws_.widget(ws_.getDialogItem(dialog, id)));
    if (!edit) return nullptr;
    edit->setFocus();
    edit->selectAll();
    // Pasting over the selection makes one change; typing "12" would pass through "1" first. The
    // application's clipboard is overwritten on the way.
    QApplication::clipboard()->setText(QString::fromStdString(text));
    QTest::keySequence(edit, QKeySequence::Paste);
    return edit;
  }

  // The keys held for the last input are released.
  static void letGo(QWidget* target) {
    // Qt takes the held modifiers from the event's modifier field, so one Shift release with
    // NoModifier clears Control and Alt as well. Without it, code asking Qt for the keys held
    // would still see those of the last input.
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&up);
    qApp->notify(target, &up);
  }

  // Each tick does two separate jobs: it answers visible message boxes, and it starts the script
  // of a modal dialog not met before. Both can be open at once, when a script's step opens a box.
  void poll() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) answer(box);
    Window dialog = ws_.runningModalDialog();
    QWidget* widget = ws_.widget(dialog);
    // The timer ticks many times while a dialog is open, so scripted_ keeps it from being given a
    // second script.
    if (!widget || !widget->isVisible() || scripted_.count(dialog)) return;
    scripted_.insert(dialog);
    std::vector<DialogStep> steps;
    // With no script waiting the steps stay empty, and run() goes straight to closing the dialog.
    if (!scripts_.empty()) {
      steps = std::move(scripts_.front());
      scripts_.pop_front();
    }
    // Run from a timer of its own, so that boxes the steps open are answered meanwhile.
    QTimer::singleShot(0, [this, dialog, steps] { run(dialog, steps); });
  }

  void answer(QMessageBox* box) {
    const QMessageBox::StandardButtons buttons = box->standardButtons();
    // The type asked for is rebuilt from the buttons the box has. Yes is tested first, then
    // Cancel, and a box with neither is taken as a plain OK box.
    unsigned type = buttons.testFlag(QMessageBox::Yes)      ? platform::MSGBOX_YESNO
                    : buttons.testFlag(QMessageBox::Cancel) ? platform::MSGBOX_OKCANCEL
                                                            : platform::MSGBOX_OK;
    switch (box->icon()) {
      case QMessageBox::Critical: type |= platform::MSGBOX_ICONERROR; break;
      case QMessageBox::Question: type |= platform::MSGBOX_ICONQUESTION; break;
      case QMessageBox::Warning: type |= platform::MSGBOX_ICONWARNING; break;
      case QMessageBox::Information: type |= platform::MSGBOX_ICONINFORMATION; break;
      default: break;
    }
    // Recorded before the click, which ends the box.
    seen_.push_back({box->windowTitle().toStdString(), box->text().toStdString(), type});
    // With no answer queued, a yes/no box gets No and any other box gets OK.
    int wanted = (type & platform::MSGBOX_BUTTONS_MASK) == platform::MSGBOX_YESNO ? platform::ANSWER_NO
                                                                                  : platform::ANSWER_OK;
    if (!answers_.empty()) {
      wanted = answers_.front();
      answers_.pop_front();
    }
    QMessageBox::StandardButton pick = wanted == platform::ANSWER_CANCEL ? QMessageBox::Cancel
                                       : wanted == platform::ANSWER_YES  ? QMessageBox::Yes
                                       : wanted == platform::ANSWER_NO   ? QMessageBox::No
                                                                         : QMessageBox::Ok;
    QAbstractButton* button = box->button(pick);
    // The wanted button may not be on the box, as when Yes is queued for an OK box. The first
    // button is then clicked, so the box still closes.
    if (!button) button = box->buttons().value(0);
    if (button) QTest::mouseClick(button, Qt::LeftButton);
  }

  // The steps, then Escape, then an end by force, so a test never waits for ever.
  void run(Window dialog, const std::vector<DialogStep>& steps) {
    for (const DialogStep& step : steps) {
      // A step such as a click on OK can end the dialog, and the steps after it then have nothing
      // to act on.
      if (ws_.dialogEnded(dialog)) return;
      QWidget* widget = ws_.widget(dialog);
      QWidget* control = ws_.widget(ws_.getDialogItem(dialog, step.id));
      switch (step.kind) {
        case DialogStep::SetText:
          setText(dialog, step.id, step.text);
          break;
        case DialogStep::Check:
        case DialogStep::Uncheck:
          // A click toggles the box, so it is made only when the state differs: Check on a box
          // already checked does nothing.
          if (auto* box = qobject_cast<QCheckBox*>(control); box && box->isChecked() != (step.kind == DialogStep::Check))
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, clickPoint(box));
          break;
        case DialogStep::Click:
          if (control) QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, clickPoint(control));
          break;
        case DialogStep::PressEnter:
          // The key goes to the control with the focus, as from a real keyboard, or to the dialog
          // when no control has it.
          QTest::keyClick(widget->focusWidget() ? widget->focusWidget() : widget, Qt::Key_Return);
          break;
        case DialogStep::PressEscape:
          QTest::keyClick(widget->focusWidget() ? widget->focusWidget() : widget, Qt::Key_Escape);
          break;
        case DialogStep::CloseBox: {
          QCloseEvent e;
          QApplication::sendEvent(widget, &e);
          break;
        }
      }
    }
    // The dialog's state is asked again before each attempt, because Escape may already have ended
    // it and endDialog is only the last resort.
    if (!ws_.dialogEnded(dialog)) QTest::keyClick(ws_.widget(dialog), Qt::Key_Escape);
    if (!ws_.dialogEnded(dialog)) ws_.endDialog(dialog, platform::COMMAND_CANCEL);
  }

  platform::QtWindowSystem ws_;
  // Declared after ws_ and therefore destroyed before it, so the timer cannot fire into a window
  // system that is gone.
  QTimer poll_;
  std::deque<int> answers_;
  std::vector<SeenMessage> seen_;
  std::deque<std::vector<DialogStep>> scripts_;
  // Dialogs that poll() has already started on; entries are added and not removed.
  std::set<Window> scripted_;
};

}  // namespace

// Each driver owns a window system and starts with empty queues. A QApplication must exist before
// this is called, since the driver works with widgets and a timer.
std::unique_ptr<WindowDriver> makeWindowDriver() { return std::make_unique<QtDriver>(); }

}  // namespace platform_test
