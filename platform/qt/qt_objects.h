#pragma once
// What the Qt backend keeps behind each handle: the widget, and the state the
// interface reads back exactly (checks, spinner values, status texts) rather
// than asking the widgets, whose own behaviour differs in small ways.
#include <QCursor>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "platform/common_window_system.h"
#include "platform/resources.h"

class QAction;
class QEventLoop;
class QLabel;
class QMenuBar;

namespace platform {

class ClientWidget;
class TopLevelWidget;
class ToolButton;
class SpinnerWidget;

struct QtCursor {
  QCursor shape;
};

enum class QtKind : uint8_t { TopLevel, Toolbar, StatusBar, Dialog, Control, Adopted };

struct QtObject {
  explicit QtObject(QtKind k) : kind(k) {}
  virtual ~QtObject() = default;
  QtKind kind;
  Window handle = nullptr;
  Window parent = nullptr;   // the window a child lives in
  Window owner = nullptr;    // a top-level window's or popup dialog's owner
  QPointer<QWidget> widget;  // the outermost widget
  int controlId = 0;
};

struct QtTopLevel : QtObject {
  QtTopLevel() : QtObject(QtKind::TopLevel) {}
  const WindowClass* windowClass = nullptr;
  TopLevelWidget* frame = nullptr;
  ClientWidget* client = nullptr;
  QMenuBar* menuBar = nullptr;
  struct MenuEntry {
    QAction* action;
    bool checked;
  };
  std::map<int, MenuEntry> menuItems;
  QRegion invalid;  // client pixels marked for a Paint
};

struct QtToolbar : QtObject {
  QtToolbar() : QtObject(QtKind::Toolbar) {}
  ToolbarCreate create{};
  std::vector<ToolbarButton> buttons;
  std::vector<ToolButton*> buttonWidgets;  // one per record, none for separators
};

struct QtStatusBar : QtObject {
  QtStatusBar() : QtObject(QtKind::StatusBar) {}
  StatusBarParts parts;
  std::vector<QLabel*> labels;
};

struct QtDialog : QtObject {
  QtDialog() : QtObject(QtKind::Dialog) {}
  WindowHandler* proc = nullptr;
  std::vector<Window> controls;  // in template order
  int defaultId = COMMAND_OK;    // the command Enter sends
  bool ended = false;
  intptr_t result = 0;
  QEventLoop* loop = nullptr;  // while a modal dialog runs
};

struct QtControl : QtObject {
  QtControl() : QtObject(QtKind::Control) {}
  ControlKind controlKind = ControlKind::StaticText;
  // A spinner's buddy edit, or a custom edit's spinner.
  Window partner = nullptr;
  // Spinners.
  double minimum = 0, maximum = 0, value = 0, scale = 1;
  bool integer = true;
};

}  // namespace platform
