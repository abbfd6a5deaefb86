#pragma once
// What the studio's file dialogs share: they open in the scene's folder with
// a suggested name, and a name typed without an extension takes the one of
// the chosen filter.
#include <QString>

class QWidget;

namespace studio {

// Where a dialog starts: the scene's folder, with name (a file name; may be
// empty) in it; the current folder for a scene never saved.
QString dialogStart(const QString& scenePath, const QString& name);

// path with the first extension of filter ("Scene files (*.svs)" gives
// ".svs") when its file name has none; as it is otherwise, or when the filter
// names none.
QString withFilterExtension(const QString& path, const QString& filter);

// Whether path, which the dialog's chosen name became by taking an extension,
// may be written: the dialog asked about the name it was given, not about
// this one, so an existing file is asked about here. True when nothing is
// replaced or the user says to replace it.
bool mayReplace(QWidget* parent, const QString& chosen, const QString& path);

}  // namespace studio
