#include "model/createcallback.h"

#include "model/svwarp.h"

namespace skelvane {

SkelvaneWarpCreateCallback warpCreateCallback;

namespace {
// The viewport's size for constant-size objects is for ones twelve units
// across; the icon takes a twelfth of it.
constexpr float ICON_SIZE_FACTOR = 0.083333336f;
}  // namespace

int SkelvaneWarpCreateCallback::proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) {
  switch (msg) {
    case MOUSE_ABORT:
      return CREATE_ABORT;
    case MOUSE_POINT:
    case MOUSE_MOVE:
      if (point == 0) {
        place(vpt, m, mat);
        return CREATE_CONTINUE;
      }
      if (point == 1) {
        place(vpt, m, mat);
        return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
      }
      return CREATE_CONTINUE;
    default:
      return CREATE_CONTINUE;
  }
}

void SkelvaneWarpCreateCallback::place(ViewExp* vpt, IPoint2 m, Matrix3& mat) {
  if (!vpt) return;
  mat.SetTrans(vpt->GetPointOnCP(m));
  mat.NoScale();
  const float s = vpt->GetScreenScaleFactor(mat.GetTrans()) * vpt->NonScalingObjectSize() * ICON_SIZE_FACTOR;
  // Scaling before the matrix scales its axes and leaves the translation alone.
  mat = ScaleMatrix(Point3(s, s, s)) * mat;
}

}  // namespace skelvane
