/*
 * Turns reported scene changes into undo steps and puts stored states back. A change is encoded
 * whole by sceneSnapshot and handed to history_ together with chosen_, the selection as it stood
 * before the change, so that a step knows the selection on both sides of it. Undo and redo step
 * history_ first and then have the session restore the state it returned.
 */
#include "studio/scene_history.h"

#include "studio/scene_snapshot.h"

namespace studio {

SceneHistory::SceneHistory(Session& session, History history, QObject* parent)
    : QObject(parent), session_(session), history_(std::move(history)) {
  sceneOpened();
}

void SceneHistory::sceneOpened() {
  chosen_ = session_.selectionNames();
  scene::Result<std::vector<uint8_t>> state = sceneSnapshot(session_.scene());
  // A scene that cannot be encoded still starts the history afresh, with empty bytes, so that
  // steps of the scene before cannot be undone into this one.
  history_.reset(state ? std::move(*state) : std::vector<uint8_t>{}, chosen_);
  if (!state) emit message(tr("No undo for this scene: %1").arg(QString::fromStdString(state.error())));
  emit stateChanged();
}

void SceneHistory::sceneSaved() {
  // What is in the file now is the scene as it is, whether or not every
  // change of it was reported.
  scene::Result<std::vector<uint8_t>> state = sceneSnapshot(session_.scene());
  if (state && *state != history_.current()) takeStep("Change");
  history_.markSaved();
  emit stateChanged();
}

void SceneHistory::takeStep(const std::string& what) {
  scene::Result<std::vector<uint8_t>> state = sceneSnapshot(session_.scene());
  if (!state) {
    emit message(tr("%1 cannot be undone: %2").arg(QString::fromStdString(what), QString::fromStdString(state.error())));
    return;
  }
  const SelectionNames after = session_.selectionNames();
  const History::Added added = history_.add(what, std::move(*state), chosen_, after);
  // Moved on even when no step was added, since a change of selection alone still sets where the
  // next step starts.
  chosen_ = after;
  if (!added.added) return;
  if (history_.steps() == 0)
    emit message(tr("The scene is too large to keep undo steps."));
  else if (added.dropped == 1)
    emit message(tr("Undo history full: the oldest step was dropped."));
  else if (added.dropped > 1)
    emit message(tr("Undo history full: the %1 oldest steps were dropped.").arg(added.dropped));
  emit stateChanged();
}

QString SceneHistory::undoText() const {
  return canUndo() ? tr("Undo %1").arg(QString::fromStdString(history_.undoName())) : tr("Undo");
}

QString SceneHistory::redoText() const {
  return canRedo() ? tr("Redo %1").arg(QString::fromStdString(history_.redoName())) : tr("Redo");
}

bool SceneHistory::undo() { return canUndo() && move(true); }
bool SceneHistory::redo() { return canRedo() && move(false); }

bool SceneHistory::move(bool back) {
  // Read before the history moves, as its undo and redo names then belong to the neighbouring
  // steps.
  const QString done = back ? undoText() : redoText();
  const History::Move to = back ? history_.undo() : history_.redo();
  std::string error;
  const bool restored = session_.restore(to.state, to.selection, error);
  if (restored) {
    emit message(done);
  } else {
    // The scene stayed as it was: so does the history.
    if (back)
      history_.redo();
    else
      history_.undo();
    emit message(tr("%1 failed: %2").arg(done, QString::fromStdString(error)));
  }
  chosen_ = session_.selectionNames();
  emit stateChanged();
  return restored;
}

}  // namespace studio
