/*
 * Renders the showcase's six pieces to images and saves them as PNG files in one folder. The
 * folder is checked first, then all pictures are drawn, then they are written in table order. The
 * first failure ends the run with its reason in problem, and files already written stay.
 */
#include "gallery/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QWidget>

#include "gallery/showcase.h"

namespace gallery {
namespace {

// A missing widget becomes a null image, which the writing loop reports as a missing picture.
QImage grabbed(QWidget* w) { return w ? w->grab().toImage() : QImage(); }

}  // namespace

bool writePictures(Showcase& showcase, const QString& dir, std::string& problem) {
  // mkpath also succeeds when the folder already exists, so the writable test is still needed.
  if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir() || !QFileInfo(dir).isWritable()) {
    problem = "cannot write pictures into " + dir.toStdString() + ": it is not a folder that can be written to";
    return false;
  }
  const struct {
    const char* file;
    QImage picture;
  } pictures[] = {
      {"dialog-101.png", grabbed(showcase.rollupWidget())},
      {"dialog-IDD_SVE.png", grabbed(showcase.influenceWidget())},
      {"menu.png", showcase.menuPicture()},
      {"toolbar.png", grabbed(showcase.toolbarWidget())},
      {"cursors.png", grabbed(showcase.cursorSheet())},
      {"icon.png", showcase.iconPicture()},
  };
  for (const auto& p : pictures) {
    const QString path = QDir(dir).filePath(QString::fromLatin1(p.file));
    if (p.picture.isNull()) {
      problem = "cannot draw " + path.toStdString() + ": the backend gave no picture for it";
      return false;
    }
    QImageWriter writer(path, "png");
    if (!writer.write(p.picture)) {
      problem = "cannot write " + path.toStdString() + ": " + writer.errorString().toStdString();
      return false;
    }
  }
  return true;
}

}  // namespace gallery
