#include "studio/plugin_input_watch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

}  // namespace

PluginInputWatch::PluginInputWatch(Session& session, platform::QtWindowSystem& windows, QWidget* mainWindow)
    : QObject(mainWindow), session_(session), windows_(windows), mainWindow_(mainWindow) {
  qApp->installEventFilter(this);
}

PluginInputWatch::~PluginInputWatch() { qApp->removeEventFilter(this); }

bool PluginInputWatch::eventFilter(QObject* watched, QEvent* event) {
  const bool input = event->type() == QEvent::MouseButtonRelease ||
                     (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat());
  auto* widget = input && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
  if (!widget || pending_) return false;
  QWidget* top = windowOfInput(widget);
  if (top == mainWindow_ || !windows_.windowOf(top)) return false;
  pending_ = true;
  QTimer::singleShot(0, this, [this, title = top->windowTitle().toStdString()] {
    pending_ = false;
    session_.noteChange(title);
  });
  return false;
}

}  // namespace studio
