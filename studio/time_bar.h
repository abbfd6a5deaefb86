#pragma once
// The time slider: the current frame from the start to the end frame, with
// the keys of the selected nodes marked on it, a play button that steps
// through the frames by the frame step at 30 a second and starts again at
// the start, and the frame's number. Every change goes through the
// interface's SetTime, so the time callbacks run and the views are redrawn.
#include <QWidget>
#include <vector>

#include "studio/key_slider.h"
#include "studio/session.h"

class QLabel;
class QSpinBox;
class QTimer;
class QToolButton;

namespace studio {

class TimeBar : public QWidget {
  Q_OBJECT
 public:
  TimeBar(Session& session, QWidget* parent = nullptr);

  KeySlider* slider() const { return slider_; }
  QToolButton* playButton() const { return play_; }
  QLabel* frameLabel() const { return label_; }
  QSpinBox* startField() const { return first_; }
  QSpinBox* endField() const { return last_; }
  QSpinBox* stepField() const { return step_; }
  int frame() const;
  void setFrame(int frame);
  void setLastFrame(int frame);
  int lastFrame() const;
  int firstFrame() const;
  // Shows the interface's time (after a new scene).
  void showTime();
  // The end becomes the frame at or after the scene's last key, when its
  // keys end after the start; a scene without keys keeps the end.
  void fitToKeys();
  // The frames marked on the slider.
  void showKeys(const std::vector<int>& frames) { slider_->setKeyFrames(frames); }
  // Plays or stops.
  void togglePlay();

 signals:
  void frameChanged(int frame);

 private:
  void timeChosen(int frame);
  void step();
  void rangeChosen();

  Session& session_;
  KeySlider* slider_;
  QToolButton* play_;
  QLabel* label_;
  QSpinBox* first_;
  QSpinBox* last_;
  QSpinBox* step_;
  QTimer* timer_;
};

}  // namespace studio
