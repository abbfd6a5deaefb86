/*
 * Joins the posing tools to the main window: it fills the Pose menu and toolbar, puts the gizmo
 * into the viewport and the transform panel into the command panel, and keeps them in step.
 * Changes of selection, frame or pose all lead to one refresh, which updates the panel and the key
 * marks on the time bar. The constructor uses the window's viewport, command panel, scene list and
 * time bar, so these must exist before it runs.
 */
#include "studio/pose_tools.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "common/key_times.h"
#include "scene/files/one_line.h"
#include "studio/command_panel_widget.h"
#include "studio/main_window.h"
#include "studio/node_keys.h"
#include "studio/scene_list.h"
#include "studio/time_bar.h"
#include "studio/transform_panel.h"
#include "studio/viewport_widget.h"

namespace studio {
namespace {

constexpr int STATUS_MILLISECONDS = 6000;

struct ModeAction {
  GizmoMode mode;
  const char* text;
  Qt::Key key;
};
// One row makes one menu item, its shortcut and its toolbar button.
constexpr ModeAction MODE_ACTIONS[4] = {{GizmoMode::Select, "Select", Qt::Key_Q},
                                        {GizmoMode::Move, "Move", Qt::Key_W},
                                        {GizmoMode::Rotate, "Rotate", Qt::Key_E},
                                        {GizmoMode::Scale, "Scale", Qt::Key_R}};

// Auto Key shows red while it is on, as it changes what every edit does.
const char* const AUTO_KEY_STYLE = "QToolButton:checked { background: #c62828; color: white; font-weight: bold; }";

}  // namespace

PoseTools::PoseTools(MainWindow& window)
    : window_(window), gizmo_(std::make_unique<GizmoTool>(window.session())) {
  QMenu* menu = window.menuBar()->addMenu(tr("&Pose"));
  QToolBar* bar = window.addToolBar(tr("Pose"));
  bar->setObjectName("PoseToolBar");
  // An action group is exclusive by default, so checking one mode unchecks the one before.
  auto* group = new QActionGroup(this);
  for (const ModeAction& m : MODE_ACTIONS) {
    QAction* a = menu->addAction(tr(m.text), this, [this, mode = m.mode] { setMode(mode); });
    a->setShortcut(QKeySequence(m.key));
    a->setCheckable(true);
    a->setToolTip(tr("%1 (%2)").arg(tr(m.text), QKeySequence(m.key).toString()));
    group->addAction(a);
    bar->addAction(a);
    // Filed under the mode's enum value, not the row number, since setMode looks it up that way.
    modes_[static_cast<int>(m.mode)] = a;
  }
  // Checking an action from code emits toggled but not triggered, so this sets the mark without
  // running setMode.
  modes_[0]->setChecked(true);
  menu->addSeparator();
  bar->addSeparator();
  setKey_ = menu->addAction(tr("Set Key"), this, &PoseTools::setKeys);
  setKey_->setShortcut(QKeySequence(Qt::Key_K));
  setKey_->setToolTip(tr("Key the selected nodes at this frame (K)"));
  bar->addAction(setKey_);
  autoKey_ = menu->addAction(tr("Auto Key"));
  autoKey_->setCheckable(true);
  autoKey_->setToolTip(tr("Every change of a node's transformation sets a key at this frame"));
  bar->addAction(autoKey_);
  // The toolbar makes the button when the action is added, so it can be styled only after that.
  if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(autoKey_))) b->setStyleSheet(AUTO_KEY_STYLE);
  // Listens to toggled rather than triggered, so the gizmo's copy of the setting also follows a
  // change made from code.
  connect(autoKey_, &QAction::toggled, this, [this](bool on) {
    gizmo_->setAutoKey(on);
    status(on ? "Auto Key is on: changes set keys at the current frame." : "Auto Key is off.");
  });

  play_ = new QAction(tr("Play / Stop"), &window);
  play_->setShortcut(QKeySequence(Qt::Key_Space));
  play_->setShortcutContext(Qt::WindowShortcut);
  connect(play_, &QAction::triggered, this, [this] { window_.timeBar()->togglePlay(); });
  window.addAction(play_);
  // The filter sits on the application because a key event goes to whichever widget has the focus,
  // not to this object.
  qApp->installEventFilter(this);
  menu->addSeparator();
  menu->addAction(play_);

  panel_ = new TransformPanel(window.session());
  // The panel asks for the setting when it needs it, whereas the gizmo is told of each change.
  panel_->autoKey = [this] { return autoKey(); };
  panel_->changed = [this](const std::string& said) {
    status(said);
    follow();
  };
  window.commandPanel()->setNodePanel(panel_);

  // A pose step refreshes without a message; the sentence about keys comes with finished.
  gizmo_->posed = [this] { follow(); };
  gizmo_->finished = [this](const std::string& said) {
    status(said);
    follow();
  };
  window.viewport()->setTool(gizmo_.get());
  connect(window.viewport(), &ViewportWidget::selectionChanged, this, &PoseTools::follow);
  connect(window.sceneList(), &SceneList::selectionChanged, this, &PoseTools::follow);
  connect(window.timeBar(), &TimeBar::frameChanged, this, &PoseTools::follow);
  // Nothing has been signalled yet, so the first refresh is made by hand to show the present
  // selection and its keys.
  follow();
}

