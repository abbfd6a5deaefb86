#pragma once
// Asks which frames to export: the current frame, or a range of frames.
#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace studio {

class ExportDialog : public QDialog {
  Q_OBJECT
 public:
  // The range starts as firstFrame to lastFrame (the span of the scene's keys).
  ExportDialog(int currentFrame, int firstFrame, int lastFrame, QWidget* parent = nullptr);

  bool range() const;
  // The current frame when no range was chosen.
  int first() const;
  int last() const;

 private:
  int current_;
  QRadioButton* range_;
  QSpinBox* first_;
  QSpinBox* last_;
};

}  // namespace studio
