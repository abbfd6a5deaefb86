/*
 * Builds its list once, in the constructor, by asking the callback about the scene's nodes, and
 * from then on works from that snapshot. The vector of listed nodes and the rows of the list
 * widget run in parallel, which is how selected rows become nodes again. The node pointers are not
 * checked later, so the nodes must stay in the scene while the dialog is in use.
 */
#include "studio/pick_by_name_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_text_fit.h"

namespace studio {

PickByNameDialog::PickByNameDialog(scene::Scene& scene, PickByNameCallback& cb, QWidget* parent)
    : QDialog(parent), cb_(cb) {
  // Each text lasts only until the callback's next call: copy it at once.
  setWindowTitle(QString::fromUtf8(cb.Title()));
  const QString buttonText = QString::fromUtf8(cb.ButtonText());
  const bool single = cb.SingleSelection();
  const bool filtered = cb.UseFilter();
  for (scene::Node* n : scene.nodes()) {
    if (!filtered || cb.Filter(n)) listed_.push_back(n);
  }

  list_ = new QListWidget(this);
  list_->setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
  // Without custom highlighting the list starts from the scene's selection.
  const bool custom = cb.CustomHighlight();
  // Rows are added in the order of listed_ and must stay so: sorting the widget would make
  // chosen() return the wrong nodes.
  for (INode* n : listed_) {
    auto* item = new QListWidgetItem(QString::fromUtf8(n->GetName()), list_);
    const bool highlighted = custom ? cb.Highlight(n) : n->Selected();
    // A single-selection list starts with the first highlighted node only.
    if (highlighted && !(single && !list_->selectedItems().isEmpty())) item->setSelected(true);
  }
  // Double-clicking a row selects and confirms in one go, by the same accept as the button.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* buttons = new QDialogButtonBox(this);
  confirm_ = buttons->addButton(buttonText, QDialogButtonBox::AcceptRole);
  confirm_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(std::max(280, platform::widthForTitle(this, windowTitle())), 360);
}

INodeTab PickByNameDialog::chosen() const {
  INodeTab nodes;
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->isSelected()) nodes.push_back(listed_[i]);
  }
  return nodes;
}

bool PickByNameDialog::run() {
  if (exec() != QDialog::Accepted) return false;
  const INodeTab nodes = chosen();
  // Runs after exec() has returned, so the dialog is already hidden. Confirming with nothing
  // selected still counts, and the callback then gets an empty table.
  if (cb_.UseResultProc()) cb_.ResultProc(nodes);
  return true;
}

}  // namespace studio
