// Showing one bone's influence: the painted mesh, the bone boxes over it and
// the colour legend, presented as one frame.
#include <cstdlib>

#include "editor/drawing.h"
#include "editor/drawing_support.h"
#include "editor/editorstate.h"
#include "editor/passes.h"
#include "editor/visualise.h"
#include "ui/cursors.h"

namespace {

constexpr platform::Colour LEGEND_OUTLINE = platform::rgb(0, 0, 0);

// A 60 x 60 box near the lower left corner of the viewport, and in it, five
// pixels in from every side, a wedge of 50 columns from blue (right, empty)
// to red (left, 49 pixels tall).
void drawLegend(InfluenceEditor& ed, platform::Surface& s) {
  platform::WindowSystem& ws = platform::windowSystem();
  platform::Rect toolbar{}, status{};
  ws.getWindowRect(ed.toolbar, toolbar);
  ws.getWindowRect(ed.statusBar, status);
  const int h = status.top - toolbar.top;
  // Inclusive edges, as every rectangle of the editor's own; the surface's
  // bounds exclude the right and bottom ones.
  const ScreenRect box = ScreenRect::fromSize(8, h - 68, 60, 60);
  addDirtyPoint(ed.dirtyRect, box.left, box.top);
  addDirtyPoint(ed.dirtyRect, box.right, box.bottom);
  {
    PenScope pen(s, LEGEND_OUTLINE, platform::solidBrush(BACKGROUND_COLOUR));
    s.rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
  }
  const int right = box.right - 5, bottom = box.bottom - 5;
  for (int i = 0; i < 50; ++i) {
    const InfluenceRgb c = influenceColour(static_cast<float>(i) / 50.0f);
    PenScope pen(s, platform::rgb(c.r, c.g, c.b));
    s.moveTo(right - i, bottom);
    s.lineTo(right - i, bottom - i);
  }
}

}  // namespace

int visualiseInfluence(int bone) {
  InfluenceEditor& ed = influenceEditor();
  if (bone < 0 || !ed.boneBoxes || !ed.sceneMesh || !ed.drawMesh) return 0;
  const int n = ed.sceneMesh->vertexCount;
  float* values = static_cast<float*>(std::malloc((n > 0 ? n : 1) * sizeof(float)));
  if (!values) return 0;
  if (!influenceShares(bone, n, values)) {
    std::free(values);
    return 0;
  }

  clearBackBuffer(false);
  ed.dirtyRect = ed.emptyRect;
  const uint8_t drawBones = ed.drawBones, drawMesh = ed.drawMesh;
  // The boxes in their normal colours over the painting, and no wireframe.
  ed.drawBones = 1;
  ed.drawMesh = 0;
  bool painted;
  {
    WaitCursorScope wait;
    painted = paintInfluence(values);
  }
  if (painted) {
    drawScene(false);
    if (platform::Surface* s = backBufferSurface()) drawLegend(ed, *s);
    presentDirty();
    platform::windowSystem().updateWindow(ed.editorWindow);
  }
  ed.drawBones = drawBones;
  ed.drawMesh = drawMesh;
  if (!painted) redraw(true);
  std::free(values);
  return painted ? 1 : 0;
}
