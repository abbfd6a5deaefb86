/*
 * Handles the mouse and key presses that differ from a plain tree: both mouse handlers ask
 * toggleAt first, ownKey picks the two keys for event and keyPressEvent, and the rest goes to the
 * base class.
 */
#include "studio/scene_tree.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace studio {
namespace {

bool ownKey(const QKeyEvent* e) {
  return e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_F2 || e->key() == Qt::Key_Delete);
}

}  // namespace

SceneTree::SceneTree(int stateColumn, QWidget* parent) : QTreeWidget(parent), stateColumn_(stateColumn) {
  // Editing starts only through editItem below, so that a click cannot open an editor.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(false);
}

bool SceneTree::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && ownKey(static_cast<QKeyEvent*>(e))) {
    // An accepted override makes Qt deliver the key as a press instead of running a shortcut.
    e->accept();
    return true;
  }
  return QTreeWidget::event(e);
}

void SceneTree::keyPressEvent(QKeyEvent* e) {
  if (ownKey(e)) {
    if (e->key() == Qt::Key_Delete)
      emit deleteRequested();
    else if (QTreeWidgetItem* item = currentItem())
      editItem(item, 0);
    return;
  }
  QTreeWidget::keyPressEvent(e);
}

bool SceneTree::toggleAt(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return false;
  const QModelIndex index = indexAt(e->position().toPoint());
  if (!index.isValid() || index.column() < stateColumn_) return false;
  emit stateClicked(itemFromIndex(index), index.column());
  return true;
}

void SceneTree::mousePressEvent(QMouseEvent* e) {
  if (!toggleAt(e)) QTreeWidget::mousePressEvent(e);
}

void SceneTree::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a quick pair arrives here, so it has to toggle as well.
  if (toggleAt(e)) return;
  const QModelIndex index = indexAt(e->position().toPoint());
  if (e->button() == Qt::LeftButton && index.isValid() && index.column() == 0) {
    editItem(itemFromIndex(index), 0);
    return;
  }
  QTreeWidget::mouseDoubleClickEvent(e);
}

}  // namespace studio
