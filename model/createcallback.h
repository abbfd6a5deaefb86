#pragma once
// How the user places a new skeleton object: one callback for the module,
// told by each object that is being created which one it places.
#include "host/gfx.h"

namespace skelvane {

class SkelvaneWarp;

class SkelvaneWarpCreateCallback : public CreateMouseCallBack {
 public:
  // The first press and moves until the second press keep the object under
  // the mouse; the second press ends the creation, an abort cancels it.
  int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;

  SkelvaneWarp* warp = nullptr;

 private:
  // Puts the matrix on the construction plane under the mouse, sized by how
  // far the viewport is zoomed there.
  static void place(ViewExp* vpt, IPoint2 m, Matrix3& mat);
};

extern SkelvaneWarpCreateCallback warpCreateCallback;

}  // namespace skelvane
