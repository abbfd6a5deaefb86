/*
 * Draws the scene into a memory surface and turns mouse and key input into creation, picking, tool
 * drags, camera moves or selection. Each mouse handler offers the event to a creation first, then
 * to a tool's drag, and treats what remains as a camera drag or a click. A pick in progress keeps
 * new presses from the tool and receives the next click. Drawing happens in drawScene; paintEvent
 * merely copies the finished surface, so a change shows only after a redraw.
 */
#include "studio/viewport_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "scene/view/scene_drawing.h"

namespace studio {
namespace {

// A press and release closer than this, in pixels, is a click, not a drag.
constexpr int CLICK_SLOP = 3;
// Radians of orbit per pixel of drag, and zoom per wheel step.
constexpr float ORBIT_PER_PIXEL = 0.01f;
constexpr float ZOOM_PER_STEP = 1.15f;

IPoint2 point(const QPointF& p) { return IPoint2{static_cast<int>(p.x()), static_cast<int>(p.y())}; }

}  // namespace

ViewportWidget::ViewportWidget(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), viewport_(640, 480) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setMinimumSize(200, 150);
  // The surface is resized with the widget and covers it, so Qt need not clear the background
  // before painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewportWidget::~ViewportWidget() = default;

void ViewportWidget::drawScene() {
  scene::drawScene(session_.scene(), viewport_, now());
  if (tool_) tool_->draw(viewport_, now());
}

void ViewportWidget::redraw() {
  drawScene();
  update();
}

void ViewportWidget::setTool(ViewportTool* tool) {
  // The old tool must undo its drag while tool_ still points to it.
  if (tool_ && toolDragging_) tool_->cancel();
  toolDragging_ = false;
  tool_ = tool;
  redraw();
}

void ViewportWidget::zoomExtents() {
  viewport_.camera().zoomExtents(scene::sceneBox(session_.scene(), viewport_, now()));
  redraw();
}

void ViewportWidget::paintEvent(QPaintEvent*) {
  const platform::Surface& s = viewport_.surface();
  // QImage wraps the surface's pixels without copying them, and wants the line length in bytes,
  // hence the stride times the size of a pixel.
  const QImage image(reinterpret_cast<const uchar*>(s.pixels()), s.width(), s.height(),
                     s.stride() * static_cast<int>(sizeof(platform::Colour)), QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

void ViewportWidget::resizeEvent(QResizeEvent*) {
  viewport_.resize(width(), height());
  drawScene();
}

void ViewportWidget::beginCreation(ClassDesc& desc) {
  // Ends any other mode first, so a creation and a pick are never active together.
  cancelModes();
  creation_ = std::make_unique<ObjectCreation>(session_.scene(), desc);
  setCursor(Qt::CrossCursor);
}

void ViewportWidget::beginPick(std::function<void(scene::Node*)> pick, std::function<void()> cancelled) {
  cancelModes();
  pick_ = std::move(pick);
  pickCancelled_ = std::move(cancelled);
  setCursor(Qt::PointingHandCursor);
}

void ViewportWidget::cancelModes() {
  if (toolDragging_) {
    // The flag is cleared before the call, so a tool that comes back into cancelModes is not
    // cancelled twice.
    toolDragging_ = false;
    tool_->cancel();
  }
  if (creation_) {
    creation_->abort(viewport_);
    endCreation();
  }
  if (pick_) {
    pick_ = nullptr;
    // The callback is moved out and both members emptied before it runs, so it sees no pick in
    // progress and may begin a new one.
    std::function<void()> cancelled = std::move(pickCancelled_);
    pickCancelled_ = nullptr;
    unsetCursor();
    if (cancelled) cancelled();
  }
}

void ViewportWidget::endCreation() {
  // Taking the creation out of the member first makes creating() false for whoever handles the
  // redraw or the signal. The node is read before the creation is destroyed, and is null unless
  // the state is Done.
  std::unique_ptr<ObjectCreation> done = std::move(creation_);
  unsetCursor();
  scene::Node* node = done->state() == ObjectCreation::State::Done ? done->node() : nullptr;
  done.reset();
  session_.redraw();
  emit creationFinished(node);
}

void ViewportWidget::mousePressEvent(QMouseEvent* e) {
  setFocus();
  if (creation_) {
    if (e->button() == Qt::RightButton) {
      cancelModes();
      return;
    }
    if (e->button() != Qt::LeftButton) return;
    creation_->press(viewport_, point(e->position()));
    if (creation_->finished())
      endCreation();
    else
      session_.redraw();
    return;
  }
  if ((pick_ || toolDragging_) && e->button() == Qt::RightButton) {
    cancelModes();
    return;
  }
  if (toolDragging_) return;
  // A pending pick bypasses the tool, so that the press can become the click the pick waits for.
  if (!pick_ && tool_ && e->button() == Qt::LeftButton && tool_->press(viewport_, point(e->position()))) {
    toolDragging_ = true;
    return;
  }
  dragButton_ = e->button();
  pressAt_ = lastAt_ = e->position().toPoint();
  dragged_ = false;
}

void ViewportWidget::mouseMoveEvent(QMouseEvent* e) {
  if (creation_) {
    // Moves before the first press are dropped, since placing has not begun.
    if (creation_->state() != ObjectCreation::State::Creating) return;
    creation_->move(viewport_, point(e->position()));
    if (creation_->finished())
      endCreation();
    else
      session_.redraw();
    return;
  }
  if (toolDragging_) {
    tool_->drag(viewport_, point(e->position()));
    return;
  }
  if (dragButton_ == Qt::NoButton) {
    if (tool_ && tool_->hover(viewport_, point(e->position()))) redraw();
    return;
  }
  const QPoint at = e->position().toPoint();
  // Movement of (2, 1) measures 3 and is still a click; (2, 2) measures 4 and starts a drag.
  // lastAt_ is still the press point then, so the first step includes the distance held back.
  if (!dragged_ && (at - pressAt_).manhattanLength() <= CLICK_SLOP) return;
  dragged_ = true;
  const QPoint d = at - lastAt_;
  lastAt_ = at;
  scene::ViewportCamera& camera = viewport_.camera();
  if (dragButton_ == Qt::LeftButton)
    camera.orbit(-d.x() * ORBIT_PER_PIXEL, d.y() * ORBIT_PER_PIXEL);
  else if (dragButton_ == Qt::MiddleButton)
    camera.pan(static_cast<float>(d.x()), static_cast<float>(d.y()));
  redraw();
}

void ViewportWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (creation_) {
    if (e->button() != Qt::LeftButton) return;
    creation_->release(viewport_, point(e->position()));
    if (creation_->finished())
      endCreation();
    else
      session_.redraw();
    return;
  }
  if (toolDragging_) {
    if (e->button() != Qt::LeftButton) return;
    // Cleared before the tool is told, so a setTool or cancelModes call made during release does
    // not cancel the completed drag.
    toolDragging_ = false;
    tool_->release(viewport_, point(e->position()));
    return;
  }
  if (e->button() != dragButton_) return;
  // Read before dragButton_ is reset; middle and right buttons never click.
  const bool wasClick = dragButton_ == Qt::LeftButton && !dragged_;
  dragButton_ = Qt::NoButton;
  if (wasClick) click(point(e->position()), e->modifiers());
}

void ViewportWidget::click(IPoint2 m, Qt::KeyboardModifiers modifiers) {
  scene::Node* hit = scene::nodeAt(session_.scene(), viewport_, now(), m);
  if (pick_) {
    // Both callbacks are cleared before the pick runs, so it may start another pick and its
    // cancelled counterpart is not called.
    std::function<void(scene::Node*)> pick = std::move(pick_);
    pick_ = nullptr;
    pickCancelled_ = nullptr;
    unsetCursor();
    pick(hit);
    return;
  }
  if (modifiers & Qt::ShiftModifier) {
    // Shift or Ctrl on empty space leaves the selection alone, while a plain click there passes
    // null on and clears it.
    if (!hit) return;
    session_.addToSelection(hit);
  } else if (modifiers & Qt::ControlModifier) {
    if (!hit) return;
    session_.toggleSelected(hit);
  } else {
    session_.select(hit);
  }
  session_.redraw();
  emit selectionChanged();
}

void ViewportWidget::wheelEvent(QWheelEvent* e) {
  // Qt reports 120 units per wheel notch. Two notches, 240, zoom by 1.15 squared, about 1.32, and
  // one notch back by about 0.87; smaller deltas give fractional steps.
  const float steps = e->angleDelta().y() / 120.0f;
  if (steps == 0) return;
  viewport_.camera().zoom(std::pow(ZOOM_PER_STEP, steps));
  redraw();
}

void ViewportWidget::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    cancelModes();
    return;
  }
  // Unhandled keys go to the base class, which ignores them so that they reach the parent widget.
  QWidget::keyPressEvent(e);
}

}  // namespace studio
