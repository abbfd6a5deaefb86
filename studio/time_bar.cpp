/*
 * Keeps the slider as the one holder of the current frame. Dragging, setFrame and the playback
 * timer all change the slider, whose valueChanged leads to timeChosen, which sets the session's
 * time and emits frameChanged. showTime goes the other way, from the session's time to the slider,
 * with the slider's signals blocked. The start and end fields set the slider's range through
 * rangeChosen.
 */
#include "studio/time_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "common/key_times.h"

namespace studio {
namespace {

constexpr int DEFAULT_LAST_FRAME = 100;
constexpr int MAX_LAST_FRAME = 100000;
constexpr int MAX_STEP = 1000;
// Integer division makes this 33 ms, slightly faster than 30 frames a second.
constexpr int FRAME_MILLISECONDS = 1000 / 30;

QSpinBox* frameField(const QString& prefix, int low, int high, int value, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setRange(low, high);
  field->setValue(value);
  field->setPrefix(prefix);
  // Without this, typing 250 would report 2 and 25 on the way, and rangeChosen would move the
  // range for each.
  field->setKeyboardTracking(false);
  return field;
}

}  // namespace

TimeBar::TimeBar(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  play_ = new QToolButton(this);
  play_->setText(tr("Play"));
  play_->setCheckable(true);
  play_->setToolTip(tr("Play or stop (Space)"));
  slider_ = new KeySlider(this);
  slider_->setRange(0, DEFAULT_LAST_FRAME);
  slider_->setToolTip(tr("The current frame"));
  label_ = new QLabel(this);
  label_->setMinimumWidth(90);
  // The start's limit is one below the end's, and the end's lowest value is 1, so the neighbour
  // that rangeChosen needs is within the other field's limits.
  first_ = frameField(tr("start "), 0, MAX_LAST_FRAME - 1, 0, this);
  last_ = frameField(tr("end "), 1, MAX_LAST_FRAME, DEFAULT_LAST_FRAME, this);
  step_ = frameField(tr("step "), 1, MAX_STEP, 1, this);
  first_->setToolTip(tr("The first frame of the slider and of playback"));
  last_->setToolTip(tr("The last frame of the slider and of playback; opening a scene sets it to its last key"));
  step_->setToolTip(tr("How many frames playback moves at a time"));
  timer_ = new QTimer(this);
  timer_->setInterval(FRAME_MILLISECONDS);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(play_);
  layout->addWidget(slider_, 1);
  layout->addWidget(label_);
  layout->addWidget(first_);
  layout->addWidget(last_);
  layout->addWidget(step_);

  connect(slider_, &QSlider::valueChanged, this, &TimeBar::timeChosen);
  connect(first_, &QSpinBox::valueChanged, this, &TimeBar::rangeChosen);
  connect(last_, &QSpinBox::valueChanged, this, &TimeBar::rangeChosen);
  connect(play_, &QToolButton::toggled, this, [this](bool on) {
    play_->setText(on ? tr("Stop") : tr("Play"));
    if (on)
      timer_->start();
    else
      timer_->stop();
  });
  connect(timer_, &QTimer::timeout, this, &TimeBar::step);
  showTime();
}

int TimeBar::frame() const { return slider_->value(); }
void TimeBar::setFrame(int frame) { slider_->setValue(frame); }
int TimeBar::lastFrame() const { return last_->value(); }
int TimeBar::firstFrame() const { return first_->value(); }
void TimeBar::setLastFrame(int frame) { last_->setValue(frame); }
void TimeBar::togglePlay() { play_->toggle(); }

// The start stays before the end: the field changed last wins.
void TimeBar::rangeChosen() {
  if (first_->value() >= last_->value()) {
    // Moving the other field emits valueChanged and runs this method again with a valid pair, and
    // that inner call sets the slider's range. With an end of 100, a start of 120 makes the end
    // 121.
    if (sender() == first_)
      last_->setValue(first_->value() + 1);
    else
      first_->setValue(last_->value() - 1);
    return;
  }
  // QSlider clamps its value to the new range, so narrowing it past the current frame also changes
  // the time through timeChosen.
  slider_->setRange(first_->value(), last_->value());
}

void TimeBar::timeChosen(int frame) {
  label_->setText(tr("frame %1").arg(frame));
  session_.core().SetTime(frame * TICKS_PER_FRAME);
  emit frameChanged(frame);
}

void TimeBar::step() {
  const int next = frame() + step_->value();
  // Wraps to the start instead of carrying the remainder over: in 0 to 100 with a step of 7, 98 is
  // followed by 0.
  setFrame(next > slider_->maximum() ? slider_->minimum() : next);
}

void TimeBar::showTime() {
  const int frame = session_.core().GetTime() / TICKS_PER_FRAME;
  // The range is widened first, since the slider would otherwise clamp a frame outside it.
  if (frame > lastFrame()) setLastFrame(frame);
  if (frame < firstFrame()) first_->setValue(frame);
  // Unblocked, the slider would send the whole-frame time back through SetTime and lose any ticks
  // between frames. The label is therefore set here by hand.
  const QSignalBlocker block(slider_);
  slider_->setValue(frame);
  label_->setText(tr("frame %1").arg(frame));
}

void TimeBar::fitToKeys() {
  const std::optional<common::KeyTimes> keys = common::keyTimes(session_.scene());
  if (!keys) return;
  // Dividing as double keeps the fraction for ceil: a last key between frames 40 and 41 gives 41,
  // so playback reaches it.
  const int end = static_cast<int>(std::ceil(double(keys->last) / TICKS_PER_FRAME));
  if (end > firstFrame() && end <= MAX_LAST_FRAME) setLastFrame(end);
}

}  // namespace studio
