/*
 * Runs a modal warning box and maps the button pressed to an UnsavedAnswer. Anything other than
 * Save or Discard, including Escape, becomes Cancel, so dismissing the box is never read as leave
 * to drop the changes.
 */
#include "studio/unsaved_prompt.h"

#include <QMessageBox>

namespace studio {

UnsavedAnswer askToSaveChanges(QWidget* parent, const QString& sceneName) {
  QMessageBox box(QMessageBox::Warning, QObject::tr("Unsaved Changes"),
                  QObject::tr("The scene '%1' has changes that are not saved.").arg(sceneName),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setInformativeText(QObject::tr("Save them first?"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return UnsavedAnswer::Save;
    case QMessageBox::Discard: return UnsavedAnswer::Discard;
    default: return UnsavedAnswer::Cancel;
  }
}

}  // namespace studio
