/*
 * Turns a menu template into a QMenuBar and keeps each command item's check state in the window's
 * menuItems, which decides over Qt's own toggling. The template is walked recursively, one record
 * per command id. A triggered action finds its record again through the window handle, restores
 * the mark and sends the command. menuItemCheck exposes a record's flag for writing, and
 * menuItemChecked then copies that flag to the action.
 */
#include "platform/qt/qt_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/qt_windowsystem.h"

namespace platform {
namespace {

// A check mark shows only on a checked item: an unchecked one is not
// checkable at all, so it has no empty box either.
void showCheck(QAction* action, bool checked) {
  // A check mark needs a checkable action, so checkable goes on before the mark is set and comes
  // off only after it is cleared.
  if (checked) action->setCheckable(true);
  action->setChecked(checked);
  if (!checked) action->setCheckable(false);
}

template <class Container>
void addItems(QtWindowSystem& ws, QtTopLevel& window, Container* into, const MenuItem* items, int count) {
  // Null items add nothing, whatever the count says.
  for (int i = 0; items && i < count; ++i) {
    const MenuItem& item = items[i];
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    // Having sub-items wins over the separator flag, and a popup's own command is not recorded.
    if (item.itemCount > 0) {
      QMenu* popup = into->addMenu(text);
      popup->setEnabled(!(item.flags & MENU_GRAYED));
      addItems(ws, window, popup, item.items, item.itemCount);
    } else if (item.flags & MENU_SEPARATOR) {
      into->addSeparator();
    } else {
      QAction* action = into->addAction(text);
      const bool checked = item.flags & MENU_CHECKED;
      showCheck(action, checked);
      action->setEnabled(!(item.flags & MENU_GRAYED));
      // A repeated command id replaces the earlier record.
      window.menuItems[item.command] = {action, checked};
      // The lambda outlives this call, so it keeps the handle and looks the window up again.
      const Window handle = window.handle;
      const int command = item.command;
      // Qt toggles a checkable action when it is triggered; the program's
      // record decides, so the mark is put back before the command goes out.
      QObject::connect(action, &QAction::triggered, action, [&ws, handle, command] {
        auto* top = dynamic_cast<QtTopLevel*>(ws.find(handle));
        if (!top) return;
        auto it = top->menuItems.find(command);
        if (it != top->menuItems.end()) showCheck(it->second.action, it->second.checked);
        ws.sendCommand(handle, command, NOTIFY_CLICKED, nullptr);
      });
    }
  }
}

}  // namespace

QMenuBar* buildMenuBar(QtWindowSystem& ws, QtTopLevel& window, const MenuTemplate& menu) {
  auto* bar = new QMenuBar(window.frame);
  // A non-native bar stays a widget inside the frame, where the frame can place it.
  bar->setNativeMenuBar(false);
  addItems(ws, window, bar, menu.items, menu.itemCount);
  return bar;
}

// The pointer leads into a map node, so adding other items does not move it; null for an unknown
// window or command.
bool* QtWindowSystem::menuItemCheck(Window w, int command) {
  auto* top = dynamic_cast<QtTopLevel*>(find(w));
  if (!top) return nullptr;
  auto it = top->menuItems.find(command);
  return it == top->menuItems.end() ? nullptr : &it->second.checked;
}

// Needs a live top-level window and a recorded command: the cast is unchecked, and at() throws on
// an unknown id.
void QtWindowSystem::menuItemChecked(Window w, int command) {
  const QtTopLevel::MenuEntry& item = static_cast<QtTopLevel*>(find(w))->menuItems.at(command);
  showCheck(item.action, item.checked);
}

QAction* QtWindowSystem::menuAction(Window w, int command) {
  auto* top = dynamic_cast<QtTopLevel*>(find(w));
  if (!top) return nullptr;
  auto it = top->menuItems.find(command);
  return it == top->menuItems.end() ? nullptr : it->second.action;
}

}  // namespace platform
