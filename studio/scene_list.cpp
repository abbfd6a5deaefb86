/*
 * Shows the scene's nodes as a tree and turns clicks, renames and buttons into changes of the
 * session. refresh walks the scene, updates the rows in place while the hierarchy is the same and
 * builds them anew otherwise, then copies the selection over from the session. User actions go the
 * other way: they alter the nodes, the change is reported to the session, and sceneChanged
 * follows. refreshing_ is set while refresh or a refused rename alters the tree, so that the
 * tree's own signals are not taken for the user's.
 */
#include "studio/scene_list.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <unordered_map>

#include "scene/files/one_line.h"
#include "studio/scene_tree.h"
#include "studio/state_icons.h"

namespace studio {
namespace {

constexpr int STATE_COLUMN_WIDTH = 24;

// Sets the node's hidden (HIDDEN_COLUMN) or frozen state; whether it changed.
bool setState(scene::Node* node, int column, bool on) {
  const bool now = column == SceneList::HIDDEN_COLUMN ? node->IsHidden() : node->IsFrozen();
  // A node already in that state does not count as changed: hiding five selected nodes of which
  // two are hidden reports three.
  if (now == on) return false;
  if (column == SceneList::HIDDEN_COLUMN)
    node->Hide(on);
  else
    node->setFrozen(on);
  return true;
}

QString quoted(const std::string& name) { return QString::fromStdString(scene::quote(name)); }

}  // namespace

SceneList::SceneList(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  tree_ = new SceneTree(HIDDEN_COLUMN, this);
  tree_->setColumnCount(3);
  tree_->setHeaderLabels({tr("Name"), QString(), QString()});
  tree_->headerItem()->setIcon(HIDDEN_COLUMN, hiddenIcon(false));
  tree_->headerItem()->setToolTip(HIDDEN_COLUMN, tr("Hidden"));
  tree_->headerItem()->setIcon(FROZEN_COLUMN, frozenIcon(true));
  tree_->headerItem()->setToolTip(FROZEN_COLUMN, tr("Frozen"));
  QHeaderView* header = tree_->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(NAME_COLUMN, QHeaderView::Stretch);
  for (int column : {HIDDEN_COLUMN, FROZEN_COLUMN}) {
    header->setSectionResizeMode(column, QHeaderView::Fixed);
    header->resizeSection(column, STATE_COLUMN_WIDTH);
  }
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setUniformRowHeights(true);
  tree_->setAllColumnsShowFocus(true);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_, 0, 0, 1, 3);
  struct Op {
    const char* text;
    const char* tip;
    int column;
    bool on;
  };
  const Op ops[] = {
      {"Hide", "Hide the selected nodes", HIDDEN_COLUMN, true},
      {"Unhide", "Show the selected nodes again", HIDDEN_COLUMN, false},
      {"Freeze", "Freeze the selected nodes: they stay in view but cannot be picked", FROZEN_COLUMN, true},
      {"Unfreeze", "Let the selected nodes be picked again", FROZEN_COLUMN, false},
  };
  int i = 0;
  for (const Op& op : ops) {
    auto* b = new QPushButton(tr(op.text), this);
    b->setToolTip(tr(op.tip));
    connect(b, &QPushButton::clicked, this, [this, op] { applyToSelection(op.text, op.column, op.on); });
    layout->addWidget(b, 1 + i / 3, i % 3);
    buttons_.push_back(b);
    ++i;
  }
  auto* remove = new QPushButton(tr("Delete"), this);
  remove->setToolTip(tr("Delete the selected nodes (Delete); their children move up to the parent"));
  connect(remove, &QPushButton::clicked, this, &SceneList::deleteSelection);
  layout->addWidget(remove, 1 + i / 3, i % 3);
  buttons_.push_back(remove);

  connect(tree_, &QTreeWidget::itemSelectionChanged, this, &SceneList::selectionMade);
  connect(tree_, &QTreeWidget::itemChanged, this, &SceneList::renamed);
  connect(tree_, &SceneTree::stateClicked, this, &SceneList::toggle);
  connect(tree_, &SceneTree::deleteRequested, this, &SceneList::deleteSelection);
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // Folding is remembered by name, not by node, because an undo puts new node objects in place
    // of the old. What rebuild expands itself is not recorded.
    if (const int i = rowOf(item); i >= 0 && !refreshing_) collapsed_.erase(rows_[i].name);
  });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (const int i = rowOf(item); i >= 0 && !refreshing_) collapsed_.insert(rows_[i].name);
  });
  refresh();
}

QTreeWidget* SceneList::tree() const { return tree_; }

