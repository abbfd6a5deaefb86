// skelvane-gallery: the plug-in's dialogs, menu, toolbar, cursors and icon as
// the Qt backend builds them. With --png DIR it writes each as a picture
// (on the offscreen platform unless another is asked for) and exits.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "gallery/pictures.h"
#include "gallery/showcase.h"
#include "platform/qt/qt_no_display.h"
#include "platform/qt/qt_windowsystem.h"
#include "resources/resources.h"

using namespace skelvane;

int main(int argc, char** argv) {
  const char* pngDir = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      pngDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: skelvane-gallery [--png DIR]\n");
      return 2;
    }
  }
  if (pngDir && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::sayWhenNoWindowCanOpen("skelvane-gallery");
  QApplication app(argc, argv);
  platform::applicationStarted();

  platform::QtWindowSystem ws;
  platform::installWindowSystem(&ws);
  platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};
  std::string problem;
  int status = 0;
  {
    gallery::Showcase showcase(ws, &module);
    if (!showcase.build(problem)) {
      std::fprintf(stderr, "skelvane-gallery: %s.\n", problem.c_str());
      status = 1;
    } else if (pngDir) {
      if (!gallery::writePictures(showcase, QString::fromLocal8Bit(pngDir), problem)) {
        std::fprintf(stderr, "skelvane-gallery: %s.\n", problem.c_str());
        status = 1;
      }
    } else {
      showcase.showAll();
      status = app.exec();
    }
  }
  platform::installWindowSystem(nullptr);
  return status;
}
