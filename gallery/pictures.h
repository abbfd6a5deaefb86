#pragma once
// The gallery's pictures as PNG files, for review and for the smoke test.
#include <QString>
#include <string>

namespace gallery {

class Showcase;

// Writes dialog-101.png, dialog-IDD_SVE.png, menu.png, toolbar.png,
// cursors.png and icon.png into dir, making dir when it is missing. On false,
// problem is one sentence naming what could not be written and why.
bool writePictures(Showcase& showcase, const QString& dir, std::string& problem);

}  // namespace gallery
