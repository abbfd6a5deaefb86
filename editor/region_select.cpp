/*
 * Sorts the drag's two corners into a rectangle, so the drag direction does not matter, and
 * changes the flags of the drawn vertices inside it.
 */
#include "editor/region_select.h"

#include <algorithm>

#include "editor/drawing.h"

void selectInRegion(RegionOp op) {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.sceneMesh || !ed.meshScreen || !ed.meshOnScreen) return;
  const ScreenRect region =
      ScreenRect::fromEdges(std::min(ed.pointX, ed.anchorX), std::min(ed.pointY, ed.anchorY),
                            std::max(ed.pointX, ed.anchorX), std::max(ed.pointY, ed.anchorY));
  // The shorter count bounds both arrays: 500 vertices with 480 flags test 480.
  const int n = std::min(ed.sceneMesh->vertexCount, ed.vertexSelectedCount);
  for (int v = 0; v < n; ++v) {
    // A vertex the last drawing did not place has no screen point to test.
    if (!ed.meshOnScreen[v] || !region.contains(ed.meshScreen[v].x, ed.meshScreen[v].y)) continue;
    uint8_t& s = ed.vertexSelected[v];
    s = op == RegionOp::Select ? 1 : op == RegionOp::Deselect ? 0 : 1 - s;
  }
  redraw(true);
}
