#pragma once
// A tool that works in the viewport over the scene: it draws after the
// scene and may take a left drag before the viewport orbits with it.
#include "host/gfx.h"
#include "scene/view/viewport.h"

namespace studio {

class ViewportTool {
 public:
  virtual ~ViewportTool() = default;
  virtual void draw(scene::Viewport& viewport, TimeValue t) = 0;
  // A left press at m: true when the tool takes the drag that follows.
  virtual bool press(scene::Viewport& viewport, IPoint2 m) = 0;
  virtual void drag(scene::Viewport& viewport, IPoint2 m) = 0;
  virtual void release(scene::Viewport& viewport, IPoint2 m) = 0;
  // The mouse moved with no button down: true when the tool looks different.
  virtual bool hover(scene::Viewport& viewport, IPoint2 m) = 0;
  // Ends a drag in progress and undoes it (Escape, the right button, the scene going).
  virtual void cancel() = 0;
};

}  // namespace studio
