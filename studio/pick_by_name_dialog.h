#pragma once
// The pick-by-name dialog: every node but the root that the callback's filter
// lets through, in scene order, with the highlighted ones selected at the
// start. The callback is asked in the order of its table: title, button text,
// single selection, the filter for each node, the highlighting for each
// listed node, and on confirmation the result procedure with the chosen
// nodes in list order.
#include <QDialog>
#include <vector>

#include "host/interface.h"
#include "scene/graph/scene.h"

class QListWidget;
class QPushButton;

namespace studio {

class PickByNameDialog : public QDialog {
  Q_OBJECT
 public:
  // Asks the callback for everything the list shows.
  PickByNameDialog(scene::Scene& scene, PickByNameCallback& cb, QWidget* parent);

  // Shows the dialog modally; true when the user confirmed, after the result
  // procedure has run.
  bool run();

  // The listed nodes, in list order.
  const std::vector<INode*>& listed() const { return listed_; }
  QListWidget* list() const { return list_; }
  QPushButton* confirmButton() const { return confirm_; }
  // The listed nodes selected now, in list order.
  INodeTab chosen() const;

 private:
  PickByNameCallback& cb_;
  std::vector<INode*> listed_;
  QListWidget* list_;
  QPushButton* confirm_;
};

}  // namespace studio
