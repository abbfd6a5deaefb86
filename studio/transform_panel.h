#pragma once
// The Transform rollup every node gets: its name, and its position,
// rotation (Euler degrees, X then Y then Z) and scale in its parent's space,
// showing the primary selected node at the current time. A typed value goes,
// on Enter or when the field is left, to that one value of every selected
// node (the others keep theirs), as one change, keyed by the Auto Key
// rules; a new name goes to the primary node.
#include <QGroupBox>
#include <array>
#include <functional>
#include <string>

#include "studio/session.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace studio {

class TransformPanel : public QGroupBox {
  Q_OBJECT
 public:
  enum Part { Position, Rotation, Scale };

  TransformPanel(Session& session, QWidget* parent = nullptr);

  // Whether a change sets keys as Auto Key does.
  std::function<bool()> autoKey;
  // After a change, with the status bar's sentence (may be empty).
  std::function<void(const std::string&)> changed;

  // Shows the primary selected node at the interface's time; a field being
  // typed in keeps its text.
  void refresh();

  QLineEdit* nameField() const { return name_; }
  QDoubleSpinBox* field(Part part, int axis) const { return fields_[part * 3 + axis]; }
  QLabel* selectionLabel() const { return count_; }

 private:
  void rename();
  void typed(Part part, int axis);

  Session& session_;
  QLineEdit* name_;
  QLabel* count_;
  std::array<QDoubleSpinBox*, 9> fields_{};
  // What each field showed last, so that leaving a field unchanged changes
  // nothing and a field being typed in is told by its text.
  std::array<double, 9> shown_{};
  std::array<QString, 9> shownText_;
  bool refreshing_ = false;
};

}  // namespace studio
