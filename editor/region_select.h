#pragma once
// The vertices inside the rectangle of a region drag, from the anchor to the
// drag point, selected, deselected or inverted.
#include "editor/editorstate.h"

enum class RegionOp { Select = 0, Deselect = 1, Invert = 2 };
// Acts on every vertex whose screen point of the last drawing lies in the
// rectangle spanned by anchorX, anchorY and pointX, pointY; then redraws.
void selectInRegion(RegionOp op);
