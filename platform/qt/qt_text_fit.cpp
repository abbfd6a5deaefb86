#include "platform/qt/qt_text_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace platform {
namespace {

// The icon, the close box and the window manager's margins, about.
constexpr int TITLE_BAR_ROOM = 110;
constexpr qreal SMALLEST_POINTS = 6;

}  // namespace

int widthForTitle(const QWidget* window, const QString& title) {
  // Title bars are drawn in the window system's font, which Qt does not
  // know; the application's font stands for it, with a little to spare.
  const QFontMetrics metrics(QApplication::font(window));
  return metrics.horizontalAdvance(title) * 11 / 10 + TITLE_BAR_ROOM;
}

void fitLabelText(QLabel* label) {
  QFont font = label->parentWidget() ? label->parentWidget()->font() : QApplication::font(label);
  const int room = label->contentsRect().width() - 2 * std::max(label->indent(), 0);
  while (font.pointSizeF() > SMALLEST_POINTS && QFontMetrics(font).horizontalAdvance(label->text()) > room)
    font.setPointSizeF(font.pointSizeF() - 1);
  label->setFont(font);
}

}  // namespace platform
