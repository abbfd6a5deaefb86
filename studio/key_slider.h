#pragma once
// The time slider with the frames of keys marked on its groove.
#include <QSlider>
#include <vector>

namespace studio {

class KeySlider : public QSlider {
  Q_OBJECT
 public:
  explicit KeySlider(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

  // Frames outside the range are not marked.
  void setKeyFrames(std::vector<int> frames);
  const std::vector<int>& keyFrames() const { return keys_; }
  // The x of a frame's mark in the slider.
  int markX(int frame) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::vector<int> keys_;
};

}  // namespace studio
