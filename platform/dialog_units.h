#pragma once
// Dialog units to pixels, the same in every backend: each coordinate is
// multiplied by the base unit and divided by 4 (horizontal) or 8 (vertical),
// rounded to the nearest pixel with halves away from zero.
#include "platform/windowsystem.h"

namespace platform {

// a × b / c rounded to nearest, halves away from zero; 0 when c is 0.
int mulDivRound(int a, int b, int c);

struct PixelBox {
  int x, y, width, height;
  bool operator==(const PixelBox&) const = default;
};

PixelBox dialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits units);

// The base units of a font from its average character width and height in
// pixels, as dialogs measure them: the width of the 52 letters A–Z, a–z
// divided by 26, rounded halves up and halved, and the height as it is.
DialogBaseUnits baseUnitsFromLetters(int widthOf52Letters, int height);

}  // namespace platform
