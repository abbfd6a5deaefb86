#pragma once
// The plug-in's own windows outside the main window (the Influence Editor,
// its dialogs) change the scene by the user's clicks and keys without telling
// the host. After every click or key let go in such a window, once the event
// loop is back, the session hears of a change named by the window's title;
// the history takes a step only when the scene did change.
#include <QObject>

#include "platform/qt/qt_windowsystem.h"
#include "studio/session.h"

class QWidget;

namespace studio {

class PluginInputWatch : public QObject {
 public:
  // Watches every window of the application but mainWindow.
  PluginInputWatch(Session& session, platform::QtWindowSystem& windows, QWidget* mainWindow);
  ~PluginInputWatch() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Session& session_;
  platform::QtWindowSystem& windows_;
  QWidget* mainWindow_;
  bool pending_ = false;
};

}  // namespace studio
