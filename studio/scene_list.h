#pragma once
// The scene list: every node but the root, in scene order, children indented
// under their parents, with buttons to hide, unhide, freeze, unfreeze and
// delete the selected node. Choosing a row selects its node.
#include <QWidget>

#include "studio/session.h"

class QListWidget;
class QPushButton;

namespace studio {

class SceneList : public QWidget {
  Q_OBJECT
 public:
  SceneList(Session& session, QWidget* parent = nullptr);

  // Lists the scene's nodes again, with the selected one current.
  void refresh();

  QListWidget* list() const { return list_; }
  QPushButton* button(const QString& text) const;
  // The node of a row; none out of range.
  scene::Node* nodeAt(int row) const;

 signals:
  void selectionChanged();
  // A node was hidden, frozen or deleted: the views and the panel need a look.
  void sceneChanged();

 private:
  void rowChosen(int row);
  // Applies op to the selected node as the change called name ("Hide").
  void apply(const char* name, void (*op)(scene::Node*));

  Session& session_;
  QListWidget* list_;
  std::vector<scene::Node*> rows_;
  std::vector<QPushButton*> buttons_;
  bool refreshing_ = false;
};

// The row's text: the name, indented two spaces a level, with "(hidden)" and
// "(frozen)" after it as they apply.
QString sceneListText(scene::Node* node);

}  // namespace studio
