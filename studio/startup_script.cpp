/*
 * Drives the window from a script: the frame, the selection and the button lookup are handled at
 * once, while the click and the screenshot are left to timers that fire in the event loop. A
 * missing node or button ends the script there, with earlier steps already applied.
 */
#include "studio/startup_script.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "studio/command_panel_widget.h"
#include "studio/main_window.h"
#include "studio/time_bar.h"

namespace studio {
namespace {

// Long enough for the window system to lay out and paint what opened.
constexpr int SETTLE_MILLISECONDS = 700;

bool save(QWidget* w, const QString& path) {
  const bool ok = w->grab().save(path, "PNG");
  std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "cannot write", path.toUtf8().constData());
  return ok;
}

void shoot(MainWindow& window, const QString& path) {
  save(&window, path);
  const QFileInfo info(path);
  int n = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == &window || !top->isVisible() || !top->isWindow() || top->inherits("QMenu")) continue;
    // n rises only for windows that pass the test above: with a path of out.png, the first is
    // saved as out-dialog1.png.
    save(top, info.dir().filePath(QStringLiteral("%1-dialog%2.png").arg(info.completeBaseName()).arg(++n)));
  }
  // Modal loops end before the application does.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) d->reject();
  }
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace

bool runStartupScript(MainWindow& window, const StartupScript& script) {
  if (script.frame >= 0) {
    // The slider stops at the last frame, so the range is widened first: for frame 150 and a last
    // frame of 100, the last becomes 150 before the slider moves.
    if (script.frame > window.timeBar()->lastFrame()) window.timeBar()->setLastFrame(script.frame);
    window.timeBar()->setFrame(script.frame);
  }
  if (!script.select.isEmpty()) {
    scene::Node* node = window.session().scene().findNode(script.select.toStdString());
    if (!node || node->IsRootNode()) {
      std::fprintf(stderr, "there is no node '%s'\n", script.select.toUtf8().constData());
      return false;
    }
    window.session().select(node);
    window.commandPanel()->editSelection();
    window.session().redraw();
  }
  if (!script.press.isEmpty()) {
    QPushButton* button = nullptr;
    for (QPushButton* b : window.commandPanel()->rollupArea()->findChildren<QPushButton*>()) {
      // There is no break, so if several buttons share the text, the last one found is pressed.
      if (b->text() == script.press) button = b;
    }
    if (!button) {
      std::fprintf(stderr, "the command panel has no button '%s'\n", script.press.toUtf8().constData());
      return false;
    }
    // Later, so a modal dialog it opens runs inside the event loop.
    QTimer::singleShot(SETTLE_MILLISECONDS / 2, button, &QPushButton::click);
  }
  // The click is due at 350 ms and the screenshot at 700, which gives a dialog time to open and
  // paint. A modal dialog's own event loop still runs this timer.
  if (!script.screenshot.isEmpty())
    QTimer::singleShot(SETTLE_MILLISECONDS, &window, [&window, path = script.screenshot] { shoot(window, path); });
  return true;
}

}  // namespace studio
