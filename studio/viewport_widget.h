#pragma once
// The studio's viewport: the scene drawn by the scene layer into the
// viewport's memory surface, shown as it is, with the tool's drawing over
// it. Left drag orbits unless the tool takes it, middle drag pans, the wheel
// zooms. A left click selects the nearest node under the mouse (Shift adds
// it, Ctrl flips it in or out of the selection), or hands it to a pick in
// progress, or, while an object is being created, goes to its creation
// callback with every move; the right button and Escape cancel a creation,
// a pick or the tool's drag.
#include <QWidget>
#include <functional>
#include <memory>

#include "scene/view/viewport.h"
#include "studio/object_creation.h"
#include "studio/session.h"
#include "studio/viewport_tool.h"

namespace studio {

class ViewportWidget : public QWidget {
  Q_OBJECT
 public:
  ViewportWidget(Session& session, QWidget* parent = nullptr);
  ~ViewportWidget() override;

  scene::Viewport& viewport() { return viewport_; }

  // Starts placing a new object of the class; the next left press begins it.
  void beginCreation(ClassDesc& desc);
  bool creating() const { return creation_ != nullptr; }
  // The next click's node (none for empty space) goes to pick instead of
  // selecting; cancelled gets called instead when the pick is cancelled.
  void beginPick(std::function<void(scene::Node*)> pick, std::function<void()> cancelled);
  bool picking() const { return static_cast<bool>(pick_); }
  void cancelModes();
  // The tool drawn over the scene and offered every left press; none for
  // none. It must outlive its time here.
  void setTool(ViewportTool* tool);

  // Draws the scene at the current time into the surface and shows it.
  void redraw();
  void zoomExtents();

  QSize sizeHint() const override { return {640, 480}; }

 signals:
  // A node was selected or the selection cleared by a click.
  void selectionChanged();
  // A creation ended with the new node (none when it was cancelled).
  void creationFinished(scene::Node* node);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void click(IPoint2 m, Qt::KeyboardModifiers modifiers);
  void drawScene();
  void endCreation();
  TimeValue now() { return session_.core().GetTime(); }

  Session& session_;
  scene::Viewport viewport_;
  std::unique_ptr<ObjectCreation> creation_;
  std::function<void(scene::Node*)> pick_;
  std::function<void()> pickCancelled_;
  // A drag of the camera: the button, where it went down, where it was last.
  Qt::MouseButton dragButton_ = Qt::NoButton;
  QPoint pressAt_, lastAt_;
  bool dragged_ = false;
  ViewportTool* tool_ = nullptr;
  bool toolDragging_ = false;
};

}  // namespace studio
