#pragma once
// The widgets of dialogs built from templates: the dialog itself (a popup, or
// a child inside another window), the host's custom edit and its spinner.
// Enter, Escape and the close box become commands; only endDialog (or
// destroyWindow) makes a dialog go.
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

#include "platform/windowsystem.h"

class QToolButton;

namespace platform {

class QtWindowSystem;

class PopupDialog : public QDialog {
 public:
  PopupDialog(QtWindowSystem& ws, Window handle);
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QtWindowSystem& ws_;
  Window handle_;
};

class ChildDialog : public QWidget {
 public:
  ChildDialog(QtWindowSystem& ws, Window handle, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QtWindowSystem& ws_;
  Window handle_;
};

// A one-line edit that keeps Enter for itself: Enter, or leaving it after a
// change, reports the text as entered.
class CustomEdit : public QLineEdit {
 public:
  CustomEdit(QtWindowSystem& ws, Window handle, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QtWindowSystem& ws_;
  Window handle_;
  bool changed_ = false;
};

// Two small arrow buttons, up over down; the value is shown by the buddy edit.
class SpinnerWidget : public QWidget {
 public:
  SpinnerWidget(QtWindowSystem& ws, Window handle, QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace platform
