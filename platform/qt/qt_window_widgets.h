#pragma once
// The widgets of a top-level window: the frame (title, menu bar, close
// requests, activation) and the client widget, which shows the pixels copied
// to it and reports the mouse.
#include <QImage>
#include <QWidget>

#include "platform/windowsystem.h"

namespace platform {

class QtWindowSystem;
class ClientWidget;

class TopLevelWidget : public QWidget {
 public:
  TopLevelWidget(QtWindowSystem& ws, Window handle);
  // Places the menu bar (when there is one) along the top and the client widget under it.
  void arrange();
  void setParts(QWidget* menuBar, ClientWidget* client);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QtWindowSystem& ws_;
  Window handle_;
  QWidget* menuBar_ = nullptr;
  ClientWidget* client_ = nullptr;
};

class ClientWidget : public QWidget {
 public:
  ClientWidget(QtWindowSystem& ws, Window handle, QRgb background, QWidget* parent);
  // What the client area shows: Format_RGB32, the client's size.
  QImage& image() { return image_; }
  // Takes on the widget's present size at once, so that a hidden window's
  // image and bars follow a resize without waiting for it to be shown.
  void followSize();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void report(QMouseEvent* e, EventKind kind);

  QtWindowSystem& ws_;
  Window handle_;
  QRgb background_;
  QImage image_;
};

// The MOUSE_* flags of a Qt mouse event's buttons and modifiers.
unsigned mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace platform