QPushButton* SceneList::button(const QString& text) const {
  for (QPushButton* b : buttons_) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

int SceneList::rowOf(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  bool ok = false;
  const int i = item->data(NAME_COLUMN, Qt::UserRole).toInt(&ok);
  // The stored index counts only when the row there holds this very item, which turns away an item
  // left from an earlier build.
  return ok && i >= 0 && i < static_cast<int>(rows_.size()) && rows_[i].item == item ? i : -1;
}

scene::Node* SceneList::nodeOf(const QTreeWidgetItem* item) const {
  const int i = rowOf(item);
  // rows_ can name nodes deleted since the last refresh, so the pointer is looked up in the scene
  // before it is handed out.
  return i >= 0 && session_.scene().contains(rows_[i].node) ? rows_[i].node : nullptr;
}

QTreeWidgetItem* SceneList::itemOf(const scene::Node* node) const {
  for (const Row& row : rows_)
    if (row.node == node) return row.item;
  return nullptr;
}

void SceneList::refresh() {
  refreshing_ = true;
  // Depth first without recursion: a hierarchy may be deeper than the stack.
  walk_.clear();
  scene::Node* root = session_.scene().root();
  // Each entry holds a node and the index of its next child to visit. A root with children A and
  // B, where A has a child A1, gives A, A1, B, each with its parent; the root itself is not
  // listed, and its children get a null parent.
  std::vector<std::pair<scene::Node*, size_t>> stack{{root, 0}};
  while (!stack.empty()) {
    scene::Node* node = stack.back().first;
    const size_t next = stack.back().second++;
    if (next == node->children().size()) {
      stack.pop_back();
      continue;
    }
    scene::Node* child = node->children()[next];
    walk_.emplace_back(child, node == root ? nullptr : node);
    stack.emplace_back(child, 0);
  }
  if (sameHierarchy()) {
    for (Row& row : rows_) update(row);
  } else {
    rebuild();
  }
  showSelection();
  refreshing_ = false;
}

bool SceneList::sameHierarchy() const {
  if (walk_.size() != rows_.size()) return false;
  // Only the addresses are compared, so nodes that have gone are not touched here. A move to
  // another parent or a new order among siblings counts as a difference too.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (walk_[i].first != rows_[i].node || walk_[i].second != rows_[i].parent) return false;
  return true;
}

// Makes every item anew from walk_, keeping the scroll position and the folding. Parents come
// before their children in walk_, so items.at finds the parent's item already made.
void SceneList::rebuild() {
  const int scrolled = tree_->verticalScrollBar()->value();
  tree_->clear();
  rows_.clear();
  rows_.reserve(walk_.size());
  std::unordered_map<scene::Node*, QTreeWidgetItem*> items;
  QList<QTreeWidgetItem*> top;
  for (const auto& [node, parent] : walk_) {
    auto* item = new QTreeWidgetItem(parent ? items.at(parent) : nullptr);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    item->setData(NAME_COLUMN, Qt::UserRole, static_cast<int>(rows_.size()));
    if (!parent) top.push_back(item);
    items.emplace(node, item);
    item->setText(NAME_COLUMN, QString::fromUtf8(node->GetName()));
    // The opposite states, so that update sets both icons.
    rows_.push_back({node, parent, item, node->GetName(), !node->IsHidden(), !node->IsFrozen()});
    update(rows_.back());
  }
  // The items join the tree before they are expanded, as an item outside a tree ignores
  // setExpanded.
  tree_->addTopLevelItems(top);
  for (const Row& row : rows_)
    if (row.item->childCount() > 0 && !collapsed_.contains(row.name)) row.item->setExpanded(true);
  tree_->verticalScrollBar()->setValue(scrolled);
}

// Writes to the item only what differs from the row's copy, so an unchanged row is left alone on
// every refresh.
void SceneList::update(Row& row) {
  QTreeWidgetItem* item = row.item;
  if (const char* name = row.node->GetName(); row.name != name) {
    row.name = name;
    item->setText(NAME_COLUMN, QString::fromUtf8(name));
  }
  if (const bool hidden = row.node->IsHidden(); hidden != row.hidden) {
    row.hidden = hidden;
    item->setIcon(HIDDEN_COLUMN, hiddenIcon(hidden));
    item->setToolTip(HIDDEN_COLUMN, hidden ? tr("Hidden: click to show") : tr("Shown: click to hide"));
  }
  if (const bool frozen = row.node->IsFrozen(); frozen != row.frozen) {
    row.frozen = frozen;
    item->setIcon(FROZEN_COLUMN, frozenIcon(frozen));
    item->setToolTip(FROZEN_COLUMN, frozen ? tr("Frozen: click to unfreeze") : tr("Not frozen: click to freeze"));
  }
}

void SceneList::showSelection() {
  for (const Row& row : rows_)
    if (row.item->isSelected() != row.node->Selected()) row.item->setSelected(row.node->Selected());
  // NoUpdate moves the current item alone; the default would alter the selection just shown.
  QTreeWidgetItem* current = itemOf(session_.selected());
  if (tree_->currentItem() != current) tree_->setCurrentItem(current, NAME_COLUMN, QItemSelectionModel::NoUpdate);
}

void SceneList::selectionMade() {
  if (refreshing_) return;
  scene::Node* current = nodeOf(tree_->currentItem());
  std::vector<scene::Node*> nodes;
  // The current row is held back and put last, because setSelection makes the last node primary:
  // with A, B and C selected and B current the order is A, C, B. A current row that is not
  // selected is left out.
  bool currentChosen = false;
  for (const Row& row : rows_) {
    scene::Node* node = nodeOf(row.item);
    if (!node || !row.item->isSelected()) continue;
    if (node == current)
      currentChosen = true;
    else
      nodes.push_back(node);
  }
  // The last one becomes the primary node.
  if (currentChosen) nodes.push_back(current);
  session_.setSelection(nodes);
  session_.redraw();
  emit selectionChanged();
}

void SceneList::toggle(QTreeWidgetItem* item, int column) {
  scene::Node* node = nodeOf(item);
  if (!node) return;
  const bool on = !(column == HIDDEN_COLUMN ? node->IsHidden() : node->IsFrozen());
  setState(node, column, on);
  const char* what = column == HIDDEN_COLUMN ? (on ? "Hide" : "Unhide") : (on ? "Freeze" : "Unfreeze");
  // Reported after the node is altered, because noteChange runs its callback at once and a
  // snapshot taken there must hold the new state.
  changed(what, {node->GetName()});
  refresh();
  emit sceneChanged();
}

void SceneList::renamed(QTreeWidgetItem* item, int column) {
  // itemChanged comes for every column, and for icons and tips as well as text, so just the name
  // column outside a refresh is taken as a rename.
  if (refreshing_ || column != NAME_COLUMN) return;
  scene::Node* node = nodeOf(item);
  if (!node) return;
  Row* row = &rows_[rowOf(item)];
  const QString typed = item->text(NAME_COLUMN);
  const std::string wanted = typed.toStdString();
  if (wanted == row->name) return;
  QString refusal;
  // Blank names are refused, but spaces around a name are passed on as typed. Finding the node
  // itself under the new name is no clash.
  if (typed.trimmed().isEmpty()) {
    refusal = tr("A node needs a name: %1 keeps its own.").arg(quoted(row->name));
  } else if (scene::Node* other = session_.scene().findNode(wanted); other && other != node) {
    refusal = tr("%1 is the name of another node: %2 keeps its own.").arg(quoted(wanted), quoted(row->name));
  } else if (!session_.scene().renameNode(node, wanted)) {
    refusal = tr("%1 cannot be renamed.").arg(quoted(row->name));
  }
  if (!refusal.isEmpty()) {
    // Putting the old name back fires itemChanged again, and refreshing_ makes that call return at
    // once.
    refreshing_ = true;
    item->setText(NAME_COLUMN, QString::fromUtf8(row->name));
    refreshing_ = false;
    emit status(refusal);
    return;
  }
  const std::string old = row->name;
  row->name = wanted;
  // A folded node stays folded under its new name at the next rebuild.
  if (collapsed_.erase(old)) collapsed_.insert(wanted);
  changed("Rename", {old});
  emit sceneChanged();
}

void SceneList::applyToSelection(const char* what, int column, bool on) {
  const std::vector<scene::Node*> nodes = session_.selection();
  if (nodes.empty()) {
    emit status(tr("Select the nodes first."));
    return;
  }
  std::vector<std::string> names;
  for (scene::Node* node : nodes)
    if (setState(node, column, on)) names.push_back(node->GetName());
  if (names.empty()) return;
  changed(what, names);
  refresh();
  emit sceneChanged();
}

void SceneList::deleteSelection() {
  if (!session_.deleteSelection()) {
    emit status(tr("Select the nodes first."));
    return;
  }
  // The session has reported the deletion itself, so calling changed here would make a second
  // report.
  refresh();
  emit sceneChanged();
}

void SceneList::changed(const char* what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string text = what;
  // One node is named, as in Hide 'Box01'; more are counted, as in Hide 3 nodes.
  text += names.size() == 1 ? " " + scene::quote(names.front()) : " " + std::to_string(names.size()) + " nodes";
  session_.noteChange(text);
}

}  // namespace studio
