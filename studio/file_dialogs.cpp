/*
 * Works out where a file dialog opens, which extension a typed name gets and whether the resulting
 * file may be overwritten.
 */
#include "studio/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace studio {

QString dialogStart(const QString& scenePath, const QString& name) {
  const QString folder = scenePath.isEmpty() ? QDir::currentPath() : QFileInfo(scenePath).absolutePath();
  return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

QString withFilterExtension(const QString& path, const QString& filter) {
  // Text after the last dot counts as an extension, so "mesh.v2" stays as it is.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  static const QRegularExpression pattern(QStringLiteral("\\*(\\.[A-Za-z0-9_]+)"));
  // The first match wins: "Meshes (*.obj *.ply)" gives ".obj", while "All files (*)" matches
  // nothing.
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? path + match.captured(1) : path;
}

bool mayReplace(QWidget* parent, const QString& chosen, const QString& path) {
  if (path == chosen || !QFileInfo::exists(path)) return true;
  // No is the default button, so pressing Enter by habit keeps the file.
  return QMessageBox::question(parent, QObject::tr("Replace File"),
                               QObject::tr("%1 already exists.\nDo you want to replace it?")
                                   .arg(QFileInfo(path).fileName()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace studio
