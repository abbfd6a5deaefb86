#include "studio/plugin_input_watch.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_toolbar_widgets.h"

namespace studio {
namespace {

QWidget* widgetOf(const QWindow* window) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

// The window an input belongs to: a menu's is the window of its menu bar, a
// message box's the window it stands over.
QWidget* windowOfInput(QWidget* w) {
  QWidget* top = w->window();
  for (;;) {
    if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->parentWidget()) {
      top = menu->parentWidget()->window();
    } else if (auto* box = qobject_cast<QMessageBox*>(top); box && box->windowHandle()) {
      QWidget* owner = widgetOf(box->windowHandle()->transientParent());
      if (!owner) return top;
      top = owner;
    } else {
      return top;
    }
  }
}

// A tooltip's closing note on keys ("(Shift=only)") is no part of the command's name.
QString withoutKeyNote(const QString& text) {
  static const QRegularExpression note(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  return QString(text).remove(note).trimmed();
}

// The command an input went to: a toolbar button's tooltip, a menu item's
// text; else the title of the window it belongs to.
QString commandName(QWidget* widget, QWidget* top) {
  QString name;
  if (auto* button = qobject_cast<platform::ToolButton*>(widget)) {
    name = withoutKeyNote(button->tooltipText());
  } else if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->activeAction()) {
    name = menu->activeAction()->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  }
  return name.isEmpty() ? top->windowTitle() : name;
}

}  // namespace

PluginInputWatch::PluginInputWatch(Session& session, platform::QtWindowSystem& windows, QWidget* mainWindow)
    : QObject(mainWindow), session_(session), windows_(windows), mainWindow_(mainWindow) {
  qApp->installEventFilter(this);
}

PluginInputWatch::~PluginInputWatch() { qApp->removeEventFilter(this); }

bool PluginInputWatch::eventFilter(QObject* watched, QEvent* event) {
  // A window closed while a command waited for its modal window: the command may be over.
  if (waiting_ && event->type() == QEvent::Hide && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow()) {
    waiting_ = false;
    QTimer::singleShot(0, this, &PluginInputWatch::noteWhenOver);
    return false;
  }
  const bool input = event->type() == QEvent::MouseButtonRelease ||
                     (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat());
  auto* widget = input && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
  if (!widget || pending_) return false;
  QWidget* top = windowOfInput(widget);
  if (top == mainWindow_ || !windows_.windowOf(top)) return false;
  pending_ = true;
  command_ = commandName(widget, top).toStdString();
  loopLevel_ = QThread::currentThread()->loopLevel();
  QTimer::singleShot(0, this, &PluginInputWatch::noteWhenOver);
  return false;
}

// A command that opened a modal window (a dialog, a message box) is over
// only once the window is closed and the event loop the window ran in has
// given control back to the command.
void PluginInputWatch::noteWhenOver() {
  if (QApplication::activeModalWidget() || windows_.runningModalDialog()) {
    waiting_ = true;
    return;
  }
  if (QThread::currentThread()->loopLevel() > loopLevel_) {
    QTimer::singleShot(0, this, &PluginInputWatch::noteWhenOver);
    return;
  }
  pending_ = false;
  session_.noteChange(command_);
}

}  // namespace studio
