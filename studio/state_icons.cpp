/*
 * Paints two pairs of small icons with QPainter and hands out references to them. Each pair sits
 * in function-local statics, so the first call builds both icons and later calls only choose one.
 * That first call needs a running QGuiApplication, because QPixmap does.
 */
#include "studio/state_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace studio {
namespace {

constexpr int SIZE = 16;

// A transparent square of the icon's size, drawn into by paint.
template <class Paint>
QIcon drawn(Paint paint) {
  QPixmap pixmap(SIZE, SIZE);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  // The painter has to let go of the pixmap before the icon copies it.
  p.end();
  return QIcon(pixmap);
}

QIcon eye(bool open) {
  return drawn([open](QPainter& p) {
    const QColor ink = open ? QColor(60, 60, 60) : QColor(165, 165, 165);
    p.setPen(QPen(ink, 1.4));
    QPainterPath lid;
    lid.moveTo(1.5, 8);
    // A quadratic curve reaches halfway to its control point: from y = 8, control 1 lifts the open
    // lid to 4.5 and control 13 drops the shut one to 10.5.
    lid.quadTo(8, open ? 1 : 13, 14.5, 8);
    if (open) lid.quadTo(8, 15, 1.5, 8);
    p.drawPath(lid);
    if (open) {
      p.setBrush(ink);
      p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
      return;
    }
    // Lashes below the shut lid.
    for (const double x : {4.0, 8.0, 12.0}) p.drawLine(QPointF(x, 11), QPointF(x + (x - 8) * 0.25, 13.5));
  });
}

QIcon snowflake(bool bright) {
  return drawn([bright](QPainter& p) {
    p.setPen(QPen(bright ? QColor(30, 130, 235) : QColor(200, 200, 200), 1.2));
    // With the origin at the centre, each 60 degree turn carries the same upward arm to its next
    // place.
    p.translate(8, 8);
    for (int arm = 0; arm < 6; ++arm) {
      p.drawLine(QPointF(0, 0), QPointF(0, -6.5));
      p.drawLine(QPointF(0, -4), QPointF(-2, -6));
      p.drawLine(QPointF(0, -4), QPointF(2, -6));
      p.rotate(60);
    }
  });
}

}  // namespace

const QIcon& hiddenIcon(bool hidden) {
  static const QIcon shown = eye(true), shut = eye(false);
  return hidden ? shut : shown;
}

const QIcon& frozenIcon(bool frozen) {
  static const QIcon bright = snowflake(true), faint = snowflake(false);
  return frozen ? bright : faint;
}

}  // namespace studio
