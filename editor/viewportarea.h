#pragma once
// The band of the editor's client area between the toolbar and the status
// bar: the only rows of the back buffer that the two controls do not cover.
#include "editor/editorstate.h"

// Raises r's top to the band's first row and lowers its bottom to its last
// row where they lie outside. The rows are measured from the controls' current
// screen rectangles, relative to the toolbar's top edge (the client area's
// top); while either control is missing nothing covers the buffer and r is
// left as it is.
void clipToViewport(EditorRect& r);
