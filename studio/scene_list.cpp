#include "studio/scene_list.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "scene/files/one_line.h"

namespace studio {
namespace {

void listUnder(scene::Node* parent, std::vector<scene::Node*>& rows) {
  for (scene::Node* child : parent->children()) {
    rows.push_back(child);
    listUnder(child, rows);
  }
}

}  // namespace

QString sceneListText(scene::Node* node) {
  int depth = 0;
  for (scene::Node* p = node->parent(); p && !p->IsRootNode(); p = p->parent()) ++depth;
  QString text = QString(2 * depth, QLatin1Char(' ')) + QString::fromUtf8(node->GetName());
  if (node->IsHidden()) text += QStringLiteral(" (hidden)");
  if (node->IsFrozen()) text += QStringLiteral(" (frozen)");
  return text;
}

SceneList::SceneList(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  list_ = new QListWidget(this);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 0, 0, 1, 3);
  struct Op {
    const char* text;
    const char* tip;
    void (*op)(scene::Node*);
  };
  const Op ops[] = {
      {"Hide", "Hide the selected node in the viewport", [](scene::Node* n) { n->Hide(true); }},
      {"Unhide", "Show the selected node again", [](scene::Node* n) { n->Hide(false); }},
      {"Freeze", "Keep the selected node from being picked in the viewport", [](scene::Node* n) { n->setFrozen(true); }},
      {"Unfreeze", "Let the selected node be picked again", [](scene::Node* n) { n->setFrozen(false); }},
  };
  int i = 0;
  for (const Op& op : ops) {
    auto* b = new QPushButton(tr(op.text), this);
    b->setToolTip(tr(op.tip));
    connect(b, &QPushButton::clicked, this, [this, f = op.op, name = op.text] { apply(name, f); });
    layout->addWidget(b, 1 + i / 3, i % 3);
    buttons_.push_back(b);
    ++i;
  }
  auto* remove = new QPushButton(tr("Delete"), this);
  remove->setToolTip(tr("Delete the selected nodes (Delete); Edit > Undo brings them back"));
  connect(remove, &QPushButton::clicked, this, [this] {
    if (session_.deleteSelection()) {
      refresh();
      emit sceneChanged();
    }
  });
  layout->addWidget(remove, 1 + i / 3, i % 3);
  buttons_.push_back(remove);
  connect(list_, &QListWidget::currentRowChanged, this, &SceneList::rowChosen);
  refresh();
}

QPushButton* SceneList::button(const QString& text) const {
  for (QPushButton* b : buttons_) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

scene::Node* SceneList::nodeAt(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : nullptr;
}

void SceneList::refresh() {
  refreshing_ = true;
  rows_.clear();
  listUnder(session_.scene().root(), rows_);
  list_->clear();
  int current = -1;
  for (scene::Node* n : rows_) {
    if (n->Selected()) current = list_->count();
    list_->addItem(sceneListText(n));
  }
  list_->setCurrentRow(current);
  refreshing_ = false;
}

void SceneList::rowChosen(int row) {
  if (refreshing_) return;
  scene::Node* node = nodeAt(row);
  if (!node || node->Selected()) return;
  session_.select(node);
  session_.redraw();
  emit selectionChanged();
}

void SceneList::apply(const char* name, void (*op)(scene::Node*)) {
  scene::Node* node = session_.selected();
  if (!node) return;
  op(node);
  session_.noteChange(std::string(name) + " " + scene::quote(node->GetName()));
  refresh();
  session_.redraw();
  emit sceneChanged();
}

}  // namespace studio
