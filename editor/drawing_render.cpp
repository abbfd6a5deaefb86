/*
 * Produces one picture by opening the real editor, drawing a frame, passing its pixels to the sink
 * and destroying the window. The edited object and interface are globals, so they are swapped for
 * the duration and put back on both the success and the failure path.
 */
#include "editor/drawing_render.h"

#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editorwindow.h"
#include "host/interface.h"
#include "platform/surface.h"
#include "shell/startup.h"
#include "skeleton/editstate.h"
#include "skeleton/svwarp.h"

SKELVANE_EXPORT int SkelvaneEditorPicture(Animatable* warp, int view, int drawMesh, EditorPictureSink sink,
                                          void* context);

int SkelvaneEditorPicture(Animatable* a, int view, int drawMesh, EditorPictureSink sink, void* context) {
  if (!a || a->SuperClassID() != SUPERCLASS_WSM_OBJECT || a->ClassID() != SKELVANE_WARP_CLASS_ID) return 0;
  InfluenceEditor& ed = influenceEditor();
  // The editor belongs to whatever the command panel edits; borrow it for the picture.
  SkelvaneWarp* const previousWarp = editedWarp;
  Interface* const previousInterface = editInterface;
  editedWarp = static_cast<SkelvaneWarp*>(a);
  editInterface = GetCOREInterface();
  // Both persist from one opening to the next, so the opening frames the mesh too.
  ed.drawMesh = drawMesh ? 1 : 0;
  // An out-of-range view falls back to the User view instead of failing.
  ed.viewIndex = view >= 0 && view < EDITOR_VIEW_COUNT ? view : USER_VIEW;
  int drawn = 0;
  if (showEditor() >= 0) {
    selectViewByIndex(ed.viewIndex);
    redraw(true);
    if (const platform::Surface* s = ed.backBufferContext
                                         ? platform::windowSystem().memorySurface(ed.backBufferContext)
                                         : nullptr) {
      // Must run before the window is destroyed, while the back buffer's pixels still exist.
      sink(context, s->pixels(), s->width(), s->height(), s->stride());
      drawn = 1;
    }
    platform::windowSystem().destroyWindow(ed.editorWindow);
  }
  // Restored only after the window is gone, so the editor works on the borrowed object throughout.
  editedWarp = previousWarp;
  editInterface = previousInterface;
  return drawn;
}
