#pragma once
// The posing tools of the main window: the Select (Q), Move (W), Rotate (E)
// and Scale (R) modes of the viewport's gizmo, Set Key (K) and Auto Key in a
// Pose menu and a toolbar, the Transform panel at the top of the command
// panel's Modify tab, the selected nodes' keys on the time slider, and
// Space to play and stop wherever the focus is in the window.
#include <QObject>
#include <memory>
#include <string>

#include "studio/gizmo_tool.h"

class QAction;
class QToolButton;

namespace studio {

class MainWindow;
class TransformPanel;

class PoseTools : public QObject {
  Q_OBJECT
 public:
  // Held by the window and gone before its session.
  explicit PoseTools(MainWindow& window);
  ~PoseTools() override;

  GizmoTool& gizmo() { return *gizmo_; }
  TransformPanel* transformPanel() const { return panel_; }
  QAction* modeAction(GizmoMode mode) const { return modes_[static_cast<int>(mode)]; }
  QAction* setKeyAction() const { return setKey_; }
  QAction* autoKeyAction() const { return autoKey_; }
  QAction* playAction() const { return play_; }
  bool autoKey() const;

  void setMode(GizmoMode mode);
  // Keys the selected nodes' transformations at the current frame.
  void setKeys();
  // Brings the panel and the slider's keys up to date with the scene, the
  // selection and the time.
  void follow();

 protected:
  // Space in a number field of the window plays, as everywhere else there.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void status(const std::string& sentence);

  MainWindow& window_;
  std::unique_ptr<GizmoTool> gizmo_;
  TransformPanel* panel_;
  QAction* modes_[4] = {};
  QAction* setKey_;
  QAction* autoKey_;
  QAction* play_;
};

}  // namespace studio
