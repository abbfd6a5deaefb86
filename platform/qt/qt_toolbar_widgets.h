#pragma once
// The toolbar's buttons: real tool buttons whose check mark only the program
// sets, and which ask the toolbar's parent for their tooltip each time one is
// wanted.
#include <QToolButton>

#include "platform/windowsystem.h"

namespace platform {

class QtWindowSystem;

// Q_OBJECT gives the class its own meta-object, so findChildren and
// qobject_cast tell these buttons from Qt's other tool buttons.
class ToolButton : public QToolButton {
  Q_OBJECT

 public:
  ToolButton(QtWindowSystem& ws, Window toolbar, int command, QWidget* parent);
  int command() const { return command_; }
  // What the toolbar's parent says the tooltip is now; empty for none.
  QString tooltipText() const;

 protected:
  bool event(QEvent* e) override;
  // A click sends the command; whether the button shows checked is the program's call.
  void nextCheckState() override {}

 private:
  QtWindowSystem& ws_;
  Window toolbar_;
  int command_;
};

}  // namespace platform
