#pragma once
// The plug-in's own windows outside the main window (the Influence Editor,
// its dialogs) change the scene by the user's clicks and keys without telling
// the host. After every click or key let go in such a window, once the event
// loop is back and any modal window the command opened is closed, the session
// hears of a change named by the command (a toolbar button's tooltip, a menu
// item's text) or else by the window's title; the history takes a step only
// when the scene did change.
#include <string>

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
  void noteWhenOver();

  Session& session_;
  platform::QtWindowSystem& windows_;
  QWidget* mainWindow_;
  bool pending_ = false;
  bool waiting_ = false;  // for a modal window to close
  std::string command_;
  int loopLevel_ = 0;  // of the event loop the input came in
};

}  // namespace studio
