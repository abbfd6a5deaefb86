#pragma once
// What the command line asks the studio to do once its window shows: go to a
// frame, select a node (its rollups open), press a button of the command panel, and take
// screenshots of the main window and of every dialog then open, after which
// the studio closes.
#include <QString>

namespace studio {

class MainWindow;

struct StartupScript {
  int frame = -1;      // none when negative
  QString select;      // a node's name
  QString press;       // a command-panel button's text
  QString screenshot;  // PNG path of the main window; dialogs go beside it as <name>-dialog<N>.png
};

// False, with the reason on standard error, when the node or button is not there.
bool runStartupScript(MainWindow& window, const StartupScript& script);

}  // namespace studio
