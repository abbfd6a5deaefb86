#pragma once
// The command panel: a Create tab with a button for every public space-warp
// class the plug-ins offer, and a Modify tab with the node's own panel (the
// Transform panel) over a rollup area that holds the edited object's rollups, opened and closed by the scene layer's command
// panel through begin and end editing. The area is handed to the window
// system as a window, so the rollups are the backend's dialogs inside it.
#include <QTabWidget>
#include <memory>
#include <vector>

#include "platform/qt/qt_windowsystem.h"
#include "scene/view/command_panel.h"
#include "studio/session.h"

class QPushButton;
class QScrollArea;

namespace studio {

class CommandPanelWidget : public QTabWidget {
  Q_OBJECT
 public:
  CommandPanelWidget(Session& session, platform::QtWindowSystem& windows, QWidget* parent = nullptr);
  ~CommandPanelWidget() override;

  // The panel of the current scene; made again when the scene is replaced.
  scene::CommandPanel* panel() const { return panel_.get(); }
  // Ends the editing and lets go of the current scene's interface.
  void dropPanel();
  void makePanel();

  // Edits the selected node's object (none without a selection) and shows the Modify tab.
  void editSelection();

  QWidget* rollupArea() const { return area_; }
  // Puts the widget at the top of the Modify tab, over the rollups.
  void setNodePanel(QWidget* panel);
  // The Create tab's button of a class, by its name; none when there is none.
  QPushButton* createButton(const QString& className) const;
  int createTab() const { return 0; }
  int modifyTab() const { return 1; }

 signals:
  // The user asked to place a new object of the class.
  void createRequested(ClassDesc* desc);

 private:
  void fitArea();

  Session& session_;
  platform::QtWindowSystem& windows_;
  QWidget* area_;
  QWidget* modify_;
  QScrollArea* scroll_;
  std::vector<QPushButton*> createButtons_;
  std::unique_ptr<scene::CommandPanel> panel_;
};

}  // namespace studio
