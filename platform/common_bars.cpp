// The shared state of toolbar buttons and status-bar parts; the backends'
// hooks find the records and show the changes.
#include "platform/common_window_system.h"
#include "platform/text_copy.h"

namespace platform {

// Searches in button order, so the first of several buttons with the same command wins.
int CommonWindowSystem::findToolbarButton(const std::vector<ToolbarButton>& buttons, int command) {
  if (command == 0) return -1;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (!(buttons[i].style & TOOLSTYLE_SEPARATOR) && buttons[i].command == command) return static_cast<int>(i);
  return -1;
}

// Shared by checking and enabling: finds the button, changes one flag and tells the backend. An
// unknown toolbar or command gives false and changes nothing.
bool CommonWindowSystem::setButtonFlag(Window toolbar, int command, uint8_t flag, bool on) {
  std::vector<ToolbarButton>* buttons = toolbarButtons(toolbar);
  const int index = buttons ? findToolbarButton(*buttons, command) : -1;
  if (index < 0) return false;
  ToolbarButton& b = (*buttons)[index];
  // Touches only the given flag: state 5 with flag 4 switched off becomes 1, and switched on again
  // 5.
  b.state = on ? uint8_t(b.state | flag) : uint8_t(b.state & ~flag);
  // Called even when the flag already had that value.
  toolbarButtonChanged(toolbar, index);
  return true;
}

// A missing button reads as false, the same answer as a flag that is off.
bool CommonWindowSystem::buttonHasFlag(Window toolbar, int command, uint8_t flag) {
  std::vector<ToolbarButton>* buttons = toolbarButtons(toolbar);
  const int index = buttons ? findToolbarButton(*buttons, command) : -1;
  return index >= 0 && ((*buttons)[index].state & flag);
}

bool CommonWindowSystem::checkToolbarButton(Window toolbar, int command, bool checked) {
  return setButtonFlag(toolbar, command, TOOLBUTTON_CHECKED, checked);
}

bool CommonWindowSystem::enableToolbarButton(Window toolbar, int command, bool enabled) {
  return setButtonFlag(toolbar, command, TOOLBUTTON_ENABLED, enabled);
}

bool CommonWindowSystem::isToolbarButtonChecked(Window toolbar, int command) {
  return buttonHasFlag(toolbar, command, TOOLBUTTON_CHECKED);
}

bool CommonWindowSystem::isToolbarButtonEnabled(Window toolbar, int command) {
  return buttonHasFlag(toolbar, command, TOOLBUTTON_ENABLED);
}

// Copies the edges, so the caller's array is not needed afterwards.
bool CommonWindowSystem::setStatusParts(Window statusBar, const int* rightEdges, int count) {
  StatusBarParts* parts = statusBarParts(statusBar);
  if (!parts || !rightEdges || count < 1) return false;
  parts->rightEdges.assign(rightEdges, rightEdges + count);
  // Keeps one text for each edge. Going from one part to three keeps the first text and adds two
  // empty ones; going back drops the last two.
  parts->texts.resize(static_cast<size_t>(count));
  statusPartsChanged(statusBar);
  return true;
}

bool CommonWindowSystem::setStatusText(Window statusBar, int part, const char* text) {
  StatusBarParts* parts = statusBarParts(statusBar);
  // The size is cast to int so that the comparison stays signed; valid parts run from 0 to one
  // less than the count.
  if (!parts || part < 0 || part >= int(parts->texts.size())) return false;
  // A null text clears the part, as std::string must not be assigned a null pointer.
  parts->texts[part] = text ? text : "";
  statusTextChanged(statusBar, part);
  return true;
}

int CommonWindowSystem::getStatusText(Window statusBar, int part, char* buf, int size) {
  StatusBarParts* parts = statusBarParts(statusBar);
  // An unknown part reads as empty text and takes the same copying path as a real one.
  if (!parts || part < 0 || part >= int(parts->texts.size())) return copyText("", buf, size);
  return copyText(parts->texts[part], buf, size);
}

}  // namespace platform
