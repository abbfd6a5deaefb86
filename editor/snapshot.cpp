#include "editor/snapshot.h"

#include <cstdlib>

#include "model/vertexcache.h"
#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editormesh.h"
#include "editor/toolbar.h"
#include "host/interface.h"
#include "model/editstate.h"

TimeValue editorTime() {
  Interface* ip = editInterface ? editInterface : GetCOREInterface();
  return ip ? ip->GetTime() : 0;
}

bool rebuildScene(bool keepSelection) {
  InfluenceEditor& ed = influenceEditor();
  clearBackBuffer(!keepSelection);
  if (!captureBoneBoxes()) return false;
  captureMesh(keepSelection);
  measureScene();
  if (!keepSelection) {
    ed.viewsReady = false;
    resetViews();
  }
  updateToolbar();
  redraw(true);
  return true;
}

bool measureScene() {
  InfluenceEditor& ed = influenceEditor();
  Point3 sum(0, 0, 0);
  int count = 0;
  auto each = [&](auto visit) {
    if (ed.boneBoxes)
      for (int i = 0; i < ed.boneBoxes->vertexCount; ++i) visit(ed.boneBoxes->vertices[i]);
    if (ed.sceneMesh && ed.drawMesh)
      for (int i = 0; i < ed.sceneMesh->vertexCount; ++i) visit(ed.sceneMesh->vertices[i]);
  };
  each([&](const Point3& p) {
    sum += p;
    ++count;
  });
  ed.sceneCentre = count > 0 ? sum * (1.0f / static_cast<float>(count)) : Point3(0, 0, 0);
  float radius = 0.0f;
  each([&](const Point3& p) {
    const float d = Length(p - ed.sceneCentre);
    if (d > radius) radius = d;
  });
  ed.sceneRadius = radius;
  return true;
}

void releaseSnapshot() {
  InfluenceEditor& ed = influenceEditor();
  releaseBoneBoxes(ed);
  releaseMesh(ed, false);
  releaseEditorVertexCache();
}
