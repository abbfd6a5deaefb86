// The scene's frame: the bone boxes in two passes by selection, and the bound
// mesh's wireframe with its vertex marks.
#include <cstring>

#include "deform/influence.h"
#include "editor/drawing.h"
#include "editor/drawing_support.h"
#include "model/editstate.h"
#include "model/svwarp.h"

namespace {

// Front-facing or degenerate in screen winding, y growing downwards. The
// products are taken in 64 bits: on-screen points may lie four viewport sizes out.
bool facesViewer(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c) {
  const int64_t side = int64_t(a.y - b.y) * (c.x - a.x) + int64_t(c.y - a.y) * (b.x - a.x);
  return side <= 0;
}

// Projects every point into screen and onScreen, widening the dirty rectangle by the on-screen ones.
void projectAll(InfluenceEditor& ed, const EditorView& v, const EditorMesh& m, ScreenPoint* screen,
                uint8_t* onScreen) {
  std::memset(screen, 0, sizeof(ScreenPoint) * m.vertexCount);
  std::memset(onScreen, 0, m.vertexCount);
  for (int i = 0; i < m.vertexCount; ++i) {
    Point3 out;
    ScreenPoint p = screen[i];
    if (!isOnScreen(projectToScreen(v, m.vertices[i], out, &p, PROJECTION_MARGIN))) continue;
    onScreen[i] = 1;
    screen[i] = p;
    addDirtyPoint(ed.dirtyRect, p.x, p.y);
  }
}

// Whether bone b's box belongs to this pass: the first takes the unselected
// bones, the second the selected ones.
bool inPass(SkelvaneWarp& warp, int b, bool selectedPass) {
  INode* node = warp.boneAt(b);
  if (!node) return false;
  const BoneInfluence* r = lookupInfluence(warp.influenceTable(), node);
  return selectedPass ? r && r->selected : !r || !r->selected;
}

void drawBonePass(InfluenceEditor& ed, platform::Surface& s, SkelvaneWarp& warp, int bones, bool selectedPass,
                  platform::Colour colour) {
  PenScope pen(s, colour);
  const EditorMesh& boxes = *ed.boneBoxes;
  for (int b = 0; b < bones; ++b) {
    if (!inPass(warp, b, selectedPass)) continue;
    for (int f = 12 * b; f < 12 * b + 12; ++f) {
      const int32_t* t = boxes.faces[f];
      if (!ed.boneOnScreen[t[0]] || !ed.boneOnScreen[t[1]] || !ed.boneOnScreen[t[2]]) continue;
      const ScreenPoint &a = ed.boneScreen[t[0]], &pb = ed.boneScreen[t[1]], &c = ed.boneScreen[t[2]];
      if (!facesViewer(a, pb, c)) continue;
      // The closing edge is left out: it is the diagonal a box face shares with its other triangle.
      s.moveTo(a.x, a.y);
      s.lineTo(pb.x, pb.y);
      s.lineTo(c.x, c.y);
    }
  }
}

void drawBones(InfluenceEditor& ed, platform::Surface& s, SkelvaneWarp& warp, bool dimmed) {
  const EditorView& v = ed.views[ed.viewIndex];
  projectAll(ed, v, *ed.boneBoxes, ed.boneScreen, ed.boneOnScreen);
  const int bones = std::min(warp.boneCount(), std::min(ed.boneBoxes->vertexCount / 8, ed.boneBoxes->faceCount / 12));
  drawBonePass(ed, s, warp, bones, false, dimmed ? DIMMED_BONE_COLOUR : BONE_COLOUR);
  drawBonePass(ed, s, warp, bones, true, dimmed ? DIMMED_BONE_COLOUR : SELECTED_BONE_COLOUR);
}

bool isSelected(const InfluenceEditor& ed, int i) {
  return ed.vertexSelected && i < ed.vertexSelectedCount && ed.vertexSelected[i];
}

void drawMesh(InfluenceEditor& ed, platform::Surface& s) {
  const EditorView& v = ed.views[ed.viewIndex];
  const EditorMesh& m = *ed.sceneMesh;
  projectAll(ed, v, m, ed.meshScreen, ed.meshOnScreen);
  {
    PenScope pen(s, MESH_EDGE_COLOUR);
    for (int f = 0; f < m.faceCount; ++f) {
      const int32_t* t = m.faces[f];
      if (!ed.meshOnScreen[t[0]] || !ed.meshOnScreen[t[1]] || !ed.meshOnScreen[t[2]]) continue;
      const ScreenPoint* p[3] = {&ed.meshScreen[t[0]], &ed.meshScreen[t[1]], &ed.meshScreen[t[2]]};
      if (!facesViewer(*p[0], *p[1], *p[2])) continue;
      s.moveTo(p[0]->x, p[0]->y);
      const uint32_t edges = ed.faceEdges[f];
      for (int e = 0; e < 3; ++e) {
        const ScreenPoint& to = *p[(e + 1) % 3];
        if (edges & (1u << e))
          s.lineTo(to.x, to.y);
        else
          s.moveTo(to.x, to.y);
      }
    }
  }
  for (int i = 0; i < m.vertexCount; ++i)
    if (ed.meshOnScreen[i] && !isSelected(ed, i)) s.setPixel(ed.meshScreen[i].x, ed.meshScreen[i].y, VERTEX_COLOUR);
  const int r = ed.vertexDisplayMode;
  {
    PenScope pen(s, SELECTED_VERTEX_COLOUR, platform::solidBrush(SELECTED_VERTEX_COLOUR));
    for (int i = 0; i < m.vertexCount; ++i) {
      if (!ed.meshOnScreen[i] || !isSelected(ed, i)) continue;
      const ScreenPoint& p = ed.meshScreen[i];
      s.ellipse(p.x - r, p.y - r, p.x + r + 1, p.y + r + 1);
    }
  }
  growDirty(ed.dirtyRect, r);
}

}  // namespace

void drawScene(bool dimmed) {
  InfluenceEditor& ed = influenceEditor();
  platform::Surface* s = backBufferSurface();
  if (!s || !editedWarp || editedWarp->boneCount() < 1) return;
  if (ed.boneBoxes && (dimmed || ed.drawBones || !ed.drawMesh)) drawBones(ed, *s, *editedWarp, dimmed);
  if (!dimmed && ed.drawMesh && ed.sceneMesh) drawMesh(ed, *s);
}
