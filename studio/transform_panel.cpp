/*
 * Shows the primary node's name and pose in fields and turns finished edits into scene changes.
 * refresh fills the fields and records what each one shows; typed and rename compare against that
 * state, apply the edit, refresh again and then report through changed. The refreshing_ flag keeps
 * both from acting on signals raised while refresh is writing.
 */
#include "studio/transform_panel.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "scene/files/one_line.h"
#include "studio/pose_edit.h"

namespace studio {
namespace {

constexpr double FIELD_LIMIT = 1e6;
const char* const PART_NAMES[3] = {"Position", "Rotation", "Scale"};
const char* const CHANGE_NAMES[3] = {"Move", "Rotate", "Scale"};
const char* const AXIS_NAMES[3] = {"X", "Y", "Z"};

Point3 values(const LocalPose& pose, TransformPanel::Part part) {
  switch (part) {
    case TransformPanel::Position:
      return pose.position;
    case TransformPanel::Rotation:
      return eulerDegrees(pose.rotation);
    case TransformPanel::Scale:
      break;
  }
  return pose.scale;
}

// Fills in just the edited part of the change and takes its other two axes from the node's own
// start pose. Setting Y to 5 on a scale of (1, 2, 3) gives (1, 5, 3), with position and rotation
// left unset. A rotation is split into Euler degrees, altered in one angle and rebuilt.
PoseChange withValue(const LocalPose& start, TransformPanel::Part part, int axis, float v) {
  Point3 p = values(start, part);
  p[axis] = v;
  PoseChange change;
  switch (part) {
    case TransformPanel::Position:
      change.position = p;
      break;
    case TransformPanel::Rotation:
      change.rotation = fromEulerDegrees(p);
      break;
    case TransformPanel::Scale:
      change.scale = p;
      break;
  }
  return change;
}

}  // namespace

TransformPanel::TransformPanel(Session& session, QWidget* parent) : QGroupBox(tr("Transform"), parent), session_(session) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(2);
  name_ = new QLineEdit(this);
  name_->setToolTip(tr("The node's name; Enter renames it"));
  grid->addWidget(name_, 0, 0, 1, 4);
  count_ = new QLabel(this);
  count_->setWordWrap(true);
  grid->addWidget(count_, 1, 0, 1, 4);
  for (int part = 0; part < 3; ++part) {
    grid->addWidget(new QLabel(tr(PART_NAMES[part]), this), 2 + part * 2, 0, 1, 4);
    for (int axis = 0; axis < 3; ++axis) {
      auto* f = new QDoubleSpinBox(this);
      f->setButtonSymbols(QAbstractSpinBox::NoButtons);
      f->setRange(-FIELD_LIMIT, FIELD_LIMIT);
      f->setDecimals(part == Rotation ? 2 : 3);
      f->setKeyboardTracking(false);
      f->setToolTip(tr("%1 %2").arg(tr(PART_NAMES[part]), AXIS_NAMES[axis]));
      // Fields are stored by part, then axis, so Rotation Y is index 4; field(), shown_ and
      // shownText_ rely on the same order.
      fields_[part * 3 + axis] = f;
      grid->addWidget(f, 3 + part * 2, axis);
      connect(f, &QDoubleSpinBox::editingFinished, this, [this, part, axis] { typed(Part(part), axis); });
    }
  }
  connect(name_, &QLineEdit::editingFinished, this, &TransformPanel::rename);
  refresh();
}

void TransformPanel::refresh() {
  refreshing_ = true;
  scene::Node* node = session_.selected();
  const size_t selected = session_.selection().size();
  setEnabled(node != nullptr);
  // A name being typed counts as modified and is kept; setText clears that mark, so text written
  // here is never taken for a rename.
  if (!name_->isModified()) name_->setText(node ? QString::fromUtf8(node->GetName()) : QString());
  count_->setText(selected > 1 ? tr("%1 selected: a typed value goes to all.").arg(selected) : QString());
  count_->setVisible(selected > 1);
  const LocalPose pose = node ? poseAt(*node, session_.core().GetTime()) : LocalPose{};
  for (int part = 0; part < 3; ++part) {
    const Point3 v = values(pose, Part(part));
    for (int axis = 0; axis < 3; ++axis) {
      QDoubleSpinBox* f = fields_[part * 3 + axis];
      // A field the user is typing in keeps the text until Enter or leaving it.
      if (f->hasFocus() && f->text() != shownText_[part * 3 + axis]) continue;
      f->setValue(v[axis]);
      // Read back from the field because it rounds to its decimals: a position of 1.23456 is held
      // as 1.235. Comparing with the unrounded number would make merely leaving the field look
      // like an edit.
      shown_[part * 3 + axis] = f->value();
      shownText_[part * 3 + axis] = f->text();
    }
  }
  refreshing_ = false;
}

void TransformPanel::typed(Part part, int axis) {
  QDoubleSpinBox* f = field(part, axis);
  // editingFinished also fires when focus leaves an untouched field, so an equal value must not
  // produce a change.
  if (refreshing_ || f->value() == shown_[part * 3 + axis]) return;
  const float v = static_cast<float>(f->value());
  // An unset autoKey callback counts as Auto Key being off.
  PoseEdit edit(session_, autoKey && autoKey());
  // The change is built from each node's own start pose, so selected nodes share just the typed
  // value.
  edit.apply([&](scene::Node&, const LocalPose& start) { return withValue(start, part, axis, v); });
  const std::string said = edit.finish(CHANGE_NAMES[part]);
  refresh();
  if (changed) changed(said);
}

void TransformPanel::rename() {
  scene::Node* node = session_.selected();
  if (refreshing_ || !node || !name_->isModified()) return;
  // Cleared before anything else, so a second editingFinished for the same text is ignored and
  // refresh may put the old name back when the new one is refused.
  name_->setModified(false);
  const std::string wanted = name_->text().trimmed().toStdString();
  if (wanted == node->name()) return;
  // Copied before the rename, because the undo text needs the old name.
  const std::string was = node->name();
  std::string said;
  if (session_.scene().renameNode(node, wanted)) {
    session_.noteChange("Rename " + scene::quote(was));
    session_.redraw();
  } else {
    said = wanted.empty() ? "A node needs a name." : "Another node is called " + scene::quote(wanted) + " already.";
  }
  refresh();
  if (changed) changed(said);
}

}  // namespace studio
