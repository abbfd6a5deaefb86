#include "editor/pictures.h"

#include <cstdlib>
#include <cstring>

#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editorwindow.h"
#include "editor/visualise.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "platform/surface.h"

namespace skelvane {

namespace {

SkelvaneWarp* asWarp(Animatable* a) {
  if (!a || a->SuperClassID() != SUPERCLASS_WSM_OBJECT || a->ClassID() != SKELVANE_WARP_CLASS_ID) return nullptr;
  return static_cast<SkelvaneWarp*>(a);
}

// Opens the editor on warp with the view and the mesh flag, lets paint draw
// the frame (answering 1, or a result of its own to give up), hands the back
// buffer to sink and closes the editor. 0 when the editor cannot open.
template <class Paint>
int withEditor(SkelvaneWarp* warp, int view, bool drawMesh, EditorPictureSink sink, void* context, Paint&& paint) {
  InfluenceEditor& ed = influenceEditor();
  // The editor belongs to whatever the command panel edits; borrow it for the picture.
  SkelvaneWarp* const previousWarp = editState().editedWarp;
  Interface* const previousInterface = editState().editInterface;
  editState().editedWarp = warp;
  editState().editInterface = GetCOREInterface();
  // Both persist from one opening to the next, so the opening frames the mesh too.
  ed.frame.drawMesh = drawMesh;
  ed.camera.viewIndex = view >= 0 && view < EDITOR_VIEW_COUNT ? view : USER_VIEW;
  int result = 0;
  if (showEditor() >= 0) {
    selectViewByIndex(ed.camera.viewIndex);
    result = paint();
    const platform::Surface* s = backBufferSurface();
    if (result == 1) {
      if (s)
        sink(context, s->pixels(), s->width(), s->height(), s->stride());
      else
        result = 0;
    }
    platform::windowSystem().destroyWindow(ed.window.handle);
  }
  editState().editedWarp = previousWarp;
  editState().editInterface = previousInterface;
  return result;
}

// A bone's node name first, then its index written in decimal; -1 for neither.
int findBone(SkelvaneWarp& warp, const char* bone) {
  const int n = warp.boneCount();
  for (int i = 0; i < n; ++i)
    if (INode* node = warp.boneAt(i); node && std::strcmp(nodeName(node), bone) == 0) return i;
  if (!*bone || std::strspn(bone, "0123456789") != std::strlen(bone) || std::strlen(bone) > 9) return -1;
  const int index = std::atoi(bone);
  return index < n && warp.boneAt(index) ? index : -1;
}

}  // namespace

int editorPicture(Animatable* a, int view, int drawMesh, EditorPictureSink sink, void* context) {
  SkelvaneWarp* warp = asWarp(a);
  if (!warp) return 0;
  return withEditor(warp, view, drawMesh, sink, context, [] {
    redraw(true);
    return 1;
  });
}

int editorInfluencePicture(Animatable* a, int view, const char* bone, EditorPictureSink sink, void* context) {
  SkelvaneWarp* warp = asWarp(a);
  if (!warp || !bone) return 0;
  const int index = findBone(*warp, bone);
  if (index < 0) return warp->boneCount() > 0 ? INFLUENCE_PICTURE_NO_SUCH_BONE : 0;
  return withEditor(warp, view, true, sink, context,
                    [index] { return visualiseInfluence(index) ? 1 : INFLUENCE_PICTURE_NOT_PAINTED; });
}

}  // namespace skelvane
