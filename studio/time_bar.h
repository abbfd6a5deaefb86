#pragma once
// The time slider: the current frame from 0 to the last frame, a play button
// that steps through the frames at 30 a second and starts again at 0, and the
// frame's number. Every change goes through the interface's SetTime, so the
// time callbacks run and the views are redrawn.
#include <QWidget>

#include "studio/session.h"

class QLabel;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;

namespace studio {

class TimeBar : public QWidget {
  Q_OBJECT
 public:
  TimeBar(Session& session, QWidget* parent = nullptr);

  QSlider* slider() const { return slider_; }
  QToolButton* playButton() const { return play_; }
  QLabel* frameLabel() const { return label_; }
  int frame() const;
  void setFrame(int frame);
  void setLastFrame(int frame);
  int lastFrame() const;
  // Shows the interface's time (after a new scene).
  void showTime();

 private:
  void timeChosen(int frame);
  void step();

  Session& session_;
  QSlider* slider_;
  QToolButton* play_;
  QLabel* label_;
  QSpinBox* last_;
  QTimer* timer_;
};

}  // namespace studio
