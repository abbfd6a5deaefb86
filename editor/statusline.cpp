/*
 * Creates the editor's status bar and writes formatted text into its single part. createStatusBar
 * stores the handle that showStatus writes to, so it has to run first.
 */
#include "editor/statusline.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "editor/editorids.h"
#include "editor/editorstate.h"

namespace {
constexpr size_t STATUS_BUFFER_SIZE = 1024;
}  // namespace

void createStatusBar() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  ed.statusBar = ws.createStatusBar(ed.editorWindow, STATUS_BAR_ID, "");
  platform::Rect client{};
  ws.getClientRect(ed.editorWindow, client);
  const int rightEdge = client.right;
  // The edge is the client width at this moment; showStatus does not adjust it.
  ws.setStatusParts(ed.statusBar, &rightEdge, 1);
  ws.setStatusText(ed.statusBar, 0, "");
}

void showStatus(const char* format, ...) {
  char* buf = static_cast<char*>(std::malloc(STATUS_BUFFER_SIZE));
  if (!buf) return;
  va_list args;
  va_start(args, format);
  // Text longer than 1023 characters is cut, leaving room for the terminator.
  std::vsnprintf(buf, STATUS_BUFFER_SIZE, format, args);
  va_end(args);
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  ws.setStatusText(ed.statusBar, 0, buf);
  ws.updateWindow(ed.statusBar);
  std::free(buf);
}
