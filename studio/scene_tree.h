#pragma once
// The tree view of the scene list: a click (or double click) in a state
// column reports the item and column instead of selecting, a double click on
// a name or F2 starts renaming the current item, and Delete asks for the
// selection to go. While it has the focus it keeps F2 and Delete from the
// window's shortcuts.
#include <QTreeWidget>

namespace studio {

class SceneTree : public QTreeWidget {
  Q_OBJECT
 public:
  // Columns from stateColumn on are state toggles.
  SceneTree(int stateColumn, QWidget* parent = nullptr);

 signals:
  void stateClicked(QTreeWidgetItem* item, int column);
  void deleteRequested();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  // Reports a left press on a state column; false for any other press.
  bool toggleAt(QMouseEvent* e);

  int stateColumn_;
};

}  // namespace studio
