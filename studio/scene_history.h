#pragma once
// The session's undo history: every change the session reports (takeStep)
// becomes a step holding a snapshot of the scene after it; undo and redo put an earlier
// or later snapshot back in place of the scene, with its selection. It also
// knows whether the scene differs from its file.
#include <QObject>
#include <QString>
#include <string>

#include "studio/history.h"
#include "studio/session.h"

namespace studio {

class SceneHistory : public QObject {
  Q_OBJECT
 public:
  // The session must outlive the history.
  SceneHistory(Session& session, History history = History(), QObject* parent = nullptr);

  // The scene was opened, made new or saved: its state is the file's. After
  // an open or a new scene the steps before are gone.
  void sceneOpened();
  void sceneSaved();
  // The user chose another selection: a step taken later restores it on undo.
  void selectionChosen() { chosen_ = session_.selectionNames(); }
  // A change named what is over: a step when the scene is not as it was.
  void takeStep(const std::string& what);

  bool undo();
  bool redo();
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  QString undoText() const;
  QString redoText() const;
  bool modified() const { return history_.modified(); }
  const History& history() const { return history_; }

 signals:
  // A step was taken, undone or redone, or the saved state moved.
  void stateChanged();
  // Something the status bar should say (old steps dropped, a snapshot failed).
  void message(const QString& text);

 private:
  // One step back (undo) or forward (redo).
  bool move(bool back);

  Session& session_;
  History history_;
  SelectionNames chosen_;
};

}  // namespace studio