// The window's widgets outlive the tools, but the session does not: the
// viewport lets go of the gizmo and the panel goes while the session is there.
PoseTools::~PoseTools() {
  window_.viewport()->setTool(nullptr);
  delete panel_;
}

// Qt sends ShortcutOverride to the focused widget before it tries shortcuts, and a widget that
// accepts it gets the key as ordinary typing. Swallowing the event inside this window's number
// fields keeps them from claiming Space, so it plays or stops the animation instead of being
// typed. Returning false leaves an event to its usual path.
bool PoseTools::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Space with a modifier, such as Shift+Space, is left alone.
  if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // A spin box's text is its inner line edit, which gets the key first.
  const bool inNumber = widget && (qobject_cast<QAbstractSpinBox*>(widget) ||
                                   qobject_cast<QAbstractSpinBox*>(widget->parentWidget()));
  // Filtered out unclaimed, the key goes to the window's shortcut.
  return inNumber && widget->window() == &window_;
}

bool PoseTools::autoKey() const { return autoKey_->isChecked(); }

void PoseTools::setMode(GizmoMode mode) {
  gizmo_->setMode(mode);
  // Needed when the mode is set from code rather than by a click. It emits no triggered signal, so
  // it does not lead back here.
  modes_[static_cast<int>(mode)]->setChecked(true);
  window_.viewport()->redraw();
}

void PoseTools::setKeys() {
  Session& session = window_.session();
  const std::vector<scene::Node*> nodes = session.selection();
  if (nodes.empty()) {
    status("Set Key: select a node first.");
    return;
  }
  const TimeValue t = session.core().GetTime();
  // The qualifier is needed: inside the class the member setKeys hides the free function of the
  // same name.
  for (scene::Node* n : nodes) studio::setKeys(*n, t);
  // Reported once after the loop, so keying five nodes makes one undo step, not five.
  session.noteChange("Set Key");
  session.redraw();
  const std::string who = nodes.size() == 1 ? scene::quote(nodes.front()->name()) : std::to_string(nodes.size()) + " nodes";
  // Ticks become a frame by whole-number division, so a time between two frames is named by the
  // earlier one when it is positive.
  status("Keyed " + who + " at frame " + std::to_string(t / TICKS_PER_FRAME) + ".");
  follow();
}

// Gathers key times of the whole selection as frames. Two nodes keyed at frame 10 put 10 in the
// list twice, and an empty selection passes an empty list, which replaces the marks of the nodes
// selected before.
void PoseTools::follow() {
  panel_->refresh();
  std::vector<int> frames;
  for (scene::Node* n : window_.session().selection())
    for (TimeValue t : common::nodeKeyTimes(*n)) frames.push_back(t / TICKS_PER_FRAME);
  window_.timeBar()->showKeys(frames);
}

void PoseTools::status(const std::string& sentence) {
  // An empty sentence means there is nothing to tell, as when nodes merely took a new rest pose;
  // the message already showing then stays for its remaining time.
  if (!sentence.empty()) window_.statusBar()->showMessage(QString::fromStdString(sentence), STATUS_MILLISECONDS);
}

}  // namespace studio
