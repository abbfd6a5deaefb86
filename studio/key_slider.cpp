/*
 * Paints bars over a QSlider at the key frames. setKeyFrames asks for a repaint when the list
 * differs, and paintEvent lets QSlider draw first so that the marks from markX lie on top.
 */
#include "studio/key_slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace studio {
namespace {

const QColor KEY_COLOUR(220, 40, 40);
constexpr int KEY_WIDTH = 2;

}  // namespace

void KeySlider::setKeyFrames(std::vector<int> frames) {
  if (frames == keys_) return;
  keys_ = std::move(frames);
  update();
}

int KeySlider::markX(int frame) const {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
  // The handle's middle sits over its frame: marks go where the middle would be.
  const int span = groove.width() - handle.width();
  // With a groove 110 wide at x 0, a handle of 10 and a range of 0 to 100, frame 50 lands at 0 + 5
  // + 50 = 55.
  return groove.x() + handle.width() / 2 +
         QStyle::sliderPositionFromValue(minimum(), maximum(), frame, std::max(span, 0), opt.upsideDown);
}

void KeySlider::paintEvent(QPaintEvent* e) {
  QSlider::paintEvent(e);
  if (keys_.empty()) return;
  QPainter painter(this);
  for (int f : keys_) {
    if (f < minimum() || f > maximum()) continue;
    painter.fillRect(markX(f) - KEY_WIDTH / 2, height() / 4, KEY_WIDTH, height() / 2, KEY_COLOUR);
  }
}

}  // namespace studio
