/*
 * Turns a module's cursor resources into a fixed-size widget that paints them in a grid.
 * makeCursorSheetWidget has the window system build each cursor, copies its pixmap, hot spot and
 * shortened name into a Shown, and hands the list to CursorSheet. The widget then paints from its
 * own list and needs neither the module nor the window system again.
 */
#include "gallery/cursor_sheet.h"

#include <QPainter>
#include <vector>

namespace gallery {
namespace {

constexpr int COLUMNS = 3, SCALE = 2, CELL_WIDTH = 150, CELL_HEIGHT = 116;

struct Shown {
  QString name;
  QPixmap picture;
  QPoint hotSpot;
};

class CursorSheet : public QWidget {
 public:
  explicit CursorSheet(std::vector<Shown> cursors) : cursors_(std::move(cursors)) {
    // Rounds up so a part-filled last row gets its space: 7 cursors give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(cursors_.size()) + COLUMNS - 1) / COLUMNS;
    setFixedSize(COLUMNS * CELL_WIDTH, rows * CELL_HEIGHT);
    setWindowTitle(QStringLiteral("Cursors"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    for (size_t i = 0; i < cursors_.size(); ++i) {
      const Shown& c = cursors_[i];
      // Cells fill row by row: index 4 is column 1, row 1, at (150, 116).
      const QPoint cell(static_cast<int>(i % COLUMNS) * CELL_WIDTH, static_cast<int>(i / COLUMNS) * CELL_HEIGHT);
      // Centres a 64-pixel square, (150 - 64) / 2 = 43 from the cell's left; a pixmap of another
      // size is stretched to fit.
      const QRect image(cell + QPoint((CELL_WIDTH - 32 * SCALE) / 2, 8), QSize(32 * SCALE, 32 * SCALE));
      p.drawPixmap(image, c.picture);
      // The hot spot: a small red cross over the middle of its pixel.
      const QPoint hot = image.topLeft() + c.hotSpot * SCALE + QPoint(SCALE / 2, SCALE / 2);
      p.setPen(QColor(0xFF, 0, 0));
      p.drawLine(hot - QPoint(4, 0), hot + QPoint(4, 0));
      p.drawLine(hot - QPoint(0, 4), hot + QPoint(0, 4));
      p.setPen(Qt::black);
      // The height left under the image is 116 - 8 - 64 - 4 = 40 pixels.
      const QRect label(cell.x(), image.bottom() + 4, CELL_WIDTH, CELL_HEIGHT - 8 - 32 * SCALE - 4);
      p.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("%1\nhot spot %2, %3").arg(c.name).arg(c.hotSpot.x()).arg(c.hotSpot.y()));
    }
  }

 private:
  std::vector<Shown> cursors_;
};

}  // namespace

std::unique_ptr<QWidget> makeCursorSheetWidget(platform::QtWindowSystem& ws, platform::ModuleHandle module) {
  if (!module || !module->resources || module->resources->cursorCount <= 0) return nullptr;
  std::vector<Shown> shown;
  for (int i = 0; i < module->resources->cursorCount; ++i) {
    const platform::CursorResource& image = module->resources->cursors[i];
    const QCursor* shape = ws.cursorShape(ws.createCursor(image));
    // One cursor without a shape gives up the whole sheet, not just its cell.
    if (!shape) return nullptr;
    QString name = QString::fromUtf8(image.name);
    name.remove(QStringLiteral("IDC_SV_CURSOR"));
    shown.push_back({name, shape->pixmap(), shape->hotSpot()});
  }
  return std::make_unique<CursorSheet>(std::move(shown));
}

}  // namespace gallery
