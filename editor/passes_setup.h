#pragma once
// What the editor's passes share: the preconditions on the bound node, the
// bones at the master time and the bound object's points in world space.
#include "deform/toolpass.h"
#include "host/matrix3.h"
#include "host/object.h"
#include "ui/cursors.h"

struct EditorPass {
  ToolPass bones;
  ObjectState state;  // the bound node's world state at the master time
  Matrix3 toWorld;
  int pointCount = 0;  // the snapshot mesh's vertex count, which the object's matches

  // Every point's bone weights, the wait cursor shown meanwhile.
  template <class Visit>
  void forEachPoint(Visit&& visit) {
    WaitCursorScope wait;
    bones.forEachPoint(state.obj, pointCount, toWorld, visit);
  }
};

// Readies a pass for the edited object: false without a message unless the
// object has bones, the bound node exists and evaluates at the master time to
// a deformable geometric object with as many points as the snapshot mesh has
// vertices (and as required, unless it is -1); false after string 64 for a
// bone slot without a usable bone.
bool beginEditorPass(EditorPass& pass, int required);
