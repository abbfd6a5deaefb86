#pragma once
// The scene list: every node but the root as a tree under its parent, with
// an eye (hidden) and a snowflake (frozen) column that toggle on a click, and
// buttons that hide, unhide, freeze, unfreeze and delete the selection. Rows
// select nodes as the tree selects (Shift and Ctrl extend); the current row
// is the primary node. F2 or a double click renames, Delete deletes.
//
// The list is refreshed on every redraw: when the hierarchy is unchanged it
// only updates what differs, and a rebuild keeps the branches the user
// collapsed (by name, so a scene put back by the history keeps them too) and
// the scroll position.
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "studio/session.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace studio {

class SceneTree;

class SceneList : public QWidget {
  Q_OBJECT
 public:
  enum Column { NAME_COLUMN, HIDDEN_COLUMN, FROZEN_COLUMN };

  SceneList(Session& session, QWidget* parent = nullptr);

  // Shows the scene as it is now, the session's selection selected.
  void refresh();

  QTreeWidget* tree() const;
  QPushButton* button(const QString& text) const;
  // The node of an item; none for none or for a node no longer in the scene.
  scene::Node* nodeOf(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* itemOf(const scene::Node* node) const;

 signals:
  void selectionChanged();
  // A node was hidden, frozen, renamed or deleted: the views and the panel need a look.
  void sceneChanged();
  // A message for the status bar (a refused name).
  void status(const QString& message);

 private:
  struct Row {
    scene::Node* node;
    scene::Node* parent;
    QTreeWidgetItem* item;
    std::string name;
    bool hidden, frozen;
  };

  bool sameHierarchy() const;
  void rebuild();
  void update(Row& row);
  void showSelection();
  void selectionMade();
  void toggle(QTreeWidgetItem* item, int column);
  void renamed(QTreeWidgetItem* item, int column);
  // Sets the hidden or frozen state of every selected node; the nodes it
  // changed are reported as one change, named what.
  void applyToSelection(const char* what, int column, bool on);
  void deleteSelection();
  void changed(const char* what, const std::vector<std::string>& names);
  // The index of the item's row, or -1.
  int rowOf(const QTreeWidgetItem* item) const;

  Session& session_;
  SceneTree* tree_;
  std::vector<QPushButton*> buttons_;
  std::vector<Row> rows_;
  // The hierarchy as the scene holds it now, node and parent, in tree order.
  std::vector<std::pair<scene::Node*, scene::Node*>> walk_;
  std::set<std::string> collapsed_;
  bool refreshing_ = false;
};

}  // namespace studio
