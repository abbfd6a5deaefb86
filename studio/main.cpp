// skelvane-studio: the desktop host. Loads the plug-in modules, opens the
// scene named on the command line, and runs the main window.
#include <QApplication>
#include <QCommandLineParser>
#include <iostream>

#include "platform/qt/qt_no_display.h"
#include "platform/qt/qt_windowsystem.h"
#include "scene/plugins/plugin_manager.h"
#include "studio/main_window.h"
#include "studio/startup_script.h"

int main(int argc, char** argv) {
  // QApplication's constructor can end the process when no display can be opened, so this call has
  // to come before it.
  platform::sayWhenNoWindowCanOpen("skelvane-studio");
  QApplication app(argc, argv);
  platform::applicationStarted();
  QApplication::setApplicationName(QStringLiteral("Skelvane Studio"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Skelvane Studio: skeletal deformation of triangle meshes."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("SCENE"), QStringLiteral("Scene file (.svs) or JSON description (.json)"));
  const QCommandLineOption select(QStringLiteral("select"), QStringLiteral("Select the node and open its rollups."),
                                  QStringLiteral("NODE"));
  const QCommandLineOption press(QStringLiteral("press"), QStringLiteral("Press the command panel's button."),
                                 QStringLiteral("TEXT"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Write the main window and the open dialogs as PNG files, then quit."), QStringLiteral("PNG"));
  const QCommandLineOption frame(QStringLiteral("frame"), QStringLiteral("Go to the frame."), QStringLiteral("N"));
  parser.addOptions({frame, select, press, screenshot});
  // Exits the program by itself on the help option or an unknown option; nothing below runs then.
  parser.process(app);

  platform::QtWindowSystem windows;
  platform::installWindowSystem(&windows);
  int code = 0;
  {
    // The inner scope destroys the window first and the plug-in manager after it, both before the
    // window system is uninstalled below.
    scene::PluginManager plugins;
    plugins.loadAll();
    plugins.printReports(std::cerr);
    studio::MainWindow window(plugins, windows);
    const QStringList args = parser.positionalArguments();
    // A scene that fails to open sets code to 1, which skips the script and the event loop, so the
    // program ends after openScene's warning.
    if (!args.isEmpty() && !window.openScene(args.front())) code = 1;
    window.show();
    if (code == 0) {
      bool frameGiven = false;
      const int frameNumber = parser.value(frame).toInt(&frameGiven);
      // A missing or non-numeric frame becomes -1: "12" gives 12, while "abc" makes toInt report
      // failure and gives -1.
      const studio::StartupScript script{frameGiven ? frameNumber : -1, parser.value(select), parser.value(press),
                                         parser.value(screenshot)};
      // The event loop starts only when the script returns true; otherwise the exit code is 1.
      if (runStartupScript(window, script))
        code = app.exec();
      else
        code = 1;
    }
  }
  platform::installWindowSystem(nullptr);
  return code;
}
