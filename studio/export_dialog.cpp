/*
 * Offers one frame or a range through two radio buttons, which exclude each other because they
 * share the dialog as parent. The accessors read the controls directly, so the answer is taken
 * once the dialog has been accepted.
 */
#include "studio/export_dialog.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace studio {

ExportDialog::ExportDialog(int currentFrame, int firstFrame, int lastFrame, QWidget* parent)
    : QDialog(parent), current_(currentFrame) {
  setWindowTitle(tr("Export Deformed Mesh"));
  auto* single = new QRadioButton(tr("Current frame (%1)").arg(currentFrame), this);
  single->setChecked(true);
  range_ = new QRadioButton(tr("Frames"), this);
  first_ = new QSpinBox(this);
  last_ = new QSpinBox(this);
  for (QSpinBox* s : {first_, last_}) {
    // The limit must be set before the values, as a spin box clamps to its range, 0 to 99 by
    // default. With keys from 0 to 100 and current frame 120, the limit is 120.
    s->setRange(0, std::max({lastFrame, currentFrame, firstFrame}));
    s->setEnabled(false);
    connect(range_, &QRadioButton::toggled, s, &QWidget::setEnabled);
  }
  first_->setValue(firstFrame);
  last_->setValue(lastFrame);
  auto* form = new QFormLayout;
  form->addRow(tr("from"), first_);
  form->addRow(tr("to"), last_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(single);
  layout->addWidget(range_);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

bool ExportDialog::range() const { return range_->isChecked(); }
int ExportDialog::first() const { return range() ? first_->value() : current_; }
// A last frame below the first can be chosen; exportFrames answers such a range with an error.
int ExportDialog::last() const { return range() ? last_->value() : current_; }

}  // namespace studio
