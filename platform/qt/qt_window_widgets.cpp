/*
 * Lays out a top-level window as a menu bar above a client area, and passes window, mouse and size
 * events to the window system under the window's handle. The client paints from its own backing
 * image, so exposed parts are redrawn without asking the program. Frame changes run through
 * arrange, which sizes the client and makes it call followSize; that replaces the image and
 * reports the new size.
 */
#include "platform/qt/qt_window_widgets.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_windowsystem.h"

namespace platform {

TopLevelWidget::TopLevelWidget(QtWindowSystem& ws, Window handle) : ws_(ws), handle_(handle) {}

void TopLevelWidget::setParts(QWidget* menuBar, ClientWidget* client) {
  menuBar_ = menuBar;
  client_ = client;
  arrange();
}

void TopLevelWidget::arrange() {
  int top = 0;
  if (menuBar_) {
    // A narrow bar may wrap onto more rows, so its height depends on the width; a negative answer
    // means it has no such rule. With a frame of 300 by 200 and a bar 22 high, the client starts
    // at y 22 and is 178 high.
    top = menuBar_->heightForWidth(width());
    if (top < 0) top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), top);
  }
  if (!client_) return;
  client_->setGeometry(0, top, width(), std::max(0, height() - top));
  // Called directly because Qt holds back a hidden widget's resize event until it is shown.
  client_->followSize();
}

// Only the handler decides whether the window goes: the request is passed on
// and the window stays until destroyWindow.
void TopLevelWidget::closeEvent(QCloseEvent* e) {
  // An accepted close event would let Qt hide the window by itself.
  e->ignore();
  ws_.closeRequested(handle_);
}

void TopLevelWidget::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange) ws_.activationChanged(handle_, isActiveWindow());
  QWidget::changeEvent(e);
}

void TopLevelWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  arrange();
}

ClientWidget::ClientWidget(QtWindowSystem& ws, Window handle, QRgb background, QWidget* parent)
    : QWidget(parent), ws_(ws), handle_(handle), background_(background) {
  setMouseTracking(true);
  // Tells Qt not to erase the widget before painting, since paintEvent covers the whole exposed
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Starts at one pixel so that image_ is a paintable image from the beginning.
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(background_);
}

void ClientWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(e->rect().topLeft(), image_, e->rect());
}

void ClientWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  followSize();
}

// A larger client area keeps what was copied and shows the background in the new part.
void ClientWidget::followSize() {
  // An empty client area still gets a 1 by 1 image, because QPainter cannot paint on a null one.
  const QSize want = size().expandedTo(QSize(1, 1));
  // arrange and resizeEvent may both come here for one change; the second call stops, so
  // clientResized is not repeated.
  if (want == image_.size()) return;
  QImage grown(want, QImage::Format_RGB32);
  grown.fill(background_);
  QPainter p(&grown);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, image_);
  // Painting must end before the image is handed over, or the new copy would share pixels with an
  // active painter.
  p.end();
  image_ = grown;
  ws_.clientResized(handle_);
}

void ClientWidget::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  ws_.clientExposed(handle_);
}

void ClientWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) report(e, EventKind::LeftDown);
  if (e->button() == Qt::RightButton) report(e, EventKind::RightDown);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) report(e, EventKind::LeftUp);
  if (e->button() == Qt::RightButton) report(e, EventKind::RightUp);
}

void ClientWidget::mouseMoveEvent(QMouseEvent* e) { report(e, EventKind::MouseMove); }

void ClientWidget::report(QMouseEvent* e, EventKind kind) {
  // Sent in screen coordinates, because under capture the event may go to another window, which
  // maps them to its own area.
  const QPoint global = mapToGlobal(e->position().toPoint());
  ws_.mouseEvent(handle_, kind, global.x(), global.y(), mouseKeys(e->buttons(), e->modifiers()));
}

// Takes the buttons held after the event: a left press with Shift gives MOUSE_LEFT | MOUSE_SHIFT,
// the matching release only MOUSE_SHIFT.
unsigned mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned keys = 0;
  if (buttons & Qt::LeftButton) keys |= MOUSE_LEFT;
  if (buttons & Qt::RightButton) keys |= MOUSE_RIGHT;
  if (modifiers & Qt::ShiftModifier) keys |= MOUSE_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MOUSE_CONTROL;
  if (modifiers & Qt::AltModifier) keys |= MOUSE_ALT;
  return keys;
}

}  // namespace platform
