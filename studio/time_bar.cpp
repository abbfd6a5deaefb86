#include "studio/time_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace studio {
namespace {

constexpr int DEFAULT_LAST_FRAME = 100;
constexpr int MAX_LAST_FRAME = 100000;
constexpr int FRAME_MILLISECONDS = 1000 / 30;

}  // namespace

TimeBar::TimeBar(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  play_ = new QToolButton(this);
  play_->setText(tr("Play"));
  play_->setCheckable(true);
  play_->setToolTip(tr("Play the frames from the current one to the last, over and over"));
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, DEFAULT_LAST_FRAME);
  slider_->setToolTip(tr("The current frame"));
  label_ = new QLabel(this);
  label_->setMinimumWidth(90);
  last_ = new QSpinBox(this);
  last_->setRange(1, MAX_LAST_FRAME);
  last_->setValue(DEFAULT_LAST_FRAME);
  last_->setPrefix(tr("last "));
  last_->setToolTip(tr("The last frame of the slider and of playback"));
  timer_ = new QTimer(this);
  timer_->setInterval(FRAME_MILLISECONDS);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(play_);
  layout->addWidget(slider_, 1);
  layout->addWidget(label_);
  layout->addWidget(last_);

  connect(slider_, &QSlider::valueChanged, this, &TimeBar::timeChosen);
  connect(last_, &QSpinBox::valueChanged, this, [this](int v) { slider_->setMaximum(v); });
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
void TimeBar::setLastFrame(int frame) { last_->setValue(frame); }

void TimeBar::timeChosen(int frame) {
  label_->setText(tr("frame %1").arg(frame));
  session_.core().SetTime(frame * TICKS_PER_FRAME);
}

void TimeBar::step() { setFrame(frame() >= slider_->maximum() ? 0 : frame() + 1); }

void TimeBar::showTime() {
  const int frame = session_.core().GetTime() / TICKS_PER_FRAME;
  if (frame > lastFrame()) setLastFrame(frame);
  const QSignalBlocker block(slider_);
  slider_->setValue(frame);
  label_->setText(tr("frame %1").arg(frame));
}

}  // namespace studio
