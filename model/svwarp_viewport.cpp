// The skeleton object in the host's viewports: its icon drawn, hit, snapped
// to and bounded in the node's object transformation, and the callback that
// places a new one.
#include "host/gfx.h"
#include "host/nodeops.h"
#include "model/createcallback.h"
#include "model/iconmaterial.h"
#include "model/svwarp.h"

namespace skelvane {

namespace {
constexpr DWORD ICON_LIMITS = GW_BACKCULL | GW_WIREFRAME;
constexpr int ICON_PICK_SIZE = 4;
}  // namespace

int SkelvaneWarp::Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) {
  GraphicsWindow* gw = vpt ? vpt->getGW() : nullptr;
  if (!gw || !inode) return 0;
  const Matrix3 tm = nodeObjectTM(inode, t);
  const DWORD saved = gw->getRndLimits();
  // Of the window's current limits only the z-buffer bit is kept; the others give way to
  // ICON_LIMITS until the saved set is put back after the render.
  gw->setRndLimits((saved & GW_Z_BUFFER) | ICON_LIMITS);
  gw->setTransform(tm);
  // A frozen node keeps the colour the host has set for it.
  if (inode->Selected())
    gw->setColor(LINE_COLOR, 1.0f, 1.0f, 1.0f);
  else if (!inode->IsFrozen())
    gw->setColor(LINE_COLOR, 0.7f, 0.0f, 0.0f);
  iconMesh.render(gw, iconMaterial(), nullptr, COMP_ALL, 1);
  gw->setRndLimits(saved);
  return 0;
}

int SkelvaneWarp::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) {
  GraphicsWindow* gw = vpt ? vpt->getGW() : nullptr;
  if (!gw || !inode || !p) return 0;
  // The mesh is in object space, so the transform has to be set before select() tests it against
  // the hit region.
  gw->setTransform(nodeObjectTM(inode, t));
  HitRegion hr;
  MakeHitRegion(hr, type, crossing, ICON_PICK_SIZE, p);
  return iconMesh.select(gw, iconMaterial(), &hr, flags & HIT_ABORTONHIT, 1);
}

void SkelvaneWarp::Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) {
  GraphicsWindow* gw = vpt ? vpt->getGW() : nullptr;
  if (!gw || !inode) return;
  const Matrix3 tm = nodeObjectTM(inode, t);
  gw->setTransform(tm);
  iconMesh.snap(gw, snap, p, tm);
}

void SkelvaneWarp::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) {
  Box3 local;
  GetLocalBoundBox(t, inode, vpt, local);
  // Emptied first, so that a missing node or an empty mesh yields an empty box and not the
  // caller's old contents.
  box.Init();
  if (!inode || local.IsEmpty()) return;
  const Matrix3 tm = nodeObjectTM(inode, t);
  // Bits 0, 1 and 2 of i pick the maximum or minimum of x, y and z: 5 is max x, min y, max z. All
  // eight corners are needed because a rotation can carry any of them to an extreme.
  for (int i = 0; i < 8; ++i) {
    const Point3 corner((i & 1) ? local.pmax.x : local.pmin.x, (i & 2) ? local.pmax.y : local.pmin.y,
                        (i & 4) ? local.pmax.z : local.pmin.z);
    box += corner * tm;
  }
}

void SkelvaneWarp::GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) {
  box = iconMesh.getBoundingBox();
}

CreateMouseCallBack* SkelvaneWarp::GetCreateMouseCallBack() {
  // One callback object is shared by all skeleton objects, so the latest caller takes it over; the
  // destructor clears the pointer if it still names the dying object.
  warpCreateCallback.warp = this;
  return &warpCreateCallback;
}

}  // namespace skelvane
