#include "ui/windows.h"

namespace skelvane {

void centreWindow(platform::Window window, int x, int y, int width, int height) {
  platform::WindowSystem& ws = platform::windowSystem();
  platform::Rect r;
  if (!ws.getWindowRect(window, r)) return;
  int w = r.right - r.left, h = r.bottom - r.top;
  ws.moveWindow(window, x + (width - w) / 2, y + (height - h) / 2, w, h);
}

bool chooseOpenFile(platform::Window owner, char (&file)[OPEN_FILE_BUFFER_SIZE], const char* filter,
                    const char* title) {
  platform::WindowSystem& ws = platform::windowSystem();
  ws.setForegroundWindow(owner);
  file[0] = '\0';
  bool chosen = ws.chooseOpenFile(owner, file, OPEN_FILE_BUFFER_SIZE, filter, title,
                                  platform::OPENFILE_MUST_EXIST | platform::OPENFILE_KEEP_DIRECTORY);
  if (!chosen) file[0] = '\0';
  return chosen;
}

}  // namespace skelvane
