#pragma once
// The question before a modified scene would be lost (New, Open, Quit,
// closing the window): save it, discard the changes, or cancel.
#include <QString>

class QWidget;

namespace studio {

enum class UnsavedAnswer { Save, Discard, Cancel };

// sceneName is the file's name ("arm.json") or "Untitled".
UnsavedAnswer askToSaveChanges(QWidget* parent, const QString& sceneName);

}  // namespace studio
