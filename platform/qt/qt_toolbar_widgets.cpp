/*
 * Toolbar buttons reach the program through QtWindowSystem by their toolbar's handle, both to send
 * a click's command and to ask for tooltip text, so a button whose toolbar is gone does neither.
 */
#include "platform/qt/qt_toolbar_widgets.h"

#include <QHelpEvent>
#include <QToolTip>

#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_windowsystem.h"

namespace platform {

ToolButton::ToolButton(QtWindowSystem& ws, Window toolbar, int command, QWidget* parent)
    : QToolButton(parent), ws_(ws), toolbar_(toolbar), command_(command) {
  setAutoRaise(true);
  setCheckable(true);
  // Without focus, a click leaves the keyboard where it was.
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QToolButton::clicked, this, [this] { ws_.sendCommand(toolbar_, command_, NOTIFY_CLICKED, toolbar_); });
}

QString ToolButton::tooltipText() const {
  auto* toolbar = dynamic_cast<QtToolbar*>(ws_.find(toolbar_));
  if (!toolbar || !(toolbar->create.style & TOOLBAR_TOOLTIPS)) return {};
  WindowEvent request{EventKind::TooltipRequest};
  request.command = command_;
  request.control = toolbar_;
  // The handler runs before deliver returns and answers by filling request.tooltip.
  ws_.deliver(toolbar->parent, request);
  return request.tooltip ? QString::fromUtf8(request.tooltip) : QString();
}

bool ToolButton::event(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QToolButton::event(e);
  const QString text = tooltipText();
  if (!text.isEmpty())
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text, this);
  else
    QToolTip::hideText();
  // Accepted even without a text, so that Qt does not offer the request to the parent widget.
  e->accept();
  return true;
}

}  // namespace platform
