#pragma once
// Making the plug-in's fixed texts fit the windows the templates size for
// another system's fonts: a title bar wide enough for its caption, a label
// whose font shrinks until its text fits.
#include <QString>

class QLabel;
class QWidget;

namespace platform {

// The outer width a window needs to show title whole in its title bar,
// room for the window's icon and buttons included.
int widthForTitle(const QWidget* window, const QString& title);

// Shrinks the label's font, a point at a time down to a smallest readable
// size, until its one-line text fits its width.
void fitLabelText(QLabel* label);

}  // namespace platform
